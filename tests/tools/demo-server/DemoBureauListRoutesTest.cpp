/*
 * Tests what the staff of an education bureau may read and change: its apps, its app
 * administrators, the bureaus below it and its schools. A table of cases sends requests under
 * different logins and compares the result, where 0 is success and 10301 the usual refusal. Grants
 * are checked by reading the administrator list back through a login that may see it. The expected
 * ids, counts and school names come from the seeded bureaus described above the fixture.
 */
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "testing/DemoPlatform.h"
#include "testing/DemoPlatformUsers.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kApps = "/platform/userpower/getapplist";
constexpr const char* kAdmins = "/platform/userpower/getbureauadminlist";
constexpr const char* kGrant = "/platform/userpower/setbureaumanage";
constexpr const char* kWithdraw = "/platform/userpower/cancelbureaumanage";
constexpr const char* kSchools = "/platform/school/getschoollistbyarea";

// The Tianhe bureau (440106): bureau.ma its administrator and member, teacher.wang and teacher.zhao its staff,
// bureau.he an administrator who is no member; teacher.li of the Guangzhou city bureau above it; pupil01 of none.
class DemoBureauListRoutesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(platform.started()); }
    // Asks as bureau.ma whichever login is under test, since a refused caller could not read the
    // list himself. The ids are filed under the app's id within appadmins. The helper uses EXPECT
    // because ASSERT returns without a value and so does not compile in a function that returns
    // one.
    std::vector<int> appAdmins(const char* app) {
        vqJson reply;
        EXPECT_EQ(0, users.as("bureau.ma").post(kAdmins, {{"bureau", "440106"}}, &reply));
        std::vector<int> ids;
        reply.getObjectPath("data", "appadmins", true)->getIntVector(app, &ids);
        return ids;
    }
    // Gives an empty list when the reply has no data or no school_infos, so a caller's comparison
    // fails cleanly instead of following a null pointer. The choice in the loop makes a temporary
    // vector of the node pointers, which lives until the loop ends.
    static std::vector<std::string> schoolNames(vqJson& reply) {
        std::vector<std::string> names;
        vqJson* data = reply.getObject("data", false);
        for (vqJsonNode* node : data && data->getArray("school_infos") ? *data->getArray("school_infos")
                                                                      : std::vector<vqJsonNode*>{})
            names.push_back(node->value.object->getString("name", ""));
        return names;
    }

    vqtest::DemoPlatform platform;
    // Built from the platform's address, so it has to stay below platform.
    vqtest::DemoPlatformUsers users{platform.baseUrl()};
};

// Reading is tied to the bureau in two ways: as a member or as an administrator, which is why
// bureau.he is let in. Rank does not help, as teacher.li of the city bureau cannot read the
// county's administrators. For child bureaus the view goes downwards only: the city bureau may ask
// about itself and its county, the county not about the city.
TEST_F(DemoBureauListRoutesTest, OnlyABureausStaffReadItsAppsAndAdministrators) {
    struct Case {
        const char* what;
        const char* login;
        const char* path;
        httplib::Params form;
        int result;
    } const cases[] = {
        {"the app list for a bureau member", "teacher.wang", kApps, {}, 0},
        {"the app list for a pupil", "pupil01", kApps, {}, 10301},
        {"the own bureau's administrators", "teacher.wang", kAdmins, {{"bureau", "440106"}}, 0},
        {"an administrator who is no member", "bureau.he", kAdmins, {{"bureau", "440106"}}, 0},
        {"another bureau's administrators", "teacher.li", kAdmins, {{"bureau", "440106"}}, 10301},
        {"a bureau given as no number", "teacher.wang", kAdmins, {{"bureau", "44x"}}, 10301},
        {"the city's child bureaus", "teacher.li", "/platform/bureau/getsubedus", {{"zone_id", "440100"}}, 0},
        {"a child bureau's child bureaus", "teacher.li", "/platform/bureau/getsubedus", {{"zone_id", "440106"}}, 0},
        {"the bureau above one's own", "teacher.wang", "/platform/bureau/getsubedus", {{"zone_id", "440100"}}, 10301},
    };
    for (const Case& c : cases) {
        vqJson reply;
        EXPECT_EQ(c.result, users.as(c.login).post(c.path, c.form, &reply)) << c.what;
    }
    vqJson apps;
    ASSERT_EQ(0, users.as("bureau.ma").post(kApps, {}, &apps));
    bool notices = false;
    // Looks through the whole list, so the test does not depend on where the app stands in it.
    for (vqJsonNode* node : *apps.getObject("data", false)->getArray("apps"))
        notices = notices || std::string(node->value.object->getString("app_name", "")) == "Notices";
    EXPECT_TRUE(notices);
    // These two are seeded for app 1005. The next test uses app 1026, which starts without
    // administrators.
    EXPECT_EQ((std::vector<int>{1001, 1003}), appAdmins("1005"));
}

