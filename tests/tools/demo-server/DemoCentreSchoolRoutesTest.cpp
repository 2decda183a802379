/*
 * Signs staff in to a demo server, posts school binding and information requests with their
 * session cookie, and checks the result codes. A binding is then confirmed in the schools table,
 * where parent_id holds the centre of a branch. The signed-in user is state of the fixture, so a
 * request runs as whoever signed in last. Some tests also change the table directly to set up a
 * relation before they ask.
 */
#include "base/vqJson.h"
#include "testing/DemoPlatform.h"
#include "tools/demo-server/DemoPasswords.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <string>

namespace {

// Binding over HTTP: teacher.li administers school 501, whose branch is 502; teacher.wang only teaches there.
class DemoCentreSchoolRoutesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(platform.started()); }
    httplib::Client client() {
        return httplib::Client("127.0.0.1", std::stoi(platform.baseUrl().substr(17)));
    }
    // Replaces the session, so later posts run as this user. A failed assertion leaves only this
    // helper: the caller goes on with the session it had before.
    void signIn(const std::string& loginName) {
        httplib::Params form = {{"uid", loginName}, {"pwd", demo::DemoPasswords::AsSent("teach123")}};
        auto login = client().Post("/user/sso", form);
        ASSERT_TRUE(login);
        const std::string cookie = login->get_header_value("Set-Cookie");
        // Sends back only the name and value of the cookie, since attributes after the first
        // semicolon are meant for the client and do not belong in a Cookie header.
        session = {{"Cookie", cookie.substr(0, cookie.find(';'))}};
    }
    int post(const std::string& path, const httplib::Params& form) {
        vqJson reply;
        auto answer = client().Post(path, session, form);
        // Gives -1 when there is no answer or the body does not parse, which no expected code in
        // these tests equals.
        return answer && reply.parse(answer->body.c_str()) ? reply.getInt("result", -1) : -1;
    }
    // Returns the column as text; "0" means that the school has no centre.
    std::string centreOf(int school) {
        return platform.db().selectOne("SELECT parent_id FROM schools WHERE id = ?", {int64_t{school}});
    }

    vqtest::DemoPlatform platform;
    httplib::Headers session;
};

TEST_F(DemoCentreSchoolRoutesTest, OnlyAnAdministratorBindsAndDissolvesAndNoCentreBecomesABranch) {
    // In a binding, zone_id becomes the branch of center_zone_id. The codes tell the refusals
    // apart: 10301 for a user who may not administer the school, 10404 for a pair of schools that
    // does not fit, and 1 for a centre that would go under its own branch.
    struct Case {
        const char* name;
        const char* login;
        const char* path;
        httplib::Params form;
        int result;
    } const cases[] = {
        {"a teacher binds",
         "teacher.wang",
         "/platform/school/bindcenterschool",
         {{"center_zone_id", "502"}, {"zone_id", "501"}},
         10301},
        {"to itself",
         "teacher.li",
         "/platform/school/bindcenterschool",
         {{"center_zone_id", "501"}, {"zone_id", "501"}},
         10404},
        {"to no school",
         "teacher.li",
         "/platform/school/bindcenterschool",
         {{"center_zone_id", "000000000000000000000000000501"}, {"zone_id", "501"}},
         10404},
        {"to its own branch",
         "teacher.li",
         "/platform/school/bindcenterschool",
         {{"center_zone_id", "502"}, {"zone_id", "501"}},
         1},
        {"a teacher dissolves",
         "teacher.wang",
         "/platform/school/unbindcenterschool",
         {{"center_zone_id", "501"}, {"zone_id", "502"}},
         10301},
        {"a school that is no branch",
         "teacher.li",
         "/platform/school/unbindcenterschool",
         {{"center_zone_id", "501"}, {"zone_id", "501"}},
         10404},
    };
    for (const Case& c : cases) {
        signIn(c.login);
        EXPECT_EQ(c.result, post(c.path, c.form)) << c.name;
    }
    // Every case above was refused, so the demo relation must stand unchanged: 502 under 501, and
    // 501 under none.
    EXPECT_EQ("501", centreOf(502));
    EXPECT_EQ("0", centreOf(501));
}

