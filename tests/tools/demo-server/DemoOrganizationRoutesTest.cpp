#include "base/vqDigest.h"
#include "base/vqJson.h"
#include "testing/DemoPlatform.h"
#include "tools/demo-server/DemoPasswords.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <string>
#include <vector>

namespace {

// The organisation routes over HTTP: the staff of school 501 read it, its administrator (teacher.li)
// changes it, nobody else does.
class DemoOrganizationRoutesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(platform.started()); }
    httplib::Client client() {
        return httplib::Client("127.0.0.1", std::stoi(platform.baseUrl().substr(17)));
    }
    void signIn(const std::string& loginName, const std::string& password) {
        httplib::Params form = {{"uid", loginName}, {"pwd", demo::DemoPasswords::AsSent(password)}};
        auto login = client().Post("/user/sso", form);
        ASSERT_TRUE(login);
        const std::string cookie = login->get_header_value("Set-Cookie");
        session = {{"Cookie", cookie.substr(0, cookie.find(';'))}};
    }
    int get(const std::string& path, vqJson* reply) {
        auto answer = client().Get(path, session);
        return answer && reply->parse(answer->body.c_str()) ? reply->getInt("result", -1) : -1;
    }
    int post(const std::string& path, const httplib::Params& form, vqJson* reply) {
        auto answer = client().Post(path, session, form);
        return answer && reply->parse(answer->body.c_str()) ? reply->getInt("result", -1) : -1;
    }
    // The department's name in the definition of a reply; empty without it.
    static std::string nameIn(vqJson& reply, int id) {
        const std::string text = reply.getChildString("data", "organ_define", "");
        const std::string key = "\"id\":" + std::to_string(id) + ",\"name\":\"";
        const size_t at = text.find(key);
        return at == std::string::npos
                   ? std::string()
                   : text.substr(at + key.size(), text.find('"', at + key.size()) - at - key.size());
    }

    vqtest::DemoPlatform platform;
    httplib::Headers session;
};

TEST_F(DemoOrganizationRoutesTest, StaffReadTheOrganisationAndOnlyItsAdministratorChangesIt) {
    struct Case {
        const char* login;
        const char* password;
        int read;
        int rename;
    } const cases[] = {
        {"teacher.wang", "teach123", 0, 10301},
        {"teacher.sun", "teach123", 10301, 10301},
        {"pupil01", "pupil123", 10301, 10301},
        {"teacher.li", "teach123", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.login);
        signIn(c.login, c.password);
        vqJson members;
        EXPECT_EQ(
            get("/platform/school/getdepartmemberlist?school_id=501&depart_id=11&start=0&count=0", &members),
            c.read);
        vqJson renamed;
        EXPECT_EQ(post("/platform/school/setdepartname",
                       {{"school_id", "501"}, {"depart_id", "13"}, {"depart_name", "Office"}}, &renamed),
                  c.rename);
    }
    vqJson tree;
    ASSERT_EQ(get("/platform/school/getorgandefine?school_id=501", &tree), 0);
    EXPECT_EQ(nameIn(tree, 13), "Office") << "the change was written";
}

