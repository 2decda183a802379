/*
 * Runs the revision loader against a scripted HTTP server and checks which stored revisions come
 * back, in what order and after how many requests. Two plain tests first pin the key parser and
 * the record check of CRscHistroyInfo without any server. The loader tests share a fixture that
 * launches the app, signs in a teacher and offers load(), which starts the loader for record 41
 * and steps the harness until the callback has run. A reply for the GET path has to be registered
 * before load() is called, as the loader asks for it at once.
 */
#include "features/teaching_resources/older/history/vqRscRevisionLoader.h"

#include "features/teaching_resources/older/history/CRscHistroyInfo.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"

#include "tests/features/teaching_resources/OlderRscFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* kGet = "/ssp/kv/pget.ashx";

TEST(RscHistroyInfo, TheRevisionIsTheDecimalNumberAfterTheLastUnderscore) {
    struct Case {
        const char* key;
        std::optional<int> revision;
    };
    // The digits must reach the end of the key and fit an int. "017" is read as decimal 17, not
    // octal 15, while 99999999999 is too large for 32 bits and is refused like a sign, a hex
    // prefix or a trailing letter.
    const Case cases[] = {{"rsc_his_41_2", 2},     {"rsc_his_41_017", 17}, {"_2", 2},
                          {"rsc_his_41_", {}},     {"rsc_his_41_2a", {}},  {"rsc_his_41_-2", {}},
                          {"rsc_his_41_0x1f", {}}, {"plain", {}},          {"rsc_his_41_99999999999", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        int revision = -1;
        const bool read = CRscHistroyInfo::ReadRevisionNumber(c.key, &revision);
        EXPECT_EQ(read, c.revision.has_value());
        // The output is compared after a successful read only; what a refused key leaves in it is
        // not part of the contract tested here.
        if (c.revision) {
            EXPECT_EQ(revision, *c.revision);
        }
    }
}

TEST(RscHistroyInfo, AValueIsAVersionOnlyWhenItHoldsARecord) {
    EXPECT_NE(CRscHistroyInfo::create(0, R"({"template_id":41,"title":"Old"})")->ReadVersion(), nullptr);
    for (const char* value : {"", "not json", "[1,2]", R"({"title":"no id"})"})
        EXPECT_EQ(CRscHistroyInfo::create(0, value)->ReadVersion(), nullptr) << value;
    EXPECT_EQ(
        CRscHistroyInfo::create(0, std::string(CRscHistroyInfo::kMaxValueBytes + 1, ' '))->ReadVersion(),
        nullptr);
}

class RevisionLoader : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(launch(app, server, R"({"setting":{"KVSign":"kv-sign"}})"));
        signIn(app, vqtest::SessionUser::teacher(7001));
        runScene();
    }
    // Loads and waits for the end; the revisions that arrived, highest first.
    std::vector<int> load(int count) {
        std::vector<int> revisions;
        bool ended = false;
        // The callback writes to locals of load() by reference, so the wait below has to come
        // before the return. Only the numbers are copied out, which means no info object has to
        // outlive the callback.
        vqRscRevisionLoader::create(41, count, [&](const std::vector<CRscHistroyInfo*>& arrived) {
            for (CRscHistroyInfo* info : arrived)
                revisions.push_back(info->revision);
            ended = true;
        })->Start();
        EXPECT_TRUE(harness.stepUntil([&] { return ended; }));
        return revisions;
    }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
};

TEST_F(RevisionLoader, EveryStoredRevisionIsReadNewestFirstAndNothingWhenThereIsNone) {
    server.on("GET", kGet, [](const vqtest::RecordedRequest& request) {
        return vqtest::StoredValueReply(request.queryValue("key"), R"({"template_id":41})");
    });
    // Revisions are numbered from 0, so a count of 3 asks for 2, 1 and 0.
    EXPECT_EQ(load(3), (std::vector<int>{2, 1, 0}));
    for (const vqtest::RecordedRequest& request : server.requestsTo(kGet)) {
        EXPECT_EQ(request.queryValue("app_id"), "1062");
        EXPECT_EQ(request.queryValue("sign"), "kv-sign");
    }
    const size_t asked = server.requestsTo(kGet).size();
    EXPECT_EQ(asked, 3u);
    // Zero and negative counts still end through the callback, otherwise load() would wait in
    // vain; the unchanged request total shows that nothing was asked.
    EXPECT_TRUE(load(0).empty());
    EXPECT_TRUE(load(-5).empty());
    EXPECT_EQ(server.requestsTo(kGet).size(), asked);
}

// A record claiming millions of revisions is read for its newest ones only.
TEST_F(RevisionLoader, OnlyTheNewestRevisionsAreRead) {
    server.on("GET", kGet, [](const vqtest::RecordedRequest& request) {
        return vqtest::StoredValueReply(request.queryValue("key"), R"({"template_id":41})");
    });
    const std::vector<int> revisions = load(2'000'000);
    ASSERT_EQ(revisions.size(), static_cast<size_t>(vqRscRevisionLoader::kMaxRevisions));
    EXPECT_EQ(revisions.front(), 1'999'999);
    // The newest revision is count - 1, so reading kMaxRevisions of them ends at count -
    // kMaxRevisions.
    EXPECT_EQ(revisions.back(), 2'000'000 - vqRscRevisionLoader::kMaxRevisions);
    EXPECT_EQ(server.requestsTo(kGet).size(), static_cast<size_t>(vqRscRevisionLoader::kMaxRevisions));
}

// Each reply counts for the key it was asked for: one naming another key, failing or holding no record
// adds nothing.
TEST_F(RevisionLoader, RepliesThatAreNotTheAskedRevisionAreLeftOut) {
    // Five revisions are asked for: 4 is answered under the key of 1, 3 without a key, 2 with text
    // that is no record and 1 with status 500. That leaves revision 0.
    server.on("GET", kGet, [](const vqtest::RecordedRequest& request) {
        const std::string key = request.queryValue("key");
        if (key == "rsc_his_41_4")
            return vqtest::StoredValueReply("rsc_his_41_1", R"({"template_id":41})");
        if (key == "rsc_his_41_3")
            return vqtest::jsonReply(R"({"result":0,"value":"{\"template_id\":41}"})");
        if (key == "rsc_his_41_2")
            return vqtest::StoredValueReply(key, "not a record");
        if (key == "rsc_his_41_1")
            return vqtest::jsonReply("{}", 500);
        return vqtest::StoredValueReply(key, R"({"template_id":41})");
    });
    EXPECT_EQ(load(5), (std::vector<int>{0}));
}

}  // namespace
