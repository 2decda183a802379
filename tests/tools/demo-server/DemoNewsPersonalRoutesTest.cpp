/*
 * Asks for personal lists, counts, comments, deletions and audit queues with two sessions,
 * teacher.wang, who is user 1001 and may audit, and pupil01, who may not. Several tests send the
 * same form from both, so that only the sender's rights can explain the different codes. Expected
 * ids and totals come from the demo data the platform starts with. After refused or successful
 * writes, the tables are read directly through platform.db().
 */
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "testing/DemoPlatform.h"
#include "testing/DemoPlatformUser.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A user's own news over HTTP: his lists and counts only, and deletes only of what he wrote (or may manage).
class DemoNewsPersonalRoutesTest : public ::testing::Test {
protected:
    // Both sign-ins need the running platform, so it is checked first; a failure here skips the
    // test body.
    void SetUp() override {
        ASSERT_TRUE(platform.started());
        ASSERT_TRUE(wang.signIn("teacher.wang", "teach123"));
        ASSERT_TRUE(pupil.signIn("pupil01", "pupil123"));
    }

    // Declared before the two users, whose initialisers call platform.baseUrl(), and so also
    // destroyed after them.
    vqtest::DemoPlatform platform;
    vqtest::DemoPlatformUser wang{platform.baseUrl()};
    vqtest::DemoPlatformUser pupil{platform.baseUrl()};
};

// One's own articles by state; another user's only when passed, without those deleted since.
TEST_F(DemoNewsPersonalRoutesTest, OwnArticlesAreListedByStateAndOthersOnlyPassed) {
    // The first id and the total are compared only when the result is 0. Another user's list in
    // state 2 and a user id that is no number both give 10301, while state 3 gives 1 even for
    // one's own articles.
    struct Case {
        const char* userId;
        const char* state;
        int result;
        const char* first;  // the first id listed
        int total;
    } const cases[] = {
        {"1001", "8", 0, "news-42", 1}, {"1001", "1", 0, "news-41", 1},
        {"1001", "4", 0, "news-01", 2},  // with news-44, which a manager deleted
        {"1002", "2", 10301, "", 0},    {"1001", "3", 1, "", 0},
        {"abc", "4", 10301, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.userId) + "/" + c.state);
        vqJson reply;
        EXPECT_EQ(wang.post("/information/Detail.ashx",
                            {{"m", "GetPublishList"},
                             {"userid", c.userId},
                             {"state", c.state},
                             {"begin", "0"},
                             {"count", "10"}},
                            &reply),
                  c.result);
        // A refused request has no list to compare, so the remaining checks are left out for it.
        if (c.result != 0)
            continue;
        EXPECT_EQ(reply.getInt("total", -1), c.total);
        const std::vector<vqJsonNode*>* data = reply.getArray("data");
        // front() on an empty vector is undefined, so the test stops here unless there is at least
        // one entry.
        ASSERT_TRUE(data && !data->empty());
        // The entries are plain strings, not objects. The null check is needed because a
        // std::string must not be built from a null pointer.
        EXPECT_EQ(std::string(data->front()->text ? data->front()->text : ""), c.first);
    }
    // The pupil sends the same request that gave wang 2 articles in state 4. The total is 1 here
    // because news-44, deleted by a manager, is shown to its author only.
    vqJson others;
    EXPECT_EQ(
        pupil.post(
            "/information/Detail.ashx",
            {{"m", "GetPublishList"}, {"userid", "1001"}, {"state", "4"}, {"begin", "0"}, {"count", "10"}},
            &others),
        0);
    EXPECT_EQ(others.getInt("total", -1), 1);
}

// The first request names no user and counts for the session. The comment count does name one, and
// the form that gives wang 3 is refused to the pupil with 10301.
TEST_F(DemoNewsPersonalRoutesTest, CountsAreTheSignedInUsersOwn) {
    vqJson counts;
    ASSERT_EQ(wang.post("/information/Detail.ashx?m=GetStatPersonal", {}, &counts), 0);
    EXPECT_EQ(counts.getChildInt("data", "drafts", -1), 1);
    EXPECT_EQ(counts.getChildInt("data", "unpass", -1), 1);
    EXPECT_EQ(counts.getChildInt("data", "audit", -1), 1);
    vqJson comments;
    ASSERT_EQ(wang.post("/gecomment/comment.ashx",
                        {{"m", "get_user_comment_cnt"}, {"app_id", "1104"}, {"user_id", "1001"}}, &comments),
              0);
    EXPECT_EQ(comments.getChildInt("ret", "cnt", -1), 3);
    EXPECT_EQ(pupil.post("/gecomment/comment.ashx",
                         {{"m", "get_user_comment_cnt"}, {"app_id", "1104"}, {"user_id", "1001"}}),
              10301);
}

