/*
 * Drives the comment, thumb, reservation and tag routes under /around as several seeded users,
 * then checks the result codes and the rows left in the database. GoogleTest constructs a new
 * fixture for each test, so each one starts a platform of its own. Requests go through post, which
 * page wraps to reduce a comment list to its ids, while count reads the tables directly. Inside a
 * test the cases run from top to bottom, and several rows depend on what the rows above them
 * changed.
 */
#include "base/vqJson.h"
#include "testing/DemoPlatform.h"
#include "testing/DemoPlatformUsers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The results as post returns them. The page helper negates them, so an expected {-1} stands for a
// refusal and cannot be mistaken for a comment's id.
constexpr int kBadRequest = 1;
constexpr int kNotAllowed = 10301;
constexpr int kNotFound = 10404;

// The seed's comments on institution 1 (owned by teacher.wang): 1 to 12 on the institution, the newest (12)
// with replies 13 and 14 and thumbs of pupil02 and teacher.wang; 15 on lesson 11 and 16 on teacher 15.
// Institution 11 waits for audit, 12 is deleted; teacher.li holds the directory's power.
class DemoTrainingCommentRoutesTest : public ::testing::Test {
protected:
    // A fatal assertion here makes GoogleTest skip the test body, so no request goes to a platform
    // that did not start.
    void SetUp() override { ASSERT_TRUE(platform.started()); }
    int post(const std::string& login, const char* path, const std::string& body, vqJson* reply = nullptr) {
        // Takes the answer when the caller passes no reply and wants the result alone.
        vqJson ignored;
        return users.as(login).postBody(path, body, "application/json", reply ? reply : &ignored);
    }
    // The ids of a comment page, or the refusal's result negated.
    std::vector<int> page(const std::string& login, const std::string& body) {
        vqJson reply;
        const int result = post(login, "/around/comment_list", body, &reply);
        // A refusal becomes a list of one negative number, which lets one table hold expected
        // pages and expected refusals alike.
        if (result != 0)
            return {-result};
        std::vector<int> out;
        for (vqJsonNode* element : *reply.getArray("data"))
            out.push_back(element->getObject()->getInt("id", 0));
        return out;
    }
    std::string count(const char* sql) { return platform.db().selectOne(sql, {}); }

    // Must stay declared before users: members are initialised in declaration order, and users
    // takes its address from this one.
    vqtest::DemoPlatform platform;
    vqtest::DemoPlatformUsers users{platform.baseUrl()};
};

