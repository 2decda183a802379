/*
 * Covers fetching a talent show work, opening the show at it and replying to its comments. The
 * work id is passed to the scene through global parameters, so the tests look at them both as the
 * scene entry is called and after the opening returns.
 */
#include "tests/features/news/ReferenceParserFixture.h"

#include "features/news/references/vqNewArtShowContentParser.h"
#include "runtime/vqGlobalParams.h"
#include "testing/RecordingAppEntries.h"

#include <gtest/gtest.h>

namespace {

using Fixture = vqtest::ReferenceParserFixture<vqNewArtShowContentParser>;
class NewArtShowContentParser : public Fixture {};

// The picture is the cover, else a single resource, else the first picture of the list.
TEST_F(NewArtShowContentParser, AWorkGivesItsNameAndPicture) {
    // With no cover, "kind" decides: kind 1 uses "rsc" and gives r.mp4, while kind 2 ignores the
    // same "rsc" and gives p.png, the first of two pictures. A nameless work is still a success.
    // Failures differ in code: -1 for a wrong shape, 1 for text that isn't JSON, and the HTTP
    // status itself, here 503.
    ExpectReplies(
        {
            {R"({"data":{"ut":[{"name":"Dance","cover":"c.png","rsc":"r.mp4","kind":1}]}})", "0 ", "Dance",
             "c.png"},
            {R"({"data":{"ut":[{"name":"Dance","rsc":"r.mp4","kind":1,"pictures":["p.png"]}]}})", "0 ",
             "Dance", "r.mp4"},
            {R"({"data":{"ut":[{"name":"Dance","rsc":"r.mp4","kind":2,"pictures":["p.png","q.png"]}]}})",
             "0 ", "Dance", "p.png"},
            {R"({"data":{"ut":[{"name":"Dance","kind":2,"pictures":[]}]}})", "0 ", "Dance", ""},
            {R"({"data":{"ut":[{"cover":"c.png"}]}})", "0 "},
            {R"({"data":{"ut":[]}})", "-1 "},
            {R"({"data":{"ut":[3]}})", "-1 "},
            {R"({"data":[]})", "-1 "},
            {R"({"result":5})", "-1 "},
            {"not json", "1 "},
            {"", "503 ", "", "", 503},
        },
        "31");
    ASSERT_FALSE(fetches().empty());
    EXPECT_EQ(fetches().front().formValue("talent_id"), "31");
    // One work is wanted, so the first page is asked for with a size of one.
    EXPECT_EQ(fetches().front().formValue("page_index"), "0");
    EXPECT_EQ(fetches().front().formValue("page_size"), "1");
    for (const char* refused : {"", "3x", "3_1"})
        EXPECT_EQ(FetchAnswer(refused), "not sent") << refused;
}

// The show opens at the work, or at its start for 0, and none of the values set for it outlive it.
TEST_F(NewArtShowContentParser, OpeningShowsTheWorkOrTheShow) {
    vqtest::RecordingAppEntries entries({vqNewArtShowContentParser::kAppId});
    // Leftovers from an earlier visit are planted here. The class id must not reach the scene, and
    // the item id 4 must be replaced or dropped.
    SetGlobalParam("special_class_id", GlobalParamInt(601));
    SetGlobalParam("special_item_id", GlobalParamInt(4));
    struct Case {
        const char* reference;
        intptr_t item;  // 0: none
    };
    // Unlike a fetch, an opening accepts "x": it counts as 0 and shows the start.
    const Case cases[] = {{"31", 31}, {"0", 0}, {"x", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reference);
        entries.calls.clear();
        EXPECT_TRUE(parser->OpenContentScene(c.reference, 0, 0, 0, ""));
        ASSERT_EQ(entries.calls.size(), 1u);
        EXPECT_EQ(entries.calls.front().entry.entry, vqNewArtShowContentParser::kSceneEntry);
        // These are the values as recorded during the entry call, since the globals are already
        // gone when the opening returns.
        const auto& named = entries.calls.front().numbers;
        EXPECT_EQ(named.count("special_class_id"), 0u);
        EXPECT_EQ(named.count("special_item_id") ? named.at("special_item_id") : 0, c.item);
        for (const char* name : {"special_area_id", "special_school_id", "special_class_id",
                                 "special_user_id", "special_item_id", "special_item_uri"})
            EXPECT_EQ(GetGlobalParam(name), nullptr) << name;
    }
}

TEST_F(NewArtShowContentParser, RepliesGoThroughTheShowsComments) {
    // Without a comment configuration in the session the reply is refused, so the single recorded
    // reply below comes from the second try.
    EXPECT_FALSE(parser->ReplyComment("31", 5, 0, 9, "", "Thanks"));
    session.setCommentConfig(R"({"config":{},"method":[]})");
    ASSERT_TRUE(parser->ReplyComment("31", 5, 0, 9, "", "Thanks"));
    ASSERT_EQ(comments.replies.size(), 1u);
    const vqCommentBlockSettings& sent = comments.replies.front().settings;
    EXPECT_EQ(sent.appId, 1033);
    EXPECT_EQ(sent.featureMask, 4);
    EXPECT_EQ(sent.authorId, 9);
    EXPECT_EQ(sent.contentId, "31");
}

}  // namespace
