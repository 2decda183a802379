/*
 * Drives the talent service of a demo platform as several seeded users: listing works, awarding
 * and moving them, publishing and deleting. Helpers send the request and reduce the reply to a
 * list of ids or a single code, and column reads the stored row directly, so a test can confirm
 * what a request changed. Several tests depend on the order of their steps, since an award needs
 * an earlier flower and a deleted work is gone for the steps after it.
 */
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "testing/DemoPlatform.h"
#include "testing/DemoPlatformUsers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The talent service over HTTP, signed in as the seeded users.
class DemoTalentRoutesTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test talks to a platform
    // that did not start.
    void SetUp() override { ASSERT_TRUE(platform.started()); }
    vqtest::DemoPlatformUser& as(const std::string& login) { return users.as(login); }

    // The "talent_id"s of "data"."ut", or {-1} for a refusal.
    std::vector<int> listed(const std::string& login, httplib::Params form) {
        vqJson reply;
        as(login).post("/rest/talent/gettalent.ashx", form, &reply);
        vqJson* data = reply.getObject("data", false);
        std::vector<vqJsonNode*>* works = data ? data->getArray("ut") : nullptr;
        // A refusal becomes {-1} so that it differs from {}, which is a successful reply with no
        // works in it. A reply without "result" counts as a refusal too.
        if (reply.getInt("result", -1) != 0 || !works)
            return {-1};
        std::vector<int> ids;
        for (vqJsonNode* node : *works)
            ids.push_back(node->getObject()->getInt("talent_id", 0));
        return ids;
    }
    // A reply without a result gives -1, which the tests' comparisons with 0 take as a refusal.
    int result(const std::string& login, const std::string& path) {
        vqJson reply;
        as(login).get(path, &reply);
        return reply.getInt("result", -1);
    }
    // The remote call's "c", and its "v"."v1".
    int giveFlower(const std::string& login, int talentId, int author, int* confirmed = nullptr) {
        vqJson gift;
        gift.setInt("gift_id", 1);
        gift.setInt("gift_type", 1);
        gift.setInt("dest_user", author);
        gift.setInt("gift_num", 1);
        gift.setInt("subid", 1033);
        // The work is named only inside this key, while the author travels separately as
        // dest_user. That is how a test can send a pair that does not belong together.
        gift.setStdString("subkey", "vqshell://artshow?id=" + std::to_string(talentId));
        vqJson args;
        args.setString("m", "give_gift");
        args.setObject("v", gift.clone(), true);
        // The call is sent as JSON text in a single form field, not as a JSON body.
        std::string text;
        args.toString(&text);
        vqJson reply;
        as(login).post("/gift/gift.ashx", {{"args", text}}, &reply);
        if (confirmed)
            *confirmed = reply.getChildInt("v", "v1", 0);
        return reply.getInt("c", 0);
    }
    std::string column(const char* name, int talentId) {
        // A column name cannot be bound as a statement parameter, so it is joined into the text
        // and must be a literal from the tests; the id is bound.
        const std::string sql = std::string("SELECT ") + name + " FROM talent WHERE id = ?";
        return platform.db().selectOne(sql.c_str(), {static_cast<int64_t>(talentId)});
    }

    // Members are built in the order they are declared, and users needs the platform's address, so
    // platform has to stay first.
    vqtest::DemoPlatform platform;
    vqtest::DemoPlatformUsers users{platform.baseUrl()};
};

TEST_F(DemoTalentRoutesTest, WorksAreListedByEveryFilterAPageAtATime) {
    // Works come back with the highest id first. Of 6, 5, 4 and 1, pages of three put 6, 5 and 4
    // on page one and leave 1 for page two.
    const struct {
        httplib::Params form;
        std::vector<int> ids;
    } cases[] = {
        {{{"page_index", "1"}, {"page_size", "20"}}, {6, 5, 4, 1}},
        {{{"page_index", "2"}, {"page_size", "3"}}, {1}},
        {{{"award", "1"}, {"page_index", "1"}, {"page_size", "20"}}, {6}},
        {{{"type", "104"}, {"page_index", "1"}, {"page_size", "20"}}, {5}},
        {{{"user_id", "2004"}, {"page_index", "1"}, {"page_size", "20"}}, {4}},
        {{{"school_id", "501"}, {"page_index", "1"}, {"page_size", "20"}}, {6, 5, 4, 1}},
        {{{"talent_id", "5"}, {"page_index", "1"}, {"page_size", "20"}}, {5}},
        {{{"start_grade_id", "100"}, {"end_grade_id", "104"}, {"page_index", "1"}, {"page_size", "20"}}, {}},
        // Filters and pages that are no numbers in range are refused, never written into the statement.
        {{{"type", "104 OR 1=1"}, {"page_index", "1"}, {"page_size", "20"}}, {-1}},
        {{{"award", "2"}, {"page_index", "1"}, {"page_size", "20"}}, {-1}},
        {{{"page_index", "0"}, {"page_size", "20"}}, {-1}},
    };
    // Params is sorted by key, so a failure prints the first key in that order: "award" for the
    // award cases, but "page_index" where the filter is "type".
    for (const auto& c : cases)
        EXPECT_EQ(c.ids, listed("pupil02", c.form)) << c.form.begin()->first << "=" << c.form.begin()->second;
    EXPECT_EQ((std::vector<int>{-1}),
              listed("pupil16", {{"class_id", "601"}, {"page_index", "1"}, {"page_size", "5"}}))
        << "a class's works are its members'";
}