TEST_F(DemoOrganizationRoutesTest, BadValuesAreRefusedAndNamesAreBoundAsText) {
    signIn("teacher.li", "teach123");
    struct Case {
        const char* path;
        httplib::Params form;
        int result;
    } const cases[] = {
        {"/platform/school/setdepartname",
         {{"school_id", "501"}, {"depart_id", "13"}, {"depart_name", ""}},
         1},
        {"/platform/school/setdepartname",
         {{"school_id", "501"}, {"depart_id", "13"}, {"depart_name", std::string(61, 'x')}},
         1},
        {"/platform/school/setdepartname",
         {{"school_id", "501"},
          {"depart_id", "13"},
          {"depart_name",
           "a\x01"
           "b"}},
         1},
        {"/platform/school/setdepartname",
         {{"school_id", "502"}, {"depart_id", "13"}, {"depart_name", "x"}},
         10301},
        {"/platform/school/setuserdepartments",
         {{"school_id", "501"}, {"user_id", "1003"}, {"depart_ids", "[13) OR 1=1"}},
         1},
        {"/platform/school/setuserdepartments",
         {{"school_id", "501"}, {"user_id", "1003"}, {"depart_ids", "[99]"}},
         1},
        {"/platform/school/setuserdepartments",
         {{"school_id", "501"}, {"user_id", "2001"}, {"depart_ids", "[13]"}},
         10301},
        {"/platform/school/setmemberprops",
         {{"school_id", "501"}, {"user_id", "1003"}, {"props", R"({"phone":"12a"})"}},
         2},
        {"/platform/school/setmemberprops",
         {{"school_id", "501"}, {"user_id", "1003"}, {"props", "not json"}},
         1},
        {"/platform/school/setdepartname",
         {{"school_id", "501"}, {"depart_id", "13"}, {"depart_name", "O'Brien\"; DROP TABLE users;--"}},
         0},
    };
    for (const Case& c : cases) {
        vqJson reply;
        EXPECT_EQ(post(c.path, c.form, &reply), c.result) << c.path << " " << c.form.begin()->second;
    }
    vqJson page;
    EXPECT_EQ(get("/platform/school/getsparememberlist?school_id=501&start=-1&count=20", &page), 1);
    EXPECT_EQ(get("/platform/school/getsparememberlist?school_id=501&start=0&count=500", &page), 1);
    ASSERT_EQ(get("/platform/school/getsparememberlist?school_id=501&start=0&count=20", &page), 0);
    EXPECT_EQ(page.getObject("data", false)->getInt("total", -1), 1) << "the users table is still there";
}

TEST_F(DemoOrganizationRoutesTest, ASearchFindsStaffByTheirFieldsAndPagesWithItsKey) {
    signIn("teacher.wang", "teach123");
    struct Case {
        const char* text;
        int total;
        int firstReason;
    } const cases[] = {
        {"teacher.", 3, 0x2}, {"Li Ming", 1, 0x4}, {"Principal", 1, 0x8}, {"Mathematics", 1, 0x10},
        {"T0002", 1, 0x40},   {"%", 0, 0},         {"_", 0, 0},
    };
    for (const Case& c : cases) {
        vqJson reply;
        ASSERT_EQ(post("/platform/school/organfinduser",
                       {{"school_id", "501"}, {"find_val", c.text}, {"start", "0"}, {"count", "2"}}, &reply),
                  0)
            << c.text;
        vqJson* data = reply.getObject("data", false);
        EXPECT_EQ(data->getInt("total", -1), c.total) << c.text;
        std::vector<vqJsonNode*>* users = data->getArray("find_users");
        ASSERT_NE(users, nullptr);
        if (c.total > 0) {
            EXPECT_EQ((*users)[0]->getObject()->getInt("find_reason", 0) & c.firstReason, c.firstReason)
                << c.text;
        }
    }
    vqJson first;
    ASSERT_EQ(post("/platform/school/organfinduser",
                   {{"school_id", "501"}, {"find_val", "teacher."}, {"start", "0"}, {"count", "2"}}, &first),
              0);
    vqJson next;
    ASSERT_EQ(post("/platform/school/organfinduseragain",
                   {{"school_id", "501"},
                    {"find_key", first.getChildString("data", "find_key", "")},
                    {"start", "2"},
                    {"count", "2"}},
                   &next),
              0);
    EXPECT_EQ(next.getObject("data", false)->getArray("find_users")->size(), 1u);
    EXPECT_EQ(post("/platform/school/organfinduseragain",
                   {{"school_id", "501"}, {"find_key", "zz"}, {"start", "0"}, {"count", "2"}}, &next),
              1);
}

