/*
 * Checks who may read and who may change the list of pupils registered for text messages. Reading
 * goes through the recipients page, one table row per teacher or pupil asking. Changes go through
 * the update page, and after each one the database is read to see the list that remains. The
 * change cases run on one platform and build on each other, so their order matters.
 */
#include "base/vqJson.h"
#include "testing/DemoPlatform.h"
#include "testing/DemoPlatformUser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kRecipients = "/rest/zone/getNonSmartMobStuByCls.ashx";
constexpr const char* kUpdate = "/rest/zone/updStuParentMobStatus.ashx?zone_id=";

// The pupils whose parents get the first-design homework by text message, asked and changed by the seeded
// teachers (teacher.wang heads Primary 3, Class 1: 15 pupils, 2003 and 2004 registered; the share is 50 %).
class DemoHomeworkV1TextSmsRoutes : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(platform.started()); }
    // EXPECT is used because gtest's fatal assertions work only in functions returning void; after
    // a failed sign-in the user is still returned and the test goes on.
    vqtest::DemoPlatformUser as(const char* login, const char* password) {
        vqtest::DemoPlatformUser user(platform.baseUrl());
        EXPECT_TRUE(user.signIn(login, password)) << login;
        return user;
    }
    // Sorted by user id, so the order in which the pupils were sent does not matter; "" when
    // nobody is registered.
    std::string registered() {
        return platform.db().selectOne(
            "SELECT group_concat(user_id) FROM (SELECT user_id FROM hw2_textsms WHERE zone_id = 601 ORDER BY user_id)",
            {});
    }

    vqtest::DemoPlatform platform;
};

TEST_F(DemoHomeworkV1TextSmsRoutes, ATeacherReadsTheRegisteredPupilsOfHisOwnClassesOnly) {
    struct Case {
        const char* login;
        const char* password;
        const char* zones;
        // An empty list means accepted with no rows. Asking for classes not one's own is therefore
        // no error, while text that is not JSON gives result 1, written here as {-1}.
        std::vector<int> users;  // {-result} when refused
    } cases[] = {
        {"teacher.wang", "teach123", "[601,602]", {2003, 2004}},
        {"teacher.li", "teach123", "[601,602]", {}},
        {"pupil03", "pupil123", "[601]", {}},
        {"teacher.wang", "teach123", "601; DROP TABLE users", {-1}},
        {"teacher.wang", "teach123", "[\"601\"]", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.login) + " " + c.zones);
        vqJson reply;
        const int result = as(c.login, c.password).post(kRecipients, {{"zoneArray", c.zones}}, &reply);
        std::vector<int> users;
        if (result != 0)
            users.push_back(-result);
        // After a refusal, or without "data", the loop runs over an empty vector, so only the code
        // pushed above remains.
        for (vqJsonNode* row : result == 0 && reply.getArray("data") ? *reply.getArray("data")
                                                                      : std::vector<vqJsonNode*>{})
            users.push_back(row->getObject()->getInt("user_id", 0));
        EXPECT_EQ(users, c.users);
    }
}

TEST_F(DemoHomeworkV1TextSmsRoutes, OnlyTheClassesTeacherChangesItsPupilsWithinTheShare) {
    // Refused rows come first and must leave the seeded 2003 and 2004 alone. Eight pupils of 15
    // are 53 %, over the share. One pupil of another class or one element that is no number
    // refuses the whole list. An accepted list replaces the old one, so [2008,2001,2001] leaves
    // 2001 and 2008, the repeated id counted once, and [] clears it.
    struct Case {
        const char* login;
        const char* zone;
        const char* pupils;
        bool accepted;
        const char* after;
    } cases[] = {
        {"teacher.li", "601", "[2001]", false, "2003,2004"},
        {"teacher.wang", "601", "[2001,2016]", false, "2003,2004"},
        {"teacher.wang", "601", "[2001,2002,2003,2004,2005,2006,2007,2008]", false, "2003,2004"},
        {"teacher.wang", "601", "[2001,{}]", false, "2003,2004"},
        {"teacher.wang", "x", "[2001]", false, "2003,2004"},
        {"teacher.wang", "601", "[2008,2001,2001]", true, "2001,2008"},
        {"teacher.wang", "601", "[]", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.login) + " " + c.pupils);
        const int result = as(c.login, "teach123").post(std::string(kUpdate) + c.zone, {{"stuArray", c.pupils}});
        EXPECT_EQ(result == 0, c.accepted);
        // Checked after refusals too, since a refused list must not be stored in part.
        EXPECT_EQ(registered(), c.after);
    }
}

}  // namespace
