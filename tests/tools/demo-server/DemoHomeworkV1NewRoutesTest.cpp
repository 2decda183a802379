/*
 * Posts new homeworks to a demo platform and checks which are accepted, who receives them and how
 * they are stored. One helper signs a seeded teacher in, adds the fields common to all forms and
 * turns a refusal into an empty id; another reads the receivers straight from the database, so the
 * tests judge stored rows and not only the reply. gtest builds the fixture anew for each test, so
 * each has its own platform object.
 */
#include "base/vqJson.h"
#include "testing/DemoPlatform.h"
#include "testing/DemoPlatformUser.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

constexpr const char* kNewPath = "/hw2/new.ashx";
// Neither item carries an item_id or item_md5, which lets the storing test show that the server
// adds them.
constexpr const char* kItems =
    R"([{"item_type":1,"item_context":"{\"list\":[]}","priority":0},{"item_type":4,"options_count":4,"priority":1}])";

// A new first-design homework as the seeded teachers send it: teacher.wang teaches Primary 3, Class 1 (601),
// teacher.li heads Junior 1, Class 2 (602, grade 7) and administers the school 501.
class DemoHomeworkV1NewRoutes : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so no request goes to a platform that
    // did not start.
    void SetUp() override { ASSERT_TRUE(platform.started()); }
    // The new homework's id, or "" when refused.
    std::string send(const char* login, httplib::Params form) {
        vqtest::DemoPlatformUser user(platform.baseUrl());
        EXPECT_TRUE(user.signIn(login, "teach123")) << login;
        // Params is a multimap: emplace adds a second value if the form already has the name, so a
        // case must not bring its own hw_name or tag_behf.
        form.emplace("hw_name", "Reading");
        form.emplace("tag_behf", "14");
        vqJson reply;
        // An accepted reply without hw_id also gives "" and so counts as refused.
        return user.post(kNewPath, form, &reply) == 0 ? reply.getString("hw_id", "") : "";
    }
    std::string receivers(const std::string& hwId) {
        return platform.db().selectOne(
            "SELECT class_id || ':' || COUNT(*) FROM hw2_receivers WHERE hw_id = ? GROUP BY class_id", {hwId});
    }

    vqtest::DemoPlatform platform;
};

TEST_F(DemoHomeworkV1NewRoutes, AHomeworkGoesOnlyWhereTheSenderMaySendIt) {
    // The range decides what "to" holds: class ids with 2, a school id plus a grade with 4, an
    // area with 100. So 4 with [501] and grade 7 reaches class 602 without naming it.
    struct Case {
        const char* what;
        const char* login;
        httplib::Params form;
        const char* receivers;  // null: refused
    } cases[] = {
        {"own class", "teacher.wang", {{"recv_range", "2"}, {"to", "[601]"}, {"item_array", kItems}}, "601:15"},
        {"another's class", "teacher.wang", {{"recv_range", "2"}, {"to", "[601,602]"}, {"item_array", kItems}},
         nullptr},
        {"school grade as admin", "teacher.li",
         {{"recv_range", "4"}, {"to", "[501]"}, {"grade", "7"}, {"item_array", kItems}}, "602:15"},
        {"school grade as a teacher", "teacher.wang",
         {{"recv_range", "4"}, {"to", "[501]"}, {"grade", "3"}, {"item_array", kItems}}, nullptr},
        {"area without the power", "teacher.li",
         {{"recv_range", "100"}, {"to", "[440100]"}, {"grade", "7"}, {"item_array", kItems}}, nullptr},
        {"grades that are not numbers", "teacher.li",
         {{"recv_range", "4"}, {"to", "[501]"}, {"grade", "7) OR (1=1"}, {"item_array", kItems}}, nullptr},
        {"no item", "teacher.wang", {{"recv_range", "2"}, {"to", "[601]"}, {"item_array", "[]"}}, nullptr},
        {"an item of no type", "teacher.wang",
         {{"recv_range", "2"}, {"to", "[601]"}, {"item_array", R"([{"item_type":8}])"}}, nullptr},
        {"items that are not JSON", "teacher.wang", {{"recv_range", "2"}, {"to", "[601]"}, {"item_array", "[{"}},
         nullptr},
        {"an unknown range", "teacher.wang", {{"recv_range", "3"}, {"to", "[601]"}, {"item_array", kItems}}, nullptr},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string hwId = send(c.login, c.form);
        // Comparing the two flags catches both a wrong refusal and a wrong acceptance.
        EXPECT_EQ(!hwId.empty(), c.receivers != nullptr);
        if (!hwId.empty()) {
            EXPECT_EQ(receivers(hwId), c.receivers);
        }
    }
}

TEST_F(DemoHomeworkV1NewRoutes, TheItemsAreStoredNumberedAndADelayedHomeworkKeepsItsStart) {
    const std::string hwId = send("teacher.wang", {{"recv_range", "2"}, {"to", "[601]"}, {"item_array", kItems},
                                                   {"delay", "1"}, {"start_time", "1900000000"}});
    ASSERT_FALSE(hwId.empty());
    vqJson stored;
    // The items column holds a bare JSON array; wrapping it in an object gives it the key "a" by
    // which getArray can reach it.
    ASSERT_TRUE(stored.parse(
        ("{\"a\":" + platform.db().selectOne("SELECT items FROM hw2_homework WHERE id = ?", {hwId}) + "}").c_str()));
    ASSERT_EQ(stored.getArray("a")->size(), 2u);
    // Numbering starts at 1, so the element at index 1 has item_id 2 and the digest "<homework
    // id>-2".
    EXPECT_EQ(stored.getArray("a")->at(1)->getObject()->getInt("item_id", 0), 2);
    EXPECT_EQ(stored.getArray("a")->at(1)->getObject()->getString("item_md5", ""), hwId + "-2");
    EXPECT_EQ(platform.db().selectOne("SELECT start_time || ',' || name FROM hw2_homework WHERE id = ?", {hwId}),
              "1900000000,Reading");
}

}  // namespace