TEST_F(DemoNewsPersonalRoutesTest, OwnCommentsComeNewestFirstAfterTheLastOneHeld) {
    // Fetches one page and turns each comment into "id article", for instance "7 news-01".
    // start_id is the last comment already held, and "0" starts from the newest. A page must
    // answer 0 even when it has nothing to show.
    const auto page = [&](const char* startId, const char* size) {
        vqJson reply;
        EXPECT_EQ(wang.post("/gecomment/comment.ashx",
                            {{"m", "get_user_comments"},
                             {"app_id", "1104"},
                             {"user_id", "1001"},
                             {"page_size", size},
                             {"start_id", startId}},
                            &reply),
                  0);
        std::vector<std::string> shown;
        vqJson* ret = reply.getObject("ret", false);
        const std::vector<vqJsonNode*>* list = ret ? ret->getArray("list") : nullptr;
        // Both branches of the conditional give a vector by value, so the loop runs over a copy
        // that lasts until it ends. Only the node pointers are copied, so reply has to stay alive
        // meanwhile. Without a list the loop does nothing.
        for (vqJsonNode* node : list ? *list : std::vector<vqJsonNode*>{})
            shown.push_back(std::to_string(node->value.object->getInt("id", 0)) + " " +
                            node->value.object->getString("to_content", ""));
        return shown;
    };
    // Walks through all three comments two at a time: from "0" come 7 and 6, after 6 comes 5, and
    // after 5 nothing is left. The comment given as start_id is not repeated.
    EXPECT_EQ(page("0", "2"), (std::vector<std::string>{"7 news-01", "6 news-02"}));
    EXPECT_EQ(page("6", "2"), (std::vector<std::string>{"5 news-01"}));
    EXPECT_TRUE(page("5", "2").empty());
    vqJson refused;
    EXPECT_EQ(
        pupil.post("/gecomment/comment.ashx",
                   {{"m", "get_user_comments"}, {"app_id", "1104"}, {"user_id", "1001"}, {"page_size", "10"}},
                   &refused),
        10301);
    // A refusal has to explain itself with a text in "err", not just with the code.
    EXPECT_FALSE(std::string(refused.getString("err", "")).empty());
}

// Only the school's auditors keep its rejection reasons, of bounded length; a rejection needs a reason.
TEST_F(DemoNewsPersonalRoutesTest, AuditLabelsAreTheAuditorsAndARejectionNamesItsReason) {
    const std::string tooLong(201, 'x');
    const struct {
        const char* who;
        httplib::Params form;
        int result;
    } cases[] = {
        {"pupil lists", {{"m", "GetAuditLabelList"}}, 5},
        {"pupil adds", {{"m", "CreateAuditLabel"}, {"label", "Mine"}}, 5},
        {"empty label", {{"m", "CreateAuditLabel"}, {"label", ""}}, 1},
        {"long label", {{"m", "CreateAuditLabel"}, {"label", tooLong}}, 1},
        {"unknown label", {{"m", "DeleteAuditLabel"}, {"labelid", "999"}}, 10404},
    };
    // The first word of the label chooses the session: rfind with position 0 matches only at the
    // start, so "pupil adds" goes out as the pupil and "empty label" as wang.
    for (const auto& c : cases) {
        vqtest::DemoPlatformUser& user = std::string(c.who).rfind("pupil", 0) == 0 ? pupil : wang;
        EXPECT_EQ(user.post("/information/Common.ashx", c.form), c.result) << c.who;
    }
    // None of the refused requests may have added or removed a label, so the three of the demo
    // data remain. selectOne gives text, hence the comparison with "3".
    EXPECT_EQ(platform.db().selectOne("SELECT COUNT(*) FROM news_audit_labels", {}), "3");
    // pass "0" is a rejection, and it comes here with an empty reason. It must fail and leave the
    // article at audit state 2, still waiting.
    EXPECT_NE(
        wang.post("/information/Detail.ashx",
                  {{"m", "AuditInformation"}, {"informationid", "news-31"}, {"pass", "0"}, {"reason", ""}}),
        0);
    EXPECT_EQ(
        platform.db().selectOne("SELECT audit_state FROM news_articles WHERE information_id = 'news-31'", {}),
        "2");
}

// The pupil's attempt has to come first, while the article still exists; the 0 read after it shows
// that the refusal changed nothing. Deletion by the writer keeps the row and sets deleted to 2.
TEST_F(DemoNewsPersonalRoutesTest, AWriterDeletesHisOwnArticleAndNoOneElsesWithoutTheRight) {
    EXPECT_NE(
        pupil.post("/information/Detail.ashx", {{"m", "DeleteInformation"}, {"informationid", "news-41"}}),
        0);
    EXPECT_EQ(
        platform.db().selectOne("SELECT deleted FROM news_articles WHERE information_id = 'news-41'", {}),
        "0");
    EXPECT_EQ(
        wang.post("/information/Detail.ashx", {{"m", "DeleteInformation"}, {"informationid", "news-41"}}), 0);
    EXPECT_EQ(
        platform.db().selectOne("SELECT deleted FROM news_articles WHERE information_id = 'news-41'", {}),
        "2");
}

TEST_F(DemoNewsPersonalRoutesTest, OnlyAuditorsListTheQueues) {
    // The total is compared only for result 0. An auditor who asks for state 1 gets 1, because
    // drafts are not part of the audit, while the pupil is turned away with 10404.
    struct Case {
        vqtest::DemoPlatformUser* user;
        const char* method;
        const char* state;
        int result;
        int total;
    } const cases[] = {
        {&wang, "GetWaitAuditList", "", 0, 1},  // news-31
        {&wang, "GetAuditList", "8", 0, 1},     // news-42
        {&wang, "GetAuditList", "1", 1, 0},     // drafts are no audit's
        {&pupil, "GetWaitAuditList", "", 10404, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + "/" + c.state);
        vqJson reply;
        // All rows send the same user id and range, so only the sender, the method and the state
        // differ between them.
        EXPECT_EQ(
            c.user->post(
                "/information/Detail.ashx",
                {{"m", c.method}, {"state", c.state}, {"userid", "1001"}, {"begin", "0"}, {"count", "10"}},
                &reply),
            c.result);
        if (c.result == 0) {
            EXPECT_EQ(reply.getInt("total", -1), c.total);
        }
    }
}

}  // namespace
