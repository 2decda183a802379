/*
 * Starts a demo platform for each test, calls its bureau endpoints over HTTP as seeded accounts,
 * and compares the reply codes and the stored rows with what is expected. The first fixture posts
 * through DemoPlatformUsers, while the second signs in itself, passes the returned headers along
 * and fetches a verification code before leaving or removing. Case tables run from top to bottom
 * against one database, so a successful row changes what later rows find. Reading the tables
 * directly shows that a refusal changed nothing and that a success was really stored.
 */
#include "base/vqDigest.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "testing/DemoPlatform.h"
#include "testing/DemoPlatformUsers.h"
#include "tests/tools/demo-server/DemoHttpFixture.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <string>

namespace {

constexpr const char* kMembers = "/platform/bureau/getedumemberlist";
constexpr const char* kRole = "/platform/bureau/changeedurole";
constexpr const char* kExtendInfo = "/Platform/ExtendInfoManager/GetExtendInfoEdu";

// The Tianhe bureau (440106): bureau.ma its administrator and member, teacher.wang and teacher.zhao its staff,
// bureau.he an administrator of its organisation who is no member, teacher.li of the city's bureau.
class DemoBureauRoutesTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no request goes out to a
    // platform that did not start.
    void SetUp() override { ASSERT_TRUE(platform.started()); }
    // Gives the stored role as text, which keeps two cases apart: "0" is a member with that role,
    // and an empty string is a person with no row in this bureau, as for user 1012 below.
    std::string eduRole(const char* userId) {
        return platform.db().selectOne("SELECT edu_role FROM bureau_members WHERE area_id = 440106 AND user_id = ?",
                                       {std::stoll(userId)});
    }

    // Must stay declared before users, since members are built in declaration order and users
    // takes its base URL from the platform.
    vqtest::DemoPlatform platform;
    vqtest::DemoPlatformUsers users{platform.baseUrl()};
};

