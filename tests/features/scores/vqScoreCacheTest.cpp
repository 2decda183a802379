/*
 * Checks what the score cache takes from its file, what it leaves out and what it writes back. The
 * constructor loads the document from a path, the tests read or change it through document(), and
 * Save writes it out. The fixture keeps the file under share in a temporary home.
 */
#include "features/scores/vqScoreCache.h"

#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

namespace {

class ScoreCache : public vqtest::TempHomeTest {
protected:
    std::string path() const { return (home.root() / "share" / vqScoreCache::kFileName).string(); }
    std::string write(const std::string& text) const {
        return home.writeFile(std::string("share/") + vqScoreCache::kFileName, text).string();
    }
    // An empty document gives an empty string, not "{}", and the tests compare with that.
    static std::string text(vqScoreCache& cache) {
        std::string out;
        cache.document()->toString(&out);
        return out;
    }
};

}  // namespace

// Whatever the file holds, a document comes back; what cannot be read leaves it empty.
TEST_F(ScoreCache, UnreadableFilesGiveAnEmptyDocument) {
    // The object counts as a level too: one object around 64 arrays is as deep as the 65 arrays in
    // the row before. The last file is over the limit because its letters alone fill it.
    struct Case {
        const char* name;
        std::string file;
    } cases[] = {
        {"not JSON", "{\"active\": "},
        {"an array", "[1,2,3]"},
        {"too deep", std::string(65, '[') + std::string(65, ']')},
        {"too deep in an object", "{\"pages\":" + std::string(64, '[') + std::string(64, ']') + "}"},
        {"too large", "{\"active\":\"" + std::string(vqScoreCache::kMaxFileBytes, 'a') + "\"}"},
    };
    for (const Case& c : cases) {
        write(c.file);
        vqScoreCache cache(path());
        EXPECT_EQ(text(cache), "") << c.name;
    }
    // A file of exactly the limit is still read.
    const std::string fits = "{\"active\":\"";
    // The opening is 11 bytes and the closing quote and brace are 2, so kMaxFileBytes - 13 letters
    // make a file of exactly the limit.
    write(fits + std::string(vqScoreCache::kMaxFileBytes - fits.size() - 2, 'a') + "\"}");
    vqScoreCache largest(path());
    EXPECT_EQ(std::string(largest.document()->getString("active", "")).size(),
              static_cast<size_t>(vqScoreCache::kMaxFileBytes) - fits.size() - 2);
    vqScoreCache missing((home.root() / "nowhere" / "scorequery.json").string());
    EXPECT_EQ(text(missing), "");
}

TEST_F(ScoreCache, KeepsTargetsAndDropsWhatBelongsToNoPage) {
    // Of the four pages just the first has a non-empty pid, so the others go. The piechart
    // settings are dropped on reading as well.
    write(R"({"active":"uid#7","pages":[{"pid":"uid#7","date":1},{"date":2},{"pid":""},3],)"
          R"("piechart":[{"id":9,"sections":[]}]})");
    vqScoreCache cache(path());
    EXPECT_EQ(text(cache), R"({"active":"uid#7","pages":[{"pid":"uid#7","date":1}]})");
}

TEST_F(ScoreCache, KeepsTheNewestPagesOnly) {
    std::string file = R"({"pages":[)";
    // Three pages too many, written oldest first: uid#0 to uid#2 are dropped and uid#3 becomes the
    // first.
    for (int i = 0; i < vqScoreCache::kMaxPages + 3; ++i)
        file += (i ? "," : "") + std::string(R"({"pid":"uid#)") + std::to_string(i) + "\"}";
    write(file + "]}");
    vqScoreCache cache(path());
    std::vector<vqJsonNode*>* pages = cache.document()->getArray("pages");
    ASSERT_NE(pages, nullptr);
    ASSERT_EQ(static_cast<int>(pages->size()), vqScoreCache::kMaxPages);
    EXPECT_STREQ(pages->front()->value.object->getString("pid", ""), "uid#3");
}

// The band settings never reach the disk, and the file is the user's alone.
TEST_F(ScoreCache, SavesPrivatelyWithoutBandSettings) {
    vqScoreCache cache(path());
    cache.document()->setString("active", "cid#601");
    // parse adds to the document here: active, set before it, is still in the saved file.
    cache.document()->parse(R"({"piechart":[{"id":9,"sections":[{"start":0,"stop":60}]}]})");
    ASSERT_TRUE(cache.Save());
    EXPECT_EQ(home.readFile(std::string("share/") + vqScoreCache::kFileName), R"({"active":"cid#601"})");
    struct stat info {};
    ASSERT_EQ(stat(path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    vqScoreCache again(path());
    EXPECT_EQ(text(again), R"({"active":"cid#601"})");
}
