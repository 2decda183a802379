/*
 * Checks references to channel news articles: the title and cover picture from the server's
 * answer, the fields of a read article, opening it at a comment and replying to one. The parser
 * reaches screens and comment settings through vqNewsChannelServices, for which the fixture
 * registers a recording double. Tests steer the double by its makesScreens switch and afterwards
 * compare what it recorded with what the parser returned or sent.
 */
#include "tests/features/news/ReferenceParserFixture.h"

#include "app/public/vqNewsChannelServices.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/news/references/vqNewsContentParser.h"

#include <gtest/gtest.h>

namespace {

// Notes each opening before deciding whether to make a screen, so a refused screen is still
// recorded, for example as "n-41@6". ApplyCommentConfig writes values that the reply test can find
// again in the settings that were sent.
class RecordingChannelNews : public vqNewsChannelServices {
public:
    cocos2d::CCScene* ArticleOnComment(const std::string& newsId, int contextId, int, int,
                                       const std::string&) override {
        opened.push_back(newsId + "@" + std::to_string(contextId));
        return makesScreens ? cocos2d::CCScene::create() : nullptr;
    }
    void ApplyCommentConfig(vqCommentBlockSettings* settings, vqJson*, bool manager) override {
        settings->managesComments = manager;
        settings->commentAllowed = false;
        ++configured;
    }
    std::vector<std::string> opened;
    bool makesScreens = true;
    int configured = 0;
};

using Fixture = vqtest::ReferenceParserFixture<vqNewsContentParser>;
class ChannelNewsContentParser : public Fixture {
protected:
    RecordingChannelNews channelNews;
    // Declared after channelNews, so it is destroyed first and the service is no longer registered
    // when the double goes.
    vqtest::ScopedService<vqNewsChannelServices> channelNewsRegistered{channelNews};
};

// A deleted article still names itself; the picture follows the school news' cover rule.
TEST_F(ChannelNewsContentParser, AnArticleGivesItsTitleAndCoverPicture) {
    // A del_status of 1 gives code -1 but keeps the title. A title_img may be a plain name or JSON
    // text with several pictures, of which name1 wins here over name3. Answers without a data
    // object give 200 with the server's message, if it sent one, and a body that is no JSON gives
    // 1.
    ExpectReplies(
        {
            {R"({"data":{"news_title":"Sports day","title_img":"a.png","del_status":0}})", "0 ", "Sports day",
             "a.png"},
            {R"({"data":{"news_title":"Sports day","title_img":"{\"name1\":\"b.png\",\"name3\":\"c.png\"}"}})",
             "0 ", "Sports day", "b.png"},
            {R"({"data":{"news_title":"Sports day","del_status":1}})", "-1 ", "Sports day"},
            {R"({"msg":"No such article"})", "200 No such article"},
            {R"({"data":[]})", "200 "},
            {"not json", "1 "},
            {"", "500 ", "", "", 500},
        },
        "n-41");
    ASSERT_FALSE(fetches().empty());
    EXPECT_EQ(fetches().front().formValue("newsid"), "n-41");
    // An empty id, one with a space and one of 65 characters are refused without a request.
    for (const std::string& refused : {std::string(), std::string("a b"), std::string(65, 'a')})
        EXPECT_EQ(FetchAnswer(refused), "not sent") << refused;
}

TEST_F(ChannelNewsContentParser, TheRecordCountsThisReading) {
    vqJson data;
    // The count of 6 becomes 7, as this reading is added to it. A tag is set by 1, so tag_good
    // with 2 stays false. The date's 1700000000000 milliseconds become 1700000000 seconds, and the
    // +0800 does not shift them. The missing channel id reads as -1.
    ASSERT_TRUE(data.parse(R"({"news_id":"n-41","read_cnt":6,"tag_vote":1,"tag_good":2,)"
                           R"("release_date":"/Date(1700000000000+0800)/","iscollect":1})"));
    vqNewsContentParser::Article article;
    vqNewsContentParser::ReadRecord(&data, &article);
    EXPECT_EQ(article.readCount, 7);
    EXPECT_TRUE(article.voteTag);
    EXPECT_FALSE(article.goodTag);
    EXPECT_TRUE(article.collected);
    EXPECT_EQ(article.releaseDate, 1700000000);
    EXPECT_EQ(article.channelId, -1);
}

TEST_F(ChannelNewsContentParser, OpeningShowsTheArticleAtTheComment) {
    cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
    cocos2d::CCScene* start = director->getRunningScene();
    ASSERT_TRUE(parser->OpenContentScene("n-41", 5, 0, 9, "Nice"));
    ASSERT_TRUE(harness.stepUntil([&] { return director->getRunningScene() != start; }));
    // From here the service gives no screen, and the parser must report that to its caller.
    channelNews.makesScreens = false;
    EXPECT_FALSE(parser->OpenContentScene("n-41", 6, 0, 9, "Nice"));
    EXPECT_FALSE(parser->OpenContentScene("n 41", 6, 0, 9, "Nice"));
    // "n 41" is missing from the record: a malformed id is refused before the service is asked.
    EXPECT_EQ(channelNews.opened, (std::vector<std::string>{"n-41@5", "n-41@6"}));
}

// The reply takes the school news' configuration, applied as for a reader, under the channel news' id.
TEST_F(ChannelNewsContentParser, ARepliesWithTheSchoolNewsConfiguration) {
    session.setCommentConfig(R"({"config":{"comment":1},"method":[{"m":"add"}]})");
    ASSERT_TRUE(parser->ReplyComment("n-41", 5, 0, 9, "Nice", "Thanks"));
    ASSERT_EQ(comments.replies.size(), 1u);
    const vqCommentBlockSettings& sent = comments.replies.front().settings;
    EXPECT_EQ(sent.appId, 1065);
    EXPECT_EQ(sent.contentId, "n-41");
    EXPECT_EQ(channelNews.configured, 1);
    // This and the next value come from the double: commentAllowed is what it wrote, and
    // managesComments is the manager flag it was given, false for a reader.
    EXPECT_FALSE(sent.commentAllowed);
    EXPECT_FALSE(sent.managesComments);
    EXPECT_EQ(sent.context.id, 5);
}

}  // namespace