TEST_F(DemoTalentRoutesTest, OnlyTheClassTeachersAwardAfterTheirFlowerAndOnlyManagersMove) {
    // The very same request succeeds further down, once the flower has been given, so this refusal
    // is due to the missing flower alone.
    EXPECT_NE(0, result("teacher.wang", "/rest/talent/setaward.ashx?talent_id=4&detail=1001&type=1"))
        << "no flower given yet";
    EXPECT_EQ(600, giveFlower("pupil01", 4, 2004)) << "a pupil gives no award flower";
    EXPECT_EQ(600, giveFlower("teacher.wang", 4, 2003)) << "not the work's author";
    // Starts at 0, so the check for 1 passes only if the reply carried the confirmation.
    int confirmed = 0;
    EXPECT_EQ(200, giveFlower("teacher.wang", 4, 2004, &confirmed));
    EXPECT_EQ(1, confirmed);
    EXPECT_NE(0, result("teacher.wang", "/rest/talent/setaward.ashx?talent_id=4&detail=1002&type=1"))
        << "the giver is the asker";
    // This teacher has given no flower in the test, and the one from teacher.wang does not count
    // for others.
    EXPECT_NE(0, result("teacher.li", "/rest/talent/setaward.ashx?talent_id=4&detail=1002&type=1"));
    EXPECT_EQ(0, result("teacher.wang", "/rest/talent/setaward.ashx?talent_id=4&detail=1001&type=1"));
    EXPECT_EQ("1", column("is_award", 4));

    // The teacher who has just awarded this work still may not change its type; awarding and
    // moving are separate rights.
    EXPECT_NE(0, result("teacher.wang", "/rest/talent/uptype?talent_id=4&type=102"))
        << "no platform-wide power";
    EXPECT_NE(0, result("teacher.zhao", "/rest/talent/uptype?talent_id=4&type=100")) << "not a kind";
    EXPECT_EQ(0, result("teacher.zhao", "/rest/talent/uptype?talent_id=4&type=102"));
    EXPECT_EQ("102", column("type", 4));
}

TEST_F(DemoTalentRoutesTest, APublishedWorkIsTheAsker_sOrHisChild_sInHisOwnClass) {
    const std::string content = R"({"type":0,"name":"Kite","rsc":"k.png","w":64,"h":64})";
    // The order matters: the pupil's own accepted work is stored first and his parent's last, and
    // the checks after the loop index the list by that order.
    const struct {
        const char* login;
        httplib::Params form;
        bool stored;
    } cases[] = {
        {"pupil02", {{"content", content}, {"type", "104"}}, true},
        {"pupil02", {{"content", content}, {"type", "104"}, {"cls", "602"}}, false},
        {"pupil02", {{"content", content}, {"type", "100"}}, false},
        {"pupil02", {{"content", "not json"}, {"type", "104"}}, false},
        {"pupil02", {{"content", R"({"type":0})"}, {"type", "104"}}, false},
        {"pupil02",
         {{"content", content}, {"type", "104"}, {"user_id", "2003"}, {"proxy_user_id", "2002"}},
         false},
        {"parent02",
         {{"content", content}, {"type", "104"}, {"user_id", "2003"}, {"proxy_user_id", "3002"}},
         false},
        {"parent02", {{"content", content}, {"type", "104"}, {"user_id", "2002"}}, false},
        {"parent02",
         {{"content", content}, {"type", "104"}, {"user_id", "2002"}, {"proxy_user_id", "3002"}},
         true},
    };
    for (const auto& c : cases) {
        vqJson reply;
        as(c.login).post("/rest/talent/addtalent.ashx", c.form, &reply);
        // The value printed is that of the first key in sorted order, so the case with "cls" shows
        // 602 and the others show their content.
        EXPECT_EQ(c.stored, reply.getInt("result", -1) == 0) << c.login << " " << c.form.begin()->second;
    }
    const std::vector<int> own =
        listed("pupil02", {{"user_id", "2002"}, {"page_index", "1"}, {"page_size", "20"}});
    // The size is asserted before indexing. Newest first, own[0] is the parent's work, own[1] the
    // pupil's and own[2] the seeded one.
    ASSERT_EQ(3u, own.size()) << "the seeded work and the two stored";
    // No class was sent with the accepted works, so 601 was filled in by the server.
    EXPECT_EQ("601", column("class_id", own[0])) << "the child's class";
    EXPECT_EQ("3002", column("proxy_user_id", own[0]));
    EXPECT_EQ("0", column("proxy_user_id", own[1]));
}

TEST_F(DemoTalentRoutesTest, AWorkIsDeletedByItsAuthorATeacherOfItsClassOrAManager) {
    // Both refusals run while work 5 still exists; after teacher.li deletes it, they could fail
    // merely because it is gone.
    EXPECT_NE(0, result("pupil01", "/rest/talent/removetalent.ashx?talent_id=5")) << "another pupil's work";
    EXPECT_NE(0, result("teacher.wang", "/rest/talent/removetalent.ashx?talent_id=5")) << "another class";
    EXPECT_EQ(0, result("teacher.li", "/rest/talent/removetalent.ashx?talent_id=5"));
    EXPECT_EQ(0, result("teacher.zhao", "/rest/talent/removetalent.ashx?talent_id=6")) << "a manager";
    EXPECT_EQ(0, result("pupil02", "/rest/talent/removetalent.ashx?talent_id=1"));
    // Works 5, 6 and 1 were deleted above, which leaves 4 of the seeded 6, 5, 4 and 1.
    EXPECT_EQ((std::vector<int>{4}), listed("pupil02", {{"page_index", "1"}, {"page_size", "20"}}));
}

}  // namespace
