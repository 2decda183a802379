/*
 * Checks how a course reference becomes a request, a title with a poster, a link and a comment
 * reply. The same "40" or "40_3" text is split for each of these uses, and a malformed one is
 * stopped before the network.
 */
#include "tests/features/news/ReferenceParserFixture.h"

#include "features/news/references/vqMoocContentParser.h"

#include <gtest/gtest.h>

namespace {

using Fixture = vqtest::ReferenceParserFixture<vqMoocContentParser>;
class MoocContentParser : public Fixture {};

TEST_F(MoocContentParser, ACourseGivesItsTitleAndPoster) {
    const char* gone = "-1 mooc not found";
    // Only the first entry of "data" with a title and an accepted tag counts: tag 1 passes while
    // 17 gives the not-found answer, as do a missing title and an HTTP failure.
    ExpectReplies(
        {
            {R"({"data":[{"title":"Algebra","poster":"a.png","tag":1}]})", "0 ", "Algebra", "a.png"},
            {R"({"data":[{"title":"Algebra","poster":"a.png","tag":17}]})", gone},
            {R"({"data":[{"poster":"a.png"}]})", gone},
            {R"({"data":[]})", gone},
            {R"({"data":[7]})", gone},
            {R"({"data":{"title":"Algebra"}})", gone},
            {"not json", gone},
            {"", gone, "", "", 500},
        },
        "40_3");
    ASSERT_FALSE(fetches().empty());
    EXPECT_EQ(fetches().front().formValue("app_id"), "1155");
    // The lesson part of "40_3" stays out of the request; only the course is asked for.
    EXPECT_EQ(fetches().front().formValue("_id"), "40");
}

// "<course>" or "<course>_<lesson>"; the link opens the course at the lesson and the comment.
TEST_F(MoocContentParser, TheReferenceNamesTheCourseAndLesson) {
    struct Case {
        const char* reference;
        const char* link;  // "": refused
    };
    const Case cases[] = {
        {"40", "vqshell://mooc?id=40&replyid=5&reply2userid=9&lessonid=0"},
        {"40_3", "vqshell://mooc?id=40&replyid=5&reply2userid=9&lessonid=3"},
        {"40_", ""},
        {"40_3_1", ""},
        {"x", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reference);
        // The arguments 5 and 9 become "replyid" and "reply2userid". Without a lesson part,
        // "lessonid" is 0.
        EXPECT_EQ(parser->GetLinkUri(c.reference, 5, 0, 9, ""), c.link);
        if (!*c.link) {
            EXPECT_EQ(FetchAnswer(c.reference), "not sent");
        }
    }
    session.setCommentConfig(R"({"config":{},"method":[]})");
    ASSERT_TRUE(parser->ReplyComment("40_3", 5, 0, 9, "", "Thanks"));
    ASSERT_EQ(comments.replies.size(), 1u);
    EXPECT_EQ(comments.replies.front().settings.appId, 1155);
}

}  // namespace