TEST_F(DemoCentreSchoolRoutesTest, ADissolvedBranchLetsTheFormerCentreBindToIt) {
    // The order matters: while 502 is still a branch of 501, binding 501 under it gives 1. Once
    // dissolved, the same request gives 0 and the two schools have changed roles.
    signIn("teacher.li");
    EXPECT_EQ(0,
              post("/platform/school/unbindcenterschool", {{"center_zone_id", "501"}, {"zone_id", "502"}}));
    EXPECT_EQ("0", centreOf(502));
    EXPECT_EQ(0, post("/platform/school/bindcenterschool", {{"center_zone_id", "502"}, {"zone_id", "501"}}));
    EXPECT_EQ("502", centreOf(501));
    // Being bound to also leaves the centre flag set on 502, beside the parent_id written on 501.
    EXPECT_EQ("1", platform.db().selectOne("SELECT center FROM schools WHERE id = 502", {}));
    EXPECT_EQ(1, post("/platform/school/bindcenterschool", {{"center_zone_id", "502"}, {"zone_id", "501"}}))
        << "bound once";
}

// A centre's and its branches' staff read each other's information and the centre's branch list; a campus,
// a school of another relation and a user of no school read neither.
TEST_F(DemoCentreSchoolRoutesTest, TheRelationsSchoolsSeeEachOtherAndNobodyElseDoes) {
    // The first three requests come back in the next three rows with only the flag of school 501
    // changed, and turn from 10301 to 0. So access hangs on that flag as well as on parent_id.
    struct Case {
        bool centre;
        const char* login;
        const char* path;
        const char* zone;
        int result;
    } const cases[] = {
        {false, "teacher.sun", "/platform/school/getschoolinfo", "501", 10301},
        {false, "teacher.sun", "/platform/school/getbranchschoollist", "501", 10301},
        {false, "teacher.li", "/platform/school/getschoolinfo", "502", 10301},
        {true, "teacher.sun", "/platform/school/getschoolinfo", "501", 0},
        {true, "teacher.sun", "/platform/school/getbranchschoollist", "501", 0},
        {true, "teacher.li", "/platform/school/getschoolinfo", "502", 0},
        {true, "13700001014", "/platform/school/getschoolinfo", "502", 10301},
        {true, "13700001014", "/platform/school/getbranchschoollist", "501", 10301},
    };
    for (const Case& c : cases) {
        // Written before every case, so that no row depends on what the row before it left behind.
        ASSERT_TRUE(platform.db().run("UPDATE schools SET center = ? WHERE id = 501", {int64_t{c.centre ? 1 : 0}}));
        signIn(c.login);
        EXPECT_EQ(c.result, post(c.path, {{"zone_id", c.zone}})) << c.centre << " " << c.login << " " << c.path;
    }
    signIn("teacher.sun");
    vqJson reply;
    // Posted by hand because the helper returns only the result code, and the body is needed here.
    auto answer = client().Post("/platform/school/getschoolinfo", session, httplib::Params{{"zone_id", "502"}});
    ASSERT_TRUE(answer && reply.parse(answer->body.c_str()));
    vqJson* info = reply.getObjectPath("data", "school_info", false);
    ASSERT_NE(nullptr, info);
    EXPECT_EQ(501, info->getInt("parent_center_school_id", -1));
    // Counted from the users table rather than written as a number, so adding demo users to the
    // school does not break the test.
    EXPECT_EQ(std::stoi(platform.db().selectOne("SELECT COUNT(*) FROM users WHERE school_id = 502", {})),
              info->getInt("member_count", -1));
    vqJson* area = info->getObject("area", false);
    ASSERT_NE(nullptr, area);
    EXPECT_EQ(440103, area->getInt("county", 0));
}

}  // namespace