TEST_F(DemoOrganizationRoutesTest, ADepartmentsGroupIsMadeOnceAndRolesChangeOnlyByAnotherAdministrator) {
    signIn("teacher.li", "teach123");
    vqJson made;
    ASSERT_EQ(post("/platform/school/createdepartgroup",
                   {{"school_id", "501"}, {"depart_id", "11"}, {"branch", "0"}}, &made),
              0);
    const int group = made.getChildInt("data", "group_id", 0);
    EXPECT_GT(group, 670000);
    vqJson again;
    ASSERT_EQ(post("/platform/school/createdepartgroup",
                   {{"school_id", "501"}, {"depart_id", "11"}, {"branch", "0"}}, &again),
              0);
    EXPECT_EQ(again.getChildInt("data", "group_id", 0), group) << "one group a department";
    vqJson tree;
    ASSERT_EQ(get("/platform/school/getorgandefine?school_id=501", &tree), 0);
    EXPECT_NE(std::string(tree.getChildString("data", "organ_define", ""))
                  .find("\"group_depart\":" + std::to_string(group)),
              std::string::npos);

    struct Case {
        const char* user;
        const char* role;
        int result;
    } const cases[] = {
        {"1003", "256", 0}, {"1003", "32", 0}, {"1003", "128", 0}, {"1003", "16", 0}, {"1002", "32", 1},
        {"1002", "16", 1},  {"1003", "7", 1}, {"1003", "0", 1},    {"1003", "192", 1}, {"2001", "256", 10301}};
    for (const Case& c : cases) {
        vqJson reply;
        EXPECT_EQ(post("/platform/school/changeteacherrole",
                       {{"user_id", c.user}, {"zone_id", "501"}, {"school_role", c.role}}, &reply),
                  c.result)
            << c.user << " " << c.role;
    }
    signIn("teacher.zhao", "teach123");
    vqJson refused;
    EXPECT_EQ(post("/platform/school/changeteacherrole",
                   {{"user_id", "1003"}, {"zone_id", "501"}, {"school_role", "256"}}, &refused),
              10301)
        << "a teacher does not make himself an administrator";
}

// The administrator changes another member's name, login name, gender and password; the values are
// checked and only the school's administrator changes them.
TEST_F(DemoOrganizationRoutesTest, TheAdministratorChangesAMembersAccountWithCheckedValues) {
    struct Case {
        const char* login;
        const char* path;
        const char* field;
        std::string value;
        const char* user;
        int result;
    } const cases[] = {
        {"teacher.li", "leadchangeuname", "uname", "Zhao Lan-Li", "1003", 0},
        {"teacher.li", "leadchangeuname", "uname", "", "1003", 1},
        {"teacher.li", "leadchangeuname", "uname", "a\x01" "b", "1003", 1},
        {"teacher.li", "leadchangeuname", "uname", "\xff\xfe", "1003", 1},
        {"teacher.li", "leadchangeuname", "uname", std::string(10240, 'n'), "1003", 1},
        {"teacher.li", "leadsetloginname", "login_name", "13900009999", "1003", 0},
        {"teacher.li", "leadsetloginname", "login_name", "139000099990", "1003", 1},
        {"teacher.li", "leadsetloginname", "login_name", "1390000999a", "1003", 1},
        {"teacher.li", "leadsetloginname", "login_name", "13800001234", "1003", 1},
        {"teacher.li", "leadchangegender", "gender", "1", "1003", 0},
        {"teacher.li", "leadchangegender", "gender", "3", "1003", 1},
        {"teacher.li", "leadresetpassword", "", "", "1003", 0},
        {"teacher.li", "leadchangeuname", "uname", "Someone", "1010", 10301},
        {"teacher.li", "leadchangeuname", "uname", "Myself", "1002", 10301},
        {"teacher.wang", "leadchangeuname", "uname", "Zhao", "1003", 10301},
        {"teacher.wang", "leadresetpassword", "", "", "1003", 10301},
    };
    for (const Case& c : cases) {
        signIn(c.login, "teach123");
        httplib::Params form = {{"user_id", c.user}};
        if (*c.field)
            form.emplace(c.field, c.value);
        vqJson reply;
        EXPECT_EQ(post(std::string("/platform/school/") + c.path, form, &reply), c.result)
            << c.login << " " << c.path << " " << c.value.substr(0, 20);
    }
    EXPECT_EQ(platform.db().selectOne("SELECT name || '/' || login_name || '/' || gender FROM users WHERE id = 1003",
                                      {}),
              "Zhao Lan-Li/13900009999/1");
    EXPECT_TRUE(demo::DemoPasswords::Matches(
        platform.db().selectOne("SELECT password_hash FROM users WHERE id = 1003", {}),
        demo::DemoPasswords::AsSent("123456")))
        << "the password was reset";
}

