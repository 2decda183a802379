/*
 * Drives a demo server over HTTP and compares its numeric result codes, reply fields and database
 * rows with fixed demo data, in which school 501 has branch 502. A test signs in one or more
 * accounts, keeps the returned headers as sessions and posts forms or JSON with them; the access
 * checks run as tables of cases in a loop. Changes are confirmed by querying the database
 * directly, not by trusting the reply. The first test takes teacher 1003 out of school 501 and a
 * later one renames that teacher, while the roster test expects the name and school unchanged, so
 * the tests depend on each starting from the same data.
 */
#include "base/vqDigest.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "tests/tools/demo-server/DemoHttpFixture.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <string>
#include <vector>

namespace {

// School management asked straight over HTTP, by the school's staff and by callers who must be refused.
class DemoSchoolManagementRoutesTest : public vqtest::DemoHttpFixture {
protected:
    // Call this only for a successful reply, because the data object is dereferenced without a
    // check. An entry lacking zone_id shows up as 0 and so fails a comparison with real numbers.
    static std::vector<int64_t> zonesOf(vqJson& reply, const char* key) {
        std::vector<int64_t> zones;
        std::vector<vqJsonNode*>* entries = reply.getObject("data", true)->getArray(key);
        // The conditional yields a temporary vector that lives as long as the loop; only the node
        // pointers are copied, not the nodes. A missing array therefore reads the same as an empty
        // one.
        for (vqJsonNode* entry : entries ? *entries : std::vector<vqJsonNode*>{})
            zones.push_back(entry->getObject()->getInt64("zone_id", 0));
        return zones;
    }
    // Sends the account a code for leaving or removing (or for another operation) and answers it.
    std::string sendCode(const char* login, const char* op = "changeclassmaster") {
        // Room for the 32 hex digits of an MD5 and the terminating zero; the 9 passed below is the
        // length of the hashed text without its terminator.
        char digest[33];
        vqJson sent;
        EXPECT_EQ(0, postForm("/api/sendvericode1.ashx",
                              {{"phone", login},
                               {"op", op},
                               {"check_phoneno", "1"},
                               {"vcode", "1"},
                               {"md5", vq_md5_hex("1demo-slt", 9, digest)}},
                              {}, &sent));
        // The key does not name the account, so the code is read right after sending and callers
        // keep the returned string. In the first test teacher.li's code is held this way while a
        // second one is sent to teacher.zhao.
        return platform.db().meta("sms_check_code");
    }
    std::string schoolOf(int userId) {
        return platform.db().selectOne("SELECT school_id FROM users WHERE id = ?", {userId});
    }
};

// A teacher leaves only the own school, only with the code sent to them, which serves once.
TEST_F(DemoSchoolManagementRoutesTest, ATeacherLeavesTheOwnSchoolOnlyWithTheOwnCode) {
    const httplib::Headers teacher = signIn("teacher.zhao", "teach123");
    const std::string otherCode = sendCode("teacher.li");
    vqJson reply;
    // The code here is made up, yet the expected answer is 10301 and not the 10004 of a wrong
    // code: the school is judged before the code.
    EXPECT_EQ(10301, postForm("/platform/school/teacherexitschool", {{"zone_id", "502"}, {"code", "1"}}, teacher,
                              &reply))
        << "another school cannot be left";
    EXPECT_EQ(10004, postForm("/platform/school/teacherexitschool", {{"zone_id", "501"}, {"code", otherCode}},
                              teacher, &reply))
        << "another account's code";
    // Neither refused attempt may have moved the teacher.
    EXPECT_EQ("501", schoolOf(1003));
    const std::string code = sendCode("teacher.zhao");
    EXPECT_EQ(0, postForm("/platform/school/teacherexitschool", {{"zone_id", "501"}, {"code", code}}, teacher, &reply));
    // Zero is how the users table records a teacher without a school.
    EXPECT_EQ("0", schoolOf(1003));
    // Leaving must also remove the teacher's rows in the teaching table, not only the school
    // number.
    EXPECT_EQ("0", platform.db().selectOne("SELECT COUNT(*) FROM teaching WHERE teacher_id = 1003", {}));
    EXPECT_EQ(10301, postForm("/platform/school/teacherexitschool", {{"zone_id", "501"}, {"code", code}}, teacher,
                              &reply))
        << "a school left is no longer the caller's";
}

TEST_F(DemoSchoolManagementRoutesTest, BranchSchoolsGoOnlyToTheSchoolsStaff) {
    const httplib::Headers admin = signIn("teacher.li", "teach123");
    const httplib::Headers otherSchool = signIn("teacher.sun", "teach123");
    const httplib::Headers pupil = signIn("pupil01", "pupil123");
    // The session pointers refer to the headers declared above, which outlive the table. "501 OR
    // 1=1" begins with a school the administrator may query, so a parser that stopped at the first
    // non-digit would answer 0; the text must be refused as a whole. The twenty-digit number
    // exceeds the 64-bit maximum of 9223372036854775807 and must be refused too, not wrapped or
    // clamped to some school.
    struct Case {
        const char* what;
        const httplib::Headers* session;
        std::string zone;
        int result;
        std::vector<int64_t> zones;
    } cases[] = {
        {"the school's administrator", &admin, "501", 0, {502}},
        {"a teacher of another school", &otherSchool, "501", 10301, {}},
        {"a pupil of the school", &pupil, "501", 10301, {}},
        {"a school of no branches", &otherSchool, "502", 0, {}},
        {"no number", &admin, "501 OR 1=1", 10301, {}},
        {"a huge number", &admin, "99999999999999999999", 10301, {}},
    };
    for (const Case& c : cases) {
        vqJson reply;
        EXPECT_EQ(c.result,
                  postForm("/platform/school/getbranchschoollist", {{"zone_id", c.zone}}, *c.session, &reply))
            << c.what;
        // A refusal is judged by its code alone, since zonesOf needs a data object. The vectors
        // are compared by count and order as well as by content.
        if (c.result == 0) {
            EXPECT_EQ(c.zones, zonesOf(reply, "school_infos")) << c.what;
        }
    }
    // Without session headers the answer is 10101, distinct from the 10301 given to a signed-in
    // caller who lacks the right.
    vqJson reply;
    EXPECT_EQ(10101, postForm("/platform/school/getbranchschoollist", {{"zone_id", "501"}}, {}, &reply));
}

TEST_F(DemoSchoolManagementRoutesTest, ABranchSchoolNamesItsCentreAndArea) {
    vqJson reply;
    // The assertion ends the test on failure, because the lines below dereference the reply. The
    // caller administers nothing, which shows that the branch list is open to ordinary teachers of
    // the school.
    ASSERT_EQ(0, postForm("/platform/school/getbranchschoollist", {{"zone_id", "501"}},
                          signIn("teacher.wang", "teach123"), &reply));
    vqJson* school = (*reply.getObject("data", false)->getArray("school_infos"))[0]->getObject();
    EXPECT_STREQ("Quillan Demo School, East Campus", school->getString("name", ""));
    // The defaults of 0 here and below differ from the expected values, so an absent field fails
    // the test.
    EXPECT_EQ(501, school->getInt("parent_center_school_id", 0));
    EXPECT_EQ(440103, school->getChildInt("area", "county", 0));
    EXPECT_EQ(3, school->getInt("member_count", 0));
}

TEST_F(DemoSchoolManagementRoutesTest, TheNewsChannelAndTheBoardsOfASchoolGoToItsStaff) {
    const httplib::Headers admin = signIn("teacher.li", "teach123");
    const httplib::Headers teacher = signIn("teacher.wang", "teach123");
    const httplib::Headers otherSchool = signIn("teacher.sun", "teach123");
    // An empty body marks a form request whose argument travels in the query string; otherwise the
    // body is posted as JSON. The data column counts only for successful form requests, so the 0
    // in the board rows is not compared.
    struct Case {
        const char* what;
        const httplib::Headers* session;
        std::string path;
        std::string body;
        int result;
        int64_t data;
    } cases[] = {
        {"the school's channel", &admin, "/edunews/getChannelIdBySchId.ashx?schid=501", "", 0, 7},
        {"a teacher of the school asks it too", &teacher, "/edunews/getChannelIdBySchId.ashx?schid=501", "", 0, 7},
        {"a school without a channel", &otherSchool, "/edunews/getChannelIdBySchId.ashx?schid=502", "", 0, 0},
        {"another school's channel", &otherSchool, "/edunews/getChannelIdBySchId.ashx?schid=501", "", 10301, 0},
        {"no school", &admin, "/edunews/getChannelIdBySchId.ashx?schid=x", "", 10301, 0},
        {"the school's boards", &admin, "/classshow/api/queryclassdeviceownstatus",
         R"({"schoolid":501,"classid":0})", 0, 0},
        {"the boards asked by a teacher who administers nothing", &teacher,
         "/classshow/api/queryclassdeviceownstatus", R"({"schoolid":501,"classid":0})", 10301, 0},
        {"a school without boards", &otherSchool, "/classshow/api/queryclassdeviceownstatus",
         R"({"schoolid":502,"classid":0})", 10301, 0},
    };
    for (const Case& c : cases) {
        vqJson reply;
        const int result = c.body.empty() ? postForm(c.path, {}, *c.session, &reply)
                                          : postJson(c.path, c.body, *c.session, &reply);
        EXPECT_EQ(c.result, result) << c.what;
        if (result == 0 && c.body.empty()) {
            // The default of -1 separates a reply without data from the real answer 0, which a
            // school without a channel gives.
            EXPECT_EQ(c.data, reply.getInt64("data", -1)) << c.what;
        }
    }
}

// Teachers' phones go only to the school's own administrators.
TEST_F(DemoSchoolManagementRoutesTest, TheTeacherRosterGoesOnlyToTheSchoolsAdministrators) {
    const httplib::Headers admin = signIn("teacher.li", "teach123");
    const httplib::Headers teacher = signIn("teacher.wang", "teach123");
    const httplib::Headers otherSchool = signIn("teacher.sun", "teach123");
    // School 502 is a branch of 501, yet the administrator of 501 is refused its roster: running
    // the centre gives no right to a branch's phone numbers.
    struct Case {
        const char* what;
        const httplib::Headers* session;
        std::string school;
        int result;
        std::string roster;
    } cases[] = {
        {"the school's administrator", &admin, "501", 0,
         "Li Ming 13900001002;Wang Fang 13900001001;Zhao Lan 13900001003;"},
        {"a teacher of the school who administers nothing", &teacher, "501", 10301, ""},
        {"a teacher of another school", &otherSchool, "501", 10301, ""},
        {"the administrator asking for another school", &admin, "502", 10301, ""},
        {"no number", &admin, "501 OR 1=1", 10301, ""},
    };
    for (const Case& c : cases) {
        vqJson reply;
        EXPECT_EQ(c.result, postForm("/platform/school/teachersroster", {{"school_id", c.school}}, *c.session,
                                     &reply))
            << c.what;
        // The roster is flattened to "name phone;" per teacher, so one comparison covers names,
        // phones, count and order. It is made for refusals too, where the text must stay empty;
        // data or the array may then be absent, hence the null checks.
        std::string roster;
        vqJson* data = reply.getObject("data", false);
        std::vector<vqJsonNode*>* teachers = data ? data->getArray("teachers") : nullptr;
        for (vqJsonNode* entry : teachers ? *teachers : std::vector<vqJsonNode*>{})
            roster += std::string(entry->getObject()->getString("uname", "")) + " " +
                      entry->getObject()->getString("phone_no", "") + ";";
        EXPECT_EQ(c.roster, roster) << c.what;
    }
}

// A school's administrator sets one school role of the school's teachers, and renames them, only with the
// own account verified by an SMS code.
TEST_F(DemoSchoolManagementRoutesTest, TheAdministratorSetsATeachersRoleAndNameOnlyWhenVerified) {
    const httplib::Headers admin = signIn("teacher.li", "teach123");
    const httplib::Headers teacher = signIn("teacher.wang", "teach123");
    vqJson reply;
    // The same request succeeds further down, so the missing verification is the sole reason for
    // 10002 here.
    EXPECT_EQ(10002, postForm("/platform/school/setteacherrole",
                              {{"user_id", "1003"}, {"school_id", "501"}, {"school_role", "1024"}}, admin, &reply))
        << "not verified yet";
    EXPECT_EQ(10002, postForm("/platform/edituserinfo/changeuname", {{"user_id", "1003"}, {"uname", "Zhao Min"}},
                              admin, &reply));
    const std::string code = sendCode("teacher.li", "opschool");
    // Verification is tied to the administrator's session, and the remaining cases depend on it,
    // so a failure stops the test.
    ASSERT_EQ(0, postForm("/platform/edituserinfo/checksmscodesetlongtime", {{"code", code}}, admin, &reply));
    // A role must be exactly one bit: 1024 is accepted, 1040 is 1024 + 16 and 0 has no bit, and
    // both of these give 1. The refused callers send the valid role 64, so their 10301 comes from
    // the missing right. The colleague's session was never verified either, yet it gets 10301 and
    // not 10002, so the right is judged first.
    struct Case {
        const char* what;
        const httplib::Headers* session;
        std::string teacherId;
        std::string school;
        std::string role;
        int result;
    } cases[] = {
        {"the administrator", &admin, "1003", "501", "1024", 0},
        {"a teacher who administers nothing", &teacher, "1003", "501", "64", 10301},
        {"a teacher of another school", &admin, "1010", "501", "64", 10301},
        {"two role bits", &admin, "1003", "501", "1040", 1},
        {"no role", &admin, "1003", "501", "0", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.result, postForm("/platform/school/setteacherrole",
                                     {{"user_id", c.teacherId}, {"school_id", c.school}, {"school_role", c.role}},
                                     *c.session, &reply))
            << c.what;
    }
    // Read after the loop, this also shows that none of the later refused cases overwrote the role
    // set by the first.
    EXPECT_EQ("1024", platform.db().selectOne("SELECT role_bits FROM school_roles WHERE user_id = 1003", {}));
    // One verification covers several operations: it already served the role change and still
    // admits the rename.
    EXPECT_EQ(0, postForm("/platform/edituserinfo/changeuname", {{"user_id", "1003"}, {"uname", "Zhao Min"}}, admin,
                          &reply));
    EXPECT_EQ("Zhao Min", platform.db().selectOne("SELECT name FROM users WHERE id = 1003", {}));
    EXPECT_EQ(10301, postForm("/platform/edituserinfo/changeuname", {{"user_id", "1010"}, {"uname", "Sun"}}, admin,
                              &reply))
        << "another school's teacher";
}

// A teacher's page shows how complete the teacher's record is to the school's administrators, and to nobody
// else but the teacher.
TEST_F(DemoSchoolManagementRoutesTest, ATeachersRecordIsReadByTheTeacherAndTheSchoolsAdministrators) {
    const httplib::Headers admin = signIn("teacher.li", "teach123");
    const httplib::Headers colleague = signIn("teacher.wang", "teach123");
    const httplib::Headers otherSchool = signIn("teacher.sun", "teach123");
    const httplib::Headers own = signIn("teacher.zhao", "teach123");
    // Every case sends user 1003, who is teacher.zhao, so only the session and the path vary.
    struct Case {
        const char* what;
        const httplib::Headers* session;
        const char* path;
        int result;
    } cases[] = {
        {"the administrator", &admin, "/Platform/ExtendInfoManager/GetExtendInfoTeacher", 0},
        {"the teacher", &own, "/Platform/ExtendInfoManager/GetExtendInfoTeacher", 0},
        {"a colleague who administers nothing", &colleague, "/Platform/ExtendInfoManager/GetExtendInfoTeacher",
         -1},
        {"another school's teacher", &otherSchool, "/Platform/ExtendInfoManager/GetExtendInfoTeacher", -1},
        {"the administrator asking for a pupil's record", &admin, "/Platform/ExtendInfoManager/GetExtendInfoStudent",
         -1},
    };
    for (const Case& c : cases) {
        vqJson reply;
        const int result = postForm(c.path, {{"UserId", "1003"}}, *c.session, &reply);
        // The -1 in the table stands for any failure; the exact refusal code is left open.
        if (c.result == 0)
            EXPECT_EQ(0, result) << c.what;
        else
            EXPECT_NE(0, result) << c.what;
    }
}

}  // namespace
