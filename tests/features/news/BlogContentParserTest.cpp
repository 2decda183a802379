/*
 * Checks how a referenced blog post is fetched, turned into a title and picture, linked to and
 * replied to. ExpectReplies plays a table of server bodies for one reference and compares the
 * answer, written as a code, a space and a message, with the title and picture. The other tests
 * call the parser directly and look at the recorded fetches and replies.
 */
#include "tests/features/news/ReferenceParserFixture.h"

#include "features/news/references/vqBlogContentParser.h"

#include <gtest/gtest.h>

namespace {

using Fixture = vqtest::ReferenceParserFixture<vqBlogContentParser>;
class BlogContentParser : public Fixture {};

// The post's title text is itself JSON holding its title and picture.
TEST_F(BlogContentParser, APostGivesTheTitleAndPictureOfItsTitleText) {
    // The title is JSON inside a JSON string, hence the doubled escaping. In the table, a title of
    // plain words or a post without its talent_id still succeeds, but gives no title or picture.
    const std::string post =
        R"({"talent_id":12,"title":"{\"title\":\"Spring\",\"summary\":\"s\",\"img\":{\"image\":\"s.png\"}}"})";
    ExpectReplies(
        {
            {R"({"result":0,"data":[)" + post + "]}", "0 ", "Spring", "s.png"},
            {R"({"result":0,"data":[{"talent_id":12,"title":"plain words"}]})", "0 "},
            {R"({"result":0,"data":[{"title":"{\"title\":\"Spring\"}"}]})", "0 "},
            {R"({"result":0,"data":[]})", "-1 Not found !"},
            {R"({"result":0,"data":["x"]})", "-1 Not found !"},
            {R"({"result":0,"data":{"talent_id":12}})", "-1 Not found !"},
            {R"({"result":3,"msg":"Hidden by its writer"})", "-1 Hidden by its writer"},
            {"", "404 @error_unknown", "", "", 404},
        },
        "12");
    ASSERT_FALSE(fetches().empty());
    EXPECT_EQ(fetches().front().formValue("talent_id"), "12");
    EXPECT_EQ(fetches().front().formValue("page_index"), "1");
    // References with anything beyond a plain id are turned down before a request is made, so
    // "12&x=1" cannot add a form field.
    for (const char* refused : {"", "12&x=1", "1 2"})
        EXPECT_EQ(FetchAnswer(refused), "not sent") << refused;
}

// The web-content fetcher reads the answer as the post's text.
TEST_F(BlogContentParser, TheAnswerHoldsThePostAsText) {
    answer(R"({"result":0,"data":[{"talent_id":12,"title":"T","content":"{}"}]})");
    std::string text;
    struct Reader : cocos2d::CCObject {
        std::string* out = nullptr;
        // Copies the text during the call, as the pointer is taken to be good only for that long.
        void OnParsed(int, const char*, void* data, void*) { *out = *static_cast<std::string*>(data); }
    } reader;
    reader.out = &text;
    ASSERT_TRUE(parser->RequestContent(0, "12", &reader, contentparsed_selector(Reader::OnParsed), nullptr));
    // The reader lives on the stack, so the test waits here for the callback before leaving the
    // scope.
    ASSERT_TRUE(harness.stepUntil([&] { return !text.empty(); }));
    vqJson post;
    ASSERT_TRUE(post.parse(text.c_str()));
    EXPECT_STREQ(post.getString("title", ""), "T");
    EXPECT_STREQ(post.getString("content", ""), "{}");
}

TEST_F(BlogContentParser, ThePostOpensByItsLinkAtTheComment) {
    EXPECT_EQ(parser->GetLinkUri("12", 5, 0, 9, ""), "vqshell://blog?id=12&replyid=5&reply2userid=9");
    // The id is percent-encoded: & becomes %26 and = becomes %3D, which keeps it one value of the
    // link's query.
    EXPECT_EQ(parser->GetLinkUri("1&x=2", 0, 0, 0, ""),
              "vqshell://blog?id=1%26x%3D2&replyid=0&reply2userid=0");
    session.setCommentConfig(R"({"config":{},"method":[]})");
    ASSERT_TRUE(parser->ReplyComment("12", 5, 0, 9, "", "Thanks"));
    ASSERT_EQ(comments.replies.size(), 1u);
    EXPECT_EQ(comments.replies.front().settings.appId, 1093);
    EXPECT_EQ(comments.replies.front().settings.layoutType, 2);
}

}  // namespace