// A member leaves the school only with the code sent to the administrator's login name for it.
TEST_F(DemoOrganizationRoutesTest, AMemberIsRemovedFromTheSchoolWithTheCodeSentForIt) {
    signIn("teacher.li", "teach123");
    char digest[33];
    vqJson sent;
    ASSERT_EQ(post("/api/sendvericode1.ashx",
                   {{"app_id", "11"},
                    {"sub_id", "0"},
                    {"phone", "teacher.li"},
                    {"check_phoneno", "1"},
                    {"op", "reganization"},
                    {"vcode", "7"},
                    {"md5", vq_md5_hex("7demo-slt", 9, digest)}},
                   &sent),
              0);
    const std::string code = platform.db().meta("sms_check_code");
    struct Case {
        const char* what;
        const char* user;
        const char* zone;
        std::string code;
        int result;
    } const cases[] = {
        {"another school", "1003", "502", code, 10301},
        {"a member of another school", "1010", "501", code, 10301},
        {"a wrong code", "1003", "501", "0000", 10004},
        {"the right code", "1003", "501", code, 0},
        {"the code once only", "1001", "501", code, 10004},
    };
    for (const Case& c : cases) {
        vqJson reply;
        EXPECT_EQ(post("/platform/school/removeteacherfromschool",
                       {{"user_id", c.user}, {"zone_id", c.zone}, {"code", c.code}}, &reply),
                  c.result)
            << c.what;
    }
    EXPECT_EQ(platform.db().selectOne("SELECT school_id FROM users WHERE id = 1003", {}), "0");
    EXPECT_EQ(platform.db().selectOne("SELECT COUNT(*) FROM org_memberships WHERE user_id = 1003", {}), "0");
    EXPECT_EQ(platform.db().selectOne("SELECT school_id FROM users WHERE id = 1001", {}), "501");
}

// A department moves under another department of the school or the school itself, never below itself.
TEST_F(DemoOrganizationRoutesTest, ADepartmentMovesUnderAnotherButNeverBelowItself) {
    struct Case {
        const char* login;
        const char* depart;
        const char* parent;
        int result;
    } const cases[] = {
        {"teacher.wang", "12", "13", 10301}, {"teacher.li", "11", "12", 1}, {"teacher.li", "11", "11", 1},
        {"teacher.li", "12", "999", 1},      {"teacher.li", "12", "13", 0}, {"teacher.li", "12", "501", 0},
        {"teacher.li", "13", "12", 0},       {"teacher.li", "13", "1", 0},
    };
    for (const Case& c : cases) {
        signIn(c.login, "teach123");
        vqJson reply;
        EXPECT_EQ(post("/platform/school/setdepartparent",
                       {{"school_id", "501"}, {"depart_id", c.depart}, {"parent_id", c.parent}, {"branch", "1"}},
                       &reply),
                  c.result)
            << c.login << " " << c.depart << " under " << c.parent;
    }
    EXPECT_EQ(platform.db().selectOne("SELECT parent_id FROM org_departments WHERE id = 12", {}), "0");
    EXPECT_EQ(platform.db().selectOne("SELECT parent_id FROM org_departments WHERE id = 11", {}), "0");
}