TEST_F(DemoTrainingCommentRoutesTest, PagesOfCommentsAndRepliesGoNewestFirstAfterTheCursor) {
    // The institution has fourteen comments that are no replies: 1 to 12, 15 and 16. A first page
    // of ten therefore ends at 5, and page_start 5 yields the remaining 4 to 1, the cursor itself
    // left out. Replies 13 and 14 show only when their comment_id is asked for.
    struct Case {
        const char* name;
        std::string body;
        std::vector<int> ids;
    } const cases[] = {
        {"the first page of the institution", R"({"unit_id":1,"tag":1,"page_size":10})",
         {16, 15, 12, 11, 10, 9, 8, 7, 6, 5}},
        {"the next page after the last sort_no", R"({"unit_id":1,"tag":1,"page_start":5,"page_size":10})", {4, 3, 2, 1}},
        {"a lesson's", R"({"unit_id":1,"lesson_id":11,"tag":1,"page_size":10})", {15}},
        {"a teacher's", R"({"unit_id":1,"teacher_id":15,"tag":1,"page_size":10})", {16}},
        {"a comment's replies", R"({"unit_id":1,"comment_id":12,"tag":1,"page_size":10})", {14, 13}},
        {"a page too large", R"({"unit_id":1,"page_size":5000})", {-kBadRequest}},
        {"a cursor that is no number", R"({"unit_id":1,"page_start":"5"})", {-kBadRequest}},
        {"a deleted institution", R"({"unit_id":12})", {-kNotFound}},
        {"no institution", R"({"page_size":10})", {-kNotFound}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(page("pupil01", c.body), c.ids) << c.name;
    vqJson reply;
    ASSERT_EQ(post("pupil02", "/around/comment_list", R"({"unit_id":1,"page_size":3})", &reply), 0);
    // Index 2 is comment 12, behind 16 and 15. It is the seeded one with two thumbs and two
    // replies, so both counters can be checked against known numbers.
    vqJson* newest = reply.getArray("data")->at(2)->getObject();
    EXPECT_EQ(newest->getInt("sort_no", 0), 12);
    EXPECT_EQ(newest->getInt("thumb_cnt", 0), 2);
    EXPECT_EQ(newest->getInt("comment_cnt", 0), 2);
    // The default is -1, so a missing member is not taken for the answer 0 or 1.
    EXPECT_EQ(newest->getInt("thumb_my", -1), 1) << "pupil02 gave one";
    EXPECT_NE(newest->getObject("imagelist", false), nullptr);
}

TEST_F(DemoTrainingCommentRoutesTest, ThumbsAreTheSessionUsersOwnAndListedNewestFirst) {
    // The rows build on each other. Comment 12 starts with two thumbs: pupil01's makes 3, the
    // repeat leaves 3, taking it back gives 2 and giving it again 3. The list below needs that
    // last row, since it expects three thumbs.
    struct Case {
        const char* name;
        std::string body;
        int count;
        int mine;
    } const cases[] = {
        {"given", R"({"comment_id":12,"thumb":1})", 3, 1},
        {"given twice is one thumb", R"({"comment_id":12,"thumb":1})", 3, 1},
        {"taken back", R"({"comment_id":12,"thumb":0})", 2, 0},
        {"given again", R"({"comment_id":12,"thumb":1})", 3, 1},
    };
    for (const Case& c : cases) {
        vqJson reply;
        ASSERT_EQ(post("pupil01", "/around/thumb", c.body, &reply), 0) << c.name;
        EXPECT_EQ(reply.getObject("data", true)->getInt("thumb_cnt", 0), c.count) << c.name;
        EXPECT_EQ(reply.getObject("data", true)->getInt("thumb_my", -1), c.mine) << c.name;
    }
    vqJson list;
    ASSERT_EQ(post("pupil01", "/around/thumb_list", R"({"comment_id":12,"limit":20})", &list), 0);
    ASSERT_NE(list.getArray("data"), nullptr);
    EXPECT_EQ(list.getArray("data")->size(), 3u);
    // User 2001 is pupil01, whose thumb was given last and so comes before the two seeded ones.
    EXPECT_EQ(list.getArray("data")->front()->getObject()->getInt("user_id", 0), 2001) << "the newest first";
    EXPECT_EQ(post("pupil01", "/around/thumb", R"({"comment_id":12,"thumb":2})"), kBadRequest);
    EXPECT_EQ(post("pupil01", "/around/thumb", R"({"comment_id":999,"thumb":1})"), kNotFound);
    EXPECT_EQ(post("pupil01", "/around/thumb_list", R"({"comment_id":12,"limit":100000})"), kBadRequest);
}

TEST_F(DemoTrainingCommentRoutesTest, OnlyTheAuthorOrAManagerDeletesACommentWithItsReplies) {
    // The order matters: comment 1 must survive pupil02's attempt before its author deletes it,
    // and comment 12 must be deleted before the last row can expect kNotFound for it.
    struct Case {
        const char* login;
        int id;
        int result;
    } const cases[] = {
        {"pupil02", 1, kNotAllowed},   // pupil01's
        {"pupil01", 1, 0},             // his own
        {"teacher.li", 12, 0},         // a manager's power, with its replies and thumbs
        {"pupil01", 12, kNotFound},    // gone
    };
    for (const Case& c : cases) {
        vqJson reply;
        EXPECT_EQ(users.as(c.login).get(("/around/del_comment?id=" + std::to_string(c.id)).c_str(), &reply), c.result)
            << c.login << " " << c.id;
    }
    // Replies 13 and 14 were never named in a request, so their absence shows that they went with
    // comment 12.
    EXPECT_EQ(count("SELECT COUNT(*) FROM training_comments WHERE id IN (1, 12, 13, 14)"), "0");
    EXPECT_EQ(count("SELECT COUNT(*) FROM training_thumbs WHERE comment_id = 12"), "0");
}

TEST_F(DemoTrainingCommentRoutesTest, RepliesAnswerACommentOfTheSameInstitution) {
    // "Me too" has six characters and no score, and is accepted because it answers a comment: the
    // score and the fifteen characters asked of a review do not bind a reply.
    EXPECT_EQ(post("pupil02", "/around/comment", R"({"unit_id":1,"tag":1,"comment_id":12,"comment":"Me too"})"), 0);
    EXPECT_EQ(page("pupil01", R"({"unit_id":1,"comment_id":12,"page_size":1})").size(), 1u);
    // The body names no author; 2002 is pupil02, taken from the session.
    EXPECT_EQ(count("SELECT user_id FROM training_comments WHERE comment = 'Me too'"), "2002");
    // Comment 12 exists, but under institution 1, so naming it under institution 2 counts as not
    // found.
    EXPECT_EQ(post("pupil02", "/around/comment", R"({"unit_id":2,"comment_id":12,"comment":"Elsewhere"})"), kNotFound);
    EXPECT_EQ(post("pupil02", "/around/comment", R"({"unit_id":1,"comment":""})"), kBadRequest);
    EXPECT_EQ(post("pupil02", "/around/comment", R"({"unit_id":1,"score_star":9,"comment":"x"})"), kBadRequest);
    EXPECT_EQ(post("pupil02", "/around/comment", R"({"unit_id":11,"comment":"waiting"})"), kNotFound)
        << "an institution waiting for audit is not the pupil's to see";
}

TEST_F(DemoTrainingCommentRoutesTest, AReviewRatesSomethingInFifteenTo1024Characters) {
    // Exactly the shortest accepted length, counting spaces and marks. The first case drops one
    // exclamation mark and falls to fourteen; the third, with 1,025 letters, is one beyond the
    // upper end.
    const std::string fifteen = "A good place!!!";
    struct Case {
        const char* name;
        std::string body;
        int result;
    } const cases[] = {
        {"fourteen letters", R"({"unit_id":1,"tag":1,"score_star":4,"comment":"A good place!!"})", kBadRequest},
        {"no score", R"({"unit_id":1,"tag":1,"comment":")" + fifteen + R"("})", kBadRequest},
        {"1,025 letters", R"({"unit_id":1,"tag":1,"score_star":4,"comment":")" + std::string(1025, 'a') + R"("})",
         kBadRequest},
        {"a face score and fifteen letters", R"({"unit_id":1,"tag":1,"score_effect":3,"comment":")" + fifteen + R"("})",
         0},
        {"a lesson's review with its progress",
         R"({"unit_id":1,"tag":1,"lesson_id":11,"lesson_type":3,"score_star":5,"comment":"Fifteen letters",)"
         R"("progress":2})",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(post("pupil02", "/around/comment", c.body), c.result);
    }
    // Joins the three columns into one string because selectOne yields a single value; "11 5 2" is
    // lesson, star score and progress as sent.
    EXPECT_EQ(count("SELECT lesson_id || ' ' || score_star || ' ' || progress FROM training_comments "
                    "WHERE comment = 'Fifteen letters'"),
              "11 5 2");
}

TEST_F(DemoTrainingCommentRoutesTest, AReservationReachesTheOwnerWithTheNumberAsTyped) {
    // The request names only the institution. The owner 1001 in the stored row, teacher.wang, has
    // to come from institution 1 itself.
    EXPECT_EQ(post("pupil01", "/around/reserve", R"({"unit_id":1,"phone":"+8613900002001","user_name":"Ada"})"), 0);
    // No WHERE is needed while this is the one reservation made, so a further accepted one must
    // not be placed above it.
    EXPECT_EQ(count("SELECT owner_id || ' ' || phone || ' ' || user_name FROM training_reservations"),
              "1001 +8613900002001 Ada");
    EXPECT_EQ(post("pupil01", "/around/reserve", R"({"unit_id":1,"phone":"1; DROP TABLE users"})"), kBadRequest);
    EXPECT_EQ(post("pupil01", "/around/reserve", R"({"unit_id":1})"), kBadRequest);
    // The number is well formed here, so the refusal comes from the deleted institution.
    EXPECT_EQ(post("pupil01", "/around/reserve", R"({"unit_id":12,"phone":"13900002001"})"), kNotFound);
}

TEST_F(DemoTrainingCommentRoutesTest, TagChangesFollowTheActionAndTheCallersRights) {
    // Institution 11 stays waiting through the first three refusals, which lets the manager's
    // audit succeed; the same request again is then refused because the state has moved on. A
    // pupil gets kNotFound instead of kNotAllowed, as he may not see a waiting institution at all,
    // whereas its creator sees it and is told he lacks the right.
    struct Case {
        const char* name;
        const char* login;
        std::string body;
        int result;
    } const cases[] = {
        {"a pupil audits nothing", "pupil01", R"({"unit_id":11,"tag":1,"action":1})", kNotFound},
        {"the creator may not audit his own", "teacher.wang", R"({"unit_id":11,"tag":1,"action":1})", kNotAllowed},
        {"a tag that does not follow", "teacher.li", R"({"unit_id":11,"tag":3,"action":1})", kBadRequest},
        {"a manager audits", "teacher.li", R"({"unit_id":11,"tag":1,"action":1})", 0},
        {"a published one is audited no more", "teacher.li", R"({"unit_id":11,"tag":1,"action":1})", kBadRequest},
        {"the owner deletes his own", "teacher.wang", R"({"unit_id":2,"tag":16,"action":3})", 0},
        {"another's institution", "teacher.li", R"({"unit_id":3,"tag":32,"action":2})", 0},
        {"an action unknown", "teacher.li", R"({"unit_id":3,"tag":32,"action":4})", kBadRequest},
    };
    for (const Case& c : cases)
        EXPECT_EQ(post(c.login, "/around/update_tag", c.body), c.result) << c.name;
    // Reads the stored tags, so that a route that answers 0 without changing the row would fail:
    // 11 is now published and 2 carries the tag sent with the deletion.
    EXPECT_EQ(count("SELECT tag FROM training_units WHERE id = 11"), "1");
    EXPECT_EQ(count("SELECT tag FROM training_units WHERE id = 2"), "16");
}

}  // namespace