TEST_F(DemoBureauListRoutesTest, OnlyTheBureausManagersGrantAndWithdrawAnAppToItsMembers) {
    struct Case {
        const char* what;
        const char* login;
        const char* path;
        const char* users;
        const char* app;
        int result;
        std::vector<int> admins;
    } const cases[] = {
        {"a member who manages nothing", "teacher.wang", kGrant, "[1003]", "1026", 10301, {}},
        {"a manager of another bureau", "teacher.li", kGrant, "[1003]", "1026", 10301, {}},
        {"a person who is no member", "bureau.ma", kGrant, "[2001]", "1026", 10301, {}},
        {"an app the platform lacks", "bureau.ma", kGrant, "[1003]", "999999", 10301, {}},
        {"ids that are no list", "bureau.ma", kGrant, "1003", "1026", 10301, {}},
        {"no ids", "bureau.ma", kGrant, "[]", "1026", 10301, {}},
        {"the manager grants two members", "bureau.ma", kGrant, "[1001,1003]", "1026", 0, {1001, 1003}},
        {"granting again changes nothing", "bureau.ma", kGrant, "[1003]", "1026", 0, {1001, 1003}},
        {"a member withdraws nobody", "teacher.zhao", kWithdraw, "[1001]", "1026", 10301, {1001, 1003}},
        {"the manager withdraws one", "bureau.ma", kWithdraw, "[1001]", "1026", 0, {1003}},
    };
    for (const Case& c : cases) {
        vqJson reply;
        EXPECT_EQ(c.result,
                  users.as(c.login).post(c.path, {{"bureau", "440106"}, {"appid", c.app}, {"userids", c.users}}, &reply))
            << c.what;
        // Checked after refusals too, so that a call which answers 10301 but still writes would be
        // noticed.
        EXPECT_EQ(c.admins, appAdmins("1026")) << c.what;
    }
}

// An area outside the caller's bureau counts 0 and is not refused. The city bureau gets 1 for each
// of its two counties and 0 for 110105. The county bureau asking for the whole city 440100 gets 1,
// its own school, and not the 2 of both counties.
TEST_F(DemoBureauListRoutesTest, SchoolCountsStayUnderTheCallersBureauAndListsFollowTheStage) {
    struct Case {
        const char* what;
        const char* login;
        const char* areas;
        int result;
        std::vector<int> counts;
    } const cases[] = {
        {"the city bureau counts its counties", "teacher.li", "[440106,440103,110105]", 0, {1, 1, 0}},
        {"the county bureau sees only its own", "teacher.wang", "[440100,440103]", 0, {1, 0}},
        {"areas that are no list", "teacher.li", "440106", 1, {}},
        {"a pupil", "pupil01", "[440106]", 10301, {}},
    };
    for (const Case& c : cases) {
        vqJson reply;
        EXPECT_EQ(c.result, users.as(c.login).get(std::string("/platform/school/getschoolcntbyarea?area_ids=") +
                                                      c.areas,
                                                  &reply))
            << c.what;
        std::vector<int> counts;
        vqJson* data = reply.getObject("data", false);
        // Counts are compared in the order in which the areas were asked. A refused reply without
        // data leaves the list empty, as its row expects, and the default of -1 keeps a missing
        // count from passing as 0.
        for (vqJsonNode* node : data ? *data->getArray("area_schcnt") : std::vector<vqJsonNode*>{})
            counts.push_back(node->value.object->getInt("sch_cnt", -1));
        EXPECT_EQ(c.counts, counts) << c.what;
    }
    vqJson senior, primary, bad;
    // The search covers the whole city, yet only the East Campus has stage 16; the county's school
    // is left out.
    ASSERT_EQ(0, users.as("teacher.li").post(kSchools, {{"area_id", "440100"}, {"sch_mode", "16"}}, &senior));
    EXPECT_EQ(std::vector<std::string>{"Quillan Demo School, East Campus"}, schoolNames(senior));
    vqJson* school = (*senior.getObject("data", false)->getArray("school_infos"))[0]->value.object;
    // A stage that the school offers is stored under its own number, so "16" reads 16. Stage 2 is
    // not offered and reads 0.
    EXPECT_EQ(1, school->getChildInt("grades", "1", 0));
    EXPECT_EQ(16, school->getChildInt("grades", "16", 0));
    EXPECT_EQ(0, school->getChildInt("grades", "2", 0));
    ASSERT_EQ(0, users.as("teacher.wang").post(kSchools, {{"area_id", "440106"}, {"sch_mode", "2"}}, &primary));
    EXPECT_EQ(std::vector<std::string>{"Quillan Demo School"}, schoolNames(primary)) << "the county's primary school";
    // Only the sign of the number is checked, so the seed may gain members without breaking the
    // test.
    EXPECT_GT(primary.getObject("data", false)->getArray("school_infos")->front()->value.object->getInt(
                  "member_count", 0),
              0);
    // A stage of 64 is refused with 1 and not answered with an empty list.
    EXPECT_EQ(1, users.as("teacher.li").post(kSchools, {{"area_id", "440100"}, {"sch_mode", "64"}}, &bad));
}

}  // namespace
