/*
 * Checks the cache that holds feed entries and writes an entry's JSON item when it is first asked
 * for. Entries of three kinds go in through Append(): a counting one defined here, posts read from
 * reply JSON, and whole documents. The tests then look them up by index or row id and take them
 * out by what their items hold. Two points matter throughout: an item is written at most once, and
 * it must not depend on the reply it came from.
 */
#include "features/classmoments/vqClassFeedCache.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/classmoments/vqClassFeedPost.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// An entry that counts how often its item is written.
class CountingEntry : public vqClassFeedEntry {
public:
    // The counter belongs to the test and is reached through a bare pointer, so it has to be alive
    // whenever an item is written. A negative tag makes an entry that yields no item.
    CountingEntry(int tag, int* writes) : m_tag(tag), m_writes(writes) {}

protected:
    std::unique_ptr<vqJson> WriteItem() override {
        // Counted before the null return, so a write that yields nothing shows up as well.
        ++*m_writes;
        if (m_tag < 0)
            return nullptr;
        auto item = std::make_unique<vqJson>();
        item->setInt("tag", m_tag);
        return item;
    }

private:
    int m_tag;
    int* m_writes;
};

std::unique_ptr<vqJson> Document(const std::string& text) {
    auto json = std::make_unique<vqJson>();
    EXPECT_TRUE(json->parse(text.c_str())) << text;
    return json;
}

// Three appends give a size of 2, as the null entry is dropped. Four lookups in range then cost
// just 2 writes, one per entry: the cache also remembers that an entry gave no item and does not
// ask it again. An index past the end gives null.
TEST(ClassFeedCache, ItemsAreWrittenOnceWhenFirstAskedFor) {
    int writes = 0;
    vqClassFeedCache cache;
    cache.Append(std::make_unique<CountingEntry>(1, &writes));
    cache.Append(std::make_unique<CountingEntry>(-1, &writes));
    cache.Append(nullptr);
    EXPECT_EQ(2u, cache.Size());
    EXPECT_EQ(0, writes) << "merging a page writes nothing";
    vqJson* first = cache.ItemAt(0);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(first, cache.ItemAt(0));
    EXPECT_EQ(nullptr, cache.ItemAt(1)) << "an entry that writes no item";
    EXPECT_EQ(nullptr, cache.ItemAt(1));
    EXPECT_EQ(nullptr, cache.ItemAt(2));
    EXPECT_EQ(2, writes);
}

TEST(ClassFeedCache, PostsAreFoundByRowAndEntriesTakenOutByWhatTheirItemsHold) {
    vqClassFeedCache cache;
    int writes = 0;
    cache.Append(std::make_unique<CountingEntry>(7, &writes));
    // The entries end up as tag 7 at index 0, rows 41, 42 and 43 at 1 to 3, and the document at 4.
    // These are the positions the removals below report.
    for (const char* row : {"41", "42", "\"43\""}) {
        auto post = Document(std::string(R"({"row_id":)") + row +
                             R"(,"user_id":5,"content_value":"{\"img\":\"a.png,10,10\"}"})");
        cache.Append(vqClassFeedPost::Read(post.get()));
    }
    cache.Append(std::make_unique<vqClassFeedDocumentEntry>(Document(R"({"row_id":44,"q_id":9})")));
    EXPECT_TRUE(cache.HoldsRow(42));
    EXPECT_TRUE(cache.HoldsRow(43)) << "a row id given as text";
    EXPECT_FALSE(cache.HoldsRow(44)) << "only posts are merged by row";
    ASSERT_NE(nullptr, cache.FindRow(41));
    EXPECT_EQ(41, cache.FindRow(41)->getInt("row_id", 0));
    EXPECT_EQ(nullptr, cache.FindRow(44));

    const auto holds = [](const char* key, int value) {
        // A missing key reads as 0, so entries of another kind simply do not match as long as the
        // value looked for is not 0.
        return [key, value](vqJson* item) { return item->getInt(key, 0) == value; };
    };
    EXPECT_EQ(4, cache.RemoveFirst(holds("q_id", 9)));
    // The return value is the index the entry had, or -1 if none matched. Once row 42 leaves index
    // 2, row 43 moves down from 3 to 2.
    EXPECT_EQ(2, cache.RemoveFirst(holds("row_id", 42)));
    EXPECT_EQ(-1, cache.RemoveFirst(holds("row_id", 42)));
    EXPECT_EQ(3u, cache.Size());
    EXPECT_FALSE(cache.HoldsRow(42));
    EXPECT_EQ(7, cache.ItemAt(0)->getInt("tag", 0)) << "the entries before stay in place";
    EXPECT_EQ(43, cache.ItemAt(2)->getInt("row_id", 0));
}

// A page's element that is no object (a number, a string) is no post and leaves the cache as it was.
TEST(ClassFeedCache, AnElementThatIsNoObjectIsNoPost) {
    auto reply = Document(R"({"v":{"v1":[7,"x",null]}})");
    vqClassFeedCache cache;
    for (vqJsonNode* node : *reply->getObject("v", false)->getArray("v1"))
        cache.Append(vqClassFeedPost::Read(node->getObject()));
    EXPECT_EQ(nullptr, cache.ItemAt(0));
}

// A post's item is written from what the post kept, after its reply is gone.
TEST(ClassFeedCache, APostsItemIsWrittenAfterItsReplyIsGone) {
    vqClassFeedCache cache;
    {
        auto reply = Document(
            R"({"v":{"v1":[{"row_id":5,"user_id":2,"class_id":601,"in_time":"2026-12-01 10:00:00.5",)"
            R"("thumb_up_list":[3,"x",4],"content_value":"{\"content\":\"Kites \\\"high\\\"\",)"
            R"(\"img\":\"a.png,10,20|b.png,30,40\",\"video\":{\"rsc\":\"v.mp4\"}}"}]}})");
        vqJson* post = (*reply->getObject("v", false)->getArray("v1"))[0]->getObject();
        cache.Append(vqClassFeedPost::Read(post));
    }
    // The reply was destroyed with the block above, and the item is first written here, so
    // whatever it shows must have been kept by the post itself.
    vqJson* item = cache.ItemAt(0);
    ASSERT_NE(nullptr, item);
    std::string text;
    item->toString(&text);
    // The exact text fixes the key order as well. Counts the post lacked are written as 0, "x" is
    // dropped from the likers, the fraction of the second is cut off, and the video is held as
    // JSON text inside a string.
    EXPECT_EQ(
        R"({"row_id":5,"user_id":2,"class_id":601,"publish_time":"2026-12-01 10:00:00","thumb_up_num":0,)"
        R"("thumb_up_list":[3,4],"cnt_comment":0,"category":0,"object":[{"type":1,"text":"Kites \"high\""},)"
        R"({"type":6,"text":"Kites \"high\"","video":"{\"rsc\":\"v.mp4\"}"},)"
        R"({"type":2,"text":"Kites \"high\"","images":"a.png,10,20|b.png,30,40"}]})",
        text);
}

}  // namespace
