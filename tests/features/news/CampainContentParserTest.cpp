/*
 * Checks references to a campaign work: reading its name and picture, opening the campaign at the
 * work, and replying to a comment on it. The work's id travels as ua_id in the fetch, as worksid
 * in the scene's query and as contentId in a reply. Fake server, recorded app entries and recorded
 * replies stand in for the real ends, so each test compares what the parser sent with what it
 * answered.
 */
#include "tests/features/news/ReferenceParserFixture.h"

#include "engine/core/CCDirector.h"
#include "features/news/references/vqCampainContentParser.h"
#include "testing/RecordingAppEntries.h"

#include <gtest/gtest.h>

namespace {

using Fixture = vqtest::ReferenceParserFixture<vqCampainContentParser>;
class CampainContentParser : public Fixture {};

TEST_F(CampainContentParser, AWorkIsTheOneListedInItsCampaign) {
    // One message serves each failure, whether the list does not hold exactly one object, the body
    // is no JSON, the request fails with 502 or the server refuses; its own text "closed" is not
    // passed on. A work without a name still succeeds, but yields neither title nor picture.
    const char* gone = "-1 @cam_n_m_read_fail";
    ExpectReplies(
        {
            {R"({"result":0,"data":{"activity":[{"name":"Kites","image":"k.png"}]}})", "0 ", "Kites",
             "k.png"},
            {R"({"result":0,"data":{"activity":[{"name":"Kites"},{"name":"Boats"}]}})", gone},
            {R"({"result":0,"data":{"activity":[]}})", gone},
            {R"({"result":0,"data":{"activity":["Kites"]}})", gone},
            {R"({"result":0,"data":{"activity":{"name":"Kites"}}})", gone},
            {R"({"result":0,"data":[]})", gone},
            {R"({"result":0,"data":{"activity":[{"image":"k.png"}]}})", "0 "},
            {R"({"result":4,"msg":"closed"})", gone},
            {"not json", gone},
            {"", gone, "", "", 502},
        },
        "88");
    ASSERT_FALSE(fetches().empty());
    EXPECT_EQ(fetches().front().formValue("ua_id"), "88");
    // The id must be a positive number that fits an int: 99999999999 is above 2147483647, and 0
    // names no work.
    for (const char* refused : {"", "abc", "8_8", "0", "99999999999"})
        EXPECT_EQ(FetchAnswer(refused), "not sent") << refused;
    // The same id is refused when a list is asked for.
    EXPECT_FALSE(parser->RequestContent(vqAppContentParser::kKindList, "88", &requester,
                                        contentparsed_selector(vqtest::ReferenceRequester::OnParsed),
                                        nullptr));
}

TEST_F(CampainContentParser, OpeningShowsTheCampaignAtTheWork) {
    vqtest::RecordingAppEntries entries({vqCampainContentParser::kAppId});
    cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
    cocos2d::CCScene* start = director->getRunningScene();
    // Refused before the campaign's entry is asked, which the single recorded call further down
    // confirms.
    EXPECT_FALSE(parser->OpenContentScene("x", 0, 0, 0, ""));
    ASSERT_TRUE(parser->OpenContentScene("88", 0, 0, 0, ""));
    ASSERT_EQ(entries.calls.size(), 1u);
    EXPECT_EQ(entries.calls.front().entry.entry, vqCampainContentParser::kSceneEntry);
    EXPECT_EQ(entries.calls.front().query, "worksid=88");
    // The director changes scenes on a later frame, so the test steps until the running scene is
    // another one.
    ASSERT_TRUE(harness.stepUntil([&] { return director->getRunningScene() != start; }));
    // Without a campaign screen nothing is pushed and the caller learns it.
    entries.answersNull = true;
    cocos2d::CCScene* running = director->getRunningScene();
    EXPECT_FALSE(parser->OpenContentScene("88", 0, 0, 0, ""));
    // Gives a scene pushed by mistake the frames it would need to show up before the running scene
    // is compared.
    harness.steps(2);
    EXPECT_EQ(director->getRunningScene(), running);
}

// The campaign's replies need no comment configuration; the comment's writer is the block's author.
TEST_F(CampainContentParser, ARepliesInTheCampaignsCommentForm) {
    // The first reply is sent with no configuration at all and carries no actions; the second
    // takes its one action from the configured method. Everything else in the two must be the
    // same.
    session.commentConfig.reset();
    ASSERT_TRUE(parser->ReplyComment("88", 5, 0, 9, "Nice?", "Thanks"));
    session.setCommentConfig(R"({"method":[{"m":"add"}]})");
    ASSERT_TRUE(parser->ReplyComment("88", 5, 0, 9, "Nice?", "Thanks"));
    ASSERT_EQ(comments.replies.size(), 2u);
    EXPECT_TRUE(comments.replies[0].settings.actions.empty());
    EXPECT_EQ(comments.replies[1].settings.actions.size(), 1u);
    for (const auto& reply : comments.replies) {
        EXPECT_EQ(reply.settings.appId, 1036);
        EXPECT_EQ(reply.settings.featureMask, 4);
        EXPECT_EQ(reply.settings.layoutType, 1);
        EXPECT_EQ(reply.settings.authorId, 9);
        EXPECT_EQ(reply.settings.contentId, "88");
        EXPECT_EQ(reply.settings.context.id, 5);
        EXPECT_EQ(reply.text, "Thanks");
    }
}

}  // namespace