TEST_F(DemoOrganizationRoutesTest, AnAdministratorCreatesADepartmentWithItsMembersAndAdministrator) {
    signIn("teacher.wang", "teach123");
    vqJson refused;
    EXPECT_EQ(post("/platform/school/adddepart", {{"school_id", "501"}, {"parent_id", "11"}, {"depart_name", "X"}},
                   &refused),
              10301)
        << "staff who do not administer the school";

    signIn("teacher.li", "teach123");
    struct Case {
        const char* parent;
        std::string name;
    } const bad[] = {
        {"11", ""}, {"11", std::string(61, 'a')}, {"11", "tab\there"}, {"999999", "Exams"}, {"x", "Exams"},
    };
    for (const Case& c : bad) {
        SCOPED_TRACE(c.name);
        vqJson reply;
        EXPECT_EQ(post("/platform/school/adddepart", {{"school_id", "501"}, {"parent_id", c.parent},
                                                      {"depart_name", c.name}},
                       &reply),
                  1);
    }
    vqJson created;
    ASSERT_EQ(post("/platform/school/adddepart",
                   {{"school_id", "501"}, {"parent_id", "11"}, {"depart_name", "Exams'); DROP TABLE users;--"}},
                   &created),
              0);
    const int departId = created.getChildInt("data", "departid", 0);
    EXPECT_GT(departId, 501) << "never the id the tree gives the school";
    EXPECT_EQ(nameIn(created, departId), "Exams'); DROP TABLE users;--");

    const std::string depart = std::to_string(departId);
    vqJson members;
    EXPECT_EQ(post("/platform/school/adddepartmember",
                   {{"school_id", "501"}, {"depart_id", depart}, {"user_ids", "[1009]"}}, &members),
              1)
        << "another school's teacher";
    EXPECT_EQ(post("/platform/school/adddepartmember",
                   {{"school_id", "501"}, {"depart_id", depart}, {"user_ids", "[1001,1003]"}}, &members),
              0);
    vqJson admin;
    EXPECT_EQ(get("/platform/school/setdepartadmin?school_id=501&depart_id=" + depart + "&adminid=1002", &admin), 1)
        << "the administrator is one of the members";
    EXPECT_EQ(get("/platform/school/setdepartadmin?school_id=501&depart_id=" + depart + "&adminid=1003", &admin), 0);
    EXPECT_FALSE(nameIn(admin, departId).empty()) << "the new definition comes back";
    vqJson list;
    ASSERT_EQ(get("/platform/school/getdepartmemberlist?school_id=501&depart_id=" + depart + "&start=0&count=0",
                  &list),
              0);
    std::vector<vqJsonNode*>* rows = list.getObject("data", false)->getArray("memberlist");
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_TRUE((*rows)[1]->getObject()->getBool("is_admin", false));
}

TEST_F(DemoOrganizationRoutesTest, AnAdministratorAddsRenamesAndDeletesTheSchoolsJobTitles) {
    signIn("teacher.wang", "teach123");
    vqJson refused;
    EXPECT_EQ(post("/platform/school/addtitle", {{"school_id", "501"}, {"title_name", "Coach"}}, &refused), 10301);

    signIn("teacher.li", "teach123");
    for (const std::string& bad : {std::string(), std::string(61, 't'), std::string("a\nb")}) {
        vqJson reply;
        EXPECT_EQ(post("/platform/school/addtitle", {{"school_id", "501"}, {"title_name", bad}}, &reply), 1) << bad;
    }
    vqJson added;
    ASSERT_EQ(post("/platform/school/addtitle", {{"school_id", "501"}, {"title_name", "Coach\"'"}}, &added), 0);
    const std::string id =
        platform.db().selectOne("SELECT id FROM org_titles WHERE name = ? AND school_id = 501", {"Coach\"'"});
    ASSERT_FALSE(id.empty());
    EXPECT_NE(std::string(added.getChildString("data", "organ_define", "")).find("Coach"), std::string::npos);

    vqJson renamed;
    EXPECT_EQ(post("/platform/school/settitlename", {{"school_id", "501"}, {"title_id", id}, {"title_name", "Trainer"}},
                   &renamed),
              0);
    EXPECT_EQ(platform.db().selectOne("SELECT name FROM org_titles WHERE id = ?", {id}), "Trainer");
    vqJson member;
    ASSERT_EQ(post("/platform/school/setmembertitle", {{"school_id", "501"}, {"user_id", "1003"}, {"title_id", id}},
                   &member),
              0);
    vqJson deleted;
    EXPECT_EQ(post("/platform/school/deltitle", {{"school_id", "501"}, {"title_id", id}}, &deleted), 0);
    EXPECT_TRUE(platform.db().selectOne("SELECT 1 FROM org_titles WHERE id = ?", {id}).empty());
    EXPECT_EQ(platform.db().selectOne("SELECT title FROM org_members WHERE user_id = 1003", {}), "0")
        << "nobody holds a title that is gone";
    vqJson gone;
    EXPECT_EQ(post("/platform/school/deltitle", {{"school_id", "501"}, {"title_id", id}}, &gone), 10301);
}

}  // namespace