TEST_F(DemoBureauRoutesTest, TheMemberListNamesEachMembersLoginAndBureauRole) {
    vqJson reply;
    ASSERT_EQ(0, users.as("bureau.ma").post(kMembers, {{"zone_id", "440106"}}, &reply));
    // Without this flag a list that lacks user 1051 would pass, because the expectations inside
    // the loop would never run.
    bool found = false;
    for (vqJsonNode* node : *reply.getObject("data", false)->getArray("members")) {
        vqJson* member = node->value.object;
        if (member->getInt("id", 0) == 1051) {
            found = true;
            EXPECT_STREQ("bureau.ma", member->getString("login_name", ""));
            EXPECT_EQ(0x8000, member->getInt("user_role", 0));
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(DemoBureauRoutesTest, OnlyTheBureausManagersChangeRolesOfItsMembersToOneOfItsRoles) {
    // The order of the rows matters. User 1003 starts with role 0, so the refused rows expect "0";
    // the role then goes to 16384, back to 0 and ends at 8192. The refused 24576 is 8192 + 16384,
    // so two roles that are accepted singly may not be combined.
    struct Case {
        const char* what;
        const char* login;
        const char* zone;
        const char* user;
        const char* role;
        int result;
        const char* stored;
    } const cases[] = {
        {"a member who manages nothing", "teacher.wang", "440106", "1003", "8192", 10301, "0"},
        {"a manager of another bureau", "teacher.li", "440106", "1003", "8192", 10301, "0"},
        {"a person who is no member", "bureau.ma", "440106", "1012", "8192", 10404, ""},
        {"a role that is no bureau role", "bureau.ma", "440106", "1003", "24576", 1, "0"},
        {"the administrator", "bureau.ma", "440106", "1003", "16384", 0, "16384"},
        {"back to an ordinary officer", "bureau.ma", "440106", "1003", "0", 0, "0"},
        {"a manager of the organisation", "bureau.he", "440106", "1003", "8192", 0, "8192"},
    };
    for (const Case& c : cases) {
        vqJson reply;
        EXPECT_EQ(c.result, users.as(c.login).post(kRole, {{"zone_id", c.zone}, {"user_id", c.user},
                                                           {"edu_role", c.role}},
                                                   &reply))
            << c.what;
        // Checked after refusals too, so a route that answers an error but still writes the role
        // is caught.
        EXPECT_EQ(c.stored, eduRole(c.user)) << c.what;
    }
}

TEST_F(DemoBureauRoutesTest, AMembersCompletenessIsReadByColleaguesOnly) {
    vqJson reply;
    ASSERT_EQ(0, users.as("teacher.zhao").post(kExtendInfo, {{"UserId", "1051"}}, &reply));
    vqJsonNode* first = reply.getObject("data", false)->getArray("Items")->front();
    // The default of -1 makes a reply without the field fail the lower bound; a present value must
    // lie above 0 and at most 1.
    const float completeness = first->value.object->getFloat("user_completeness", -1);
    EXPECT_GT(completeness, 0);
    EXPECT_LE(completeness, 1);
    // A pupil and a member of another bureau are both turned away; only a nonzero result is asked
    // for, not a particular code.
    EXPECT_NE(0, users.as("pupil02").post(kExtendInfo, {{"UserId", "1051"}}, &reply));
    EXPECT_NE(0, users.as("teacher.li").post(kExtendInfo, {{"UserId", "1051"}}, &reply));
}

}  // namespace

namespace {

// Leaving and removing over HTTP, each with the code sent to the operator's own account for it.
class DemoBureauExitRoutesTest : public vqtest::DemoHttpFixture {
protected:
    std::string sendCode(const char* login, const char* op = "exitbureau") {
        // Room for the 32 hex digits of an MD5 digest and the terminating zero.
        char digest[33];
        vqJson sent;
        // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that
        // returns void.
        EXPECT_EQ(0, postForm("/api/sendvericode1.ashx",
                              {{"phone", login}, {"op", op}, {"check_phoneno", "1"}, {"vcode", "1"},
                               {"md5", vq_md5_hex("1demo-slt", 9, digest)}},
                              {}, &sent));
        // The code is read back from the platform's database, which stands in for receiving the
        // message. It has to be read right after the request, before another one is made.
        return platform.db().meta("sms_check_code");
    }
    // The query yields "1" for a row and nothing otherwise, so an empty result means no
    // membership.
    bool isMember(int userId) {
        return !platform.db()
                    .selectOne("SELECT 1 FROM bureau_members WHERE area_id = 440106 AND user_id = ?", {userId})
                    .empty();
    }
};

TEST_F(DemoBureauExitRoutesTest, AManagerRemovesAnotherMemberWithTheOwnCodeOnly) {
    const httplib::Headers manager = signIn("bureau.ma", "bureau123");
    const httplib::Headers staff = signIn("teacher.wang", "teach123");
    vqJson reply;
    // The account, target and zone are all acceptable here, which leaves the purpose of the code
    // as the one reason for 10004.
    const std::string wrongPurpose = sendCode("bureau.ma", "changeclassmaster");
    EXPECT_EQ(10004, postForm("/platform/bureau/removememberfromedu",
                              {{"user_id", "1003"}, {"zone_id", "440106"}, {"code", wrongPurpose}}, manager, &reply))
        << "a code of another purpose";
    // The code is the sender's own and of the right purpose, so 10301 comes from the missing
    // rights and not from the code.
    EXPECT_EQ(10301, postForm("/platform/bureau/removememberfromedu",
                              {{"user_id", "1003"}, {"zone_id", "440106"}, {"code", sendCode("teacher.wang")}}, staff,
                              &reply))
        << "a member who manages nothing";
    // User 1051 is bureau.ma, the sender, so this asks for self-removal and gets 10404 although
    // the membership exists.
    EXPECT_EQ(10404, postForm("/platform/bureau/removememberfromedu",
                              {{"user_id", "1051"}, {"zone_id", "440106"}, {"code", sendCode("bureau.ma")}}, manager,
                              &reply))
        << "managers leave, they do not remove themselves";
    // None of the three refusals may have removed the member; this also makes the later
    // EXPECT_FALSE meaningful.
    EXPECT_TRUE(isMember(1003));
    EXPECT_EQ(0, postForm("/platform/bureau/removememberfromedu",
                          {{"user_id", "1003"}, {"zone_id", "440106"}, {"code", sendCode("bureau.ma")}}, manager,
                          &reply));
    EXPECT_FALSE(isMember(1003));
}

TEST_F(DemoBureauExitRoutesTest, AMemberLeavesTheOwnBureauAndItsZoneGoesFromTheZoneList) {
    const httplib::Headers manager = signIn("bureau.ma", "bureau123");
    vqJson reply;
    // Zone 440100 is not the sender's bureau, so even a proper code gives 10301; the next call has
    // the right zone but a wrong code and gives 10004.
    EXPECT_EQ(10301, postForm("/platform/bureau/exitedu", {{"zone_id", "440100"}, {"code", sendCode("bureau.ma")}},
                              manager, &reply));
    EXPECT_EQ(10004, postForm("/platform/bureau/exitedu", {{"zone_id", "440106"}, {"code", "0000"}}, manager, &reply));
    EXPECT_EQ(0, postForm("/platform/bureau/exitedu", {{"zone_id", "440106"}, {"code", sendCode("bureau.ma")}},
                          manager, &reply));
    EXPECT_FALSE(isMember(1051));
    // Leaving must clear the person's organisation_staff rows as well as the bureau_members row.
    EXPECT_EQ("0", platform.db().selectOne("SELECT COUNT(*) FROM organisation_staff WHERE user_id = 1051", {}));
}

}  // namespace

namespace {

TEST_F(DemoBureauRoutesTest, ManagersLookUpAPersonsBureauAndAddOnlyPeopleOfNoBureauWhoAreNoPupilsOrSchoolTeachers) {
    vqJson reply;
    ASSERT_EQ(0, users.as("bureau.ma").post("/platform/bureau/getmembereduinfo", {{"user_id", "1003"}}, &reply));
    EXPECT_EQ(440106, reply.getObjectPath("data", "edu_info", false)->getInt("zone_id", 0));
    vqJson none;
    // Looking up a person without a bureau succeeds; the answer is recognised by the absent
    // edu_info object, not by an error code.
    ASSERT_EQ(0, users.as("bureau.ma").post("/platform/bureau/getmembereduinfo", {{"user_id", "3001"}}, &none));
    EXPECT_EQ(nullptr, none.getObjectPath("data", "edu_info", false));
    EXPECT_EQ(10301, users.as("teacher.wang").post("/platform/bureau/getmembereduinfo", {{"user_id", "1003"}}, &reply));
    // All refusals share the code 10301, so the label tells which rule failed. User 3001 is
    // refused to a plain member first, then added, and refused again because the membership now
    // exists; the last two rows cannot be swapped.
    struct Case {
        const char* what;
        const char* login;
        const char* user;
        int result;
    } const cases[] = {
        {"a member who manages nothing", "teacher.wang", "3001", 10301},
        {"a pupil", "bureau.ma", "2001", 10301},
        {"a school's teacher", "bureau.ma", "1002", 10301},
        {"a member already", "bureau.ma", "1003", 10301},
        {"a parent", "bureau.ma", "3001", 0},
        {"the parent again", "bureau.ma", "3001", 10301},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.result, users.as(c.login).post("/platform/bureau/addmembertoedu",
                                                   {{"zone_id", "440106"}, {"user_id", c.user}}, &reply))
            << c.what;
    // Counted over all areas, so exactly one membership exists in any bureau after one success and
    // two refusals.
    EXPECT_EQ("1", platform.db().selectOne("SELECT COUNT(*) FROM bureau_members WHERE user_id = 3001", {}));
}

}  // namespace

namespace {

TEST_F(DemoBureauRoutesTest, ManagersRegisterANewAccountOfAFreeMobileNumberIntoTheBureau) {
    // The refused rows come first and must leave 13912345678 free. The row with +86 then registers
    // it, and the last row, without the prefix, collides with it, which shows that both spellings
    // are the same number. A name of blanks counts as no name.
    struct Case {
        const char* what;
        const char* login;
        const char* name;
        const char* phone;
        const char* gender;
        int result;
    } const cases[] = {
        {"a member who manages nothing", "teacher.wang", "Lu Yan", "13912345678", "1", 10301},
        {"no name", "bureau.ma", "  ", "13912345678", "1", 1},
        {"not a mobile number", "bureau.ma", "Lu Yan", "12345", "1", 1},
        {"a gender of neither", "bureau.ma", "Lu Yan", "13912345678", "3", 1},
        {"a number of an account", "bureau.ma", "Lu Yan", "13900001001", "1", 1},
        {"a new number written with +86", "bureau.ma", "Lu Yan", "+8613912345678", "2", 0},
        {"the same number again", "bureau.ma", "Lu Yan", "13912345678", "2", 1},
    };
    for (const Case& c : cases) {
        vqJson reply;
        EXPECT_EQ(c.result, users.as(c.login).post("/platform/import/importmembertoedu",
                                                   {{"name", c.name}, {"phone", c.phone}, {"gender", c.gender},
                                                    {"zone_id", "440106"}},
                                                   &reply))
            << c.what;
    }
    // The join proves both halves of the import: an account stored under the number without +86
    // and with role 4, and its membership in this bureau. A count of 1 also rules out a second
    // account from the repeated row.
    EXPECT_EQ("1", platform.db().selectOne("SELECT COUNT(*) FROM bureau_members b JOIN users u ON u.id = b.user_id "
                                           "WHERE b.area_id = 440106 AND u.login_name = '13912345678' AND u.role = 4",
                                           {}));
}

}  // namespace
