#include "base/vqDigest.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "testing/DemoPlatform.h"
#include "tools/demo-server/DemoPasswords.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <string>
#include <vector>

namespace {

// A school's custom groups over HTTP: teacher.li administers school 501, teacher.wang teaches there and
// belongs to group 7001, teacher.zhao teaches there too, pupil01 is a pupil.
class DemoCustomGroupRoutesTest : public ::testing::Test {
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
    int post(const std::string& path, const httplib::Params& form, vqJson* reply) {
        auto answer = client().Post(path, session, form);
        return answer && reply->parse(answer->body.c_str()) ? reply->getInt("result", -1) : -1;
    }
    // The groups the list names as "name:members".
    std::vector<std::string> groups() {
        vqJson reply;
        EXPECT_EQ(0, post("/platform/institutiongroup/getgrouplist", {{"inst_id", "501"}, {"inst_type", "0"}},
                          &reply));
        std::vector<std::string> out;
        std::vector<vqJsonNode*>* list = reply.getObject("data", false)
                                             ? reply.getObject("data", false)->getArray("group_infos")
                                             : nullptr;
        for (vqJsonNode* node : list ? *list : std::vector<vqJsonNode*>{}) {
            vqJson* group = node->getObject();
            out.push_back(std::string(group->getString("name", "")) + ":" +
                          std::to_string(group->getInt("member_num", -1)));
        }
        return out;
    }

    vqtest::DemoPlatform platform;
    httplib::Headers session;
};

TEST_F(DemoCustomGroupRoutesTest, OnlyTheSchoolsAdministratorsListMakeAndFillItsGroups) {
    struct Case {
        const char* name;
        const char* login;
        const char* password;
        std::string path;
        httplib::Params form;
        int result;
    } const cases[] = {
        {"an administrator lists",
         "teacher.li",
         "teach123",
         "/platform/institutiongroup/getgrouplist",
         {{"inst_id", "501"}, {"inst_type", "0"}},
         0},
        {"a teacher lists",
         "teacher.wang",
         "teach123",
         "/platform/institutiongroup/getgrouplist",
         {{"inst_id", "501"}, {"inst_type", "0"}},
         10301},
        {"another school",
         "teacher.li",
         "teach123",
         "/platform/institutiongroup/getgrouplist",
         {{"inst_id", "502"}, {"inst_type", "0"}},
         10301},
        {"a pupil creates",
         "pupil01",
         "pupil123",
         "/platform/institutiongroup/createinstgroup",
         {{"inst_id", "501"}, {"inst_type", "0"}, {"owner", "2001"}, {"name", "Mine"}},
         10301},
        {"a blank name",
         "teacher.li",
         "teach123",
         "/platform/institutiongroup/createinstgroup",
         {{"inst_id", "501"}, {"inst_type", "0"}, {"owner", "1002"}, {"name", " \t "}},
         1},
        {"a pupil as owner",
         "teacher.li",
         "teach123",
         "/platform/institutiongroup/createinstgroup",
         {{"inst_id", "501"}, {"inst_type", "0"}, {"owner", "2001"}, {"name", "Club"}},
         1},
        {"a teacher fills a group",
         "teacher.wang",
         "teach123",
         "/platform/institutiongroup/importgroupmembers",
         {{"inst_id", "501"},
          {"inst_type", "0"},
          {"group_id", "7001"},
          {"login_names", R"(["teacher.zhao"])"}},
         10301},
        {"a group of no school of his",
         "teacher.li",
         "teach123",
         "/platform/institutiongroup/importgroupmembers",
         {{"inst_id", "501"},
          {"inst_type", "0"},
          {"group_id", "880"},
          {"login_names", R"(["teacher.zhao"])"}},
         10301},
        {"names that are no list",
         "teacher.li",
         "teach123",
         "/platform/institutiongroup/importgroupmembers",
         {{"inst_id", "501"}, {"inst_type", "0"}, {"group_id", "7001"}, {"login_names", "teacher.zhao"}},
         1},
        {"a group's member lists it",
         "teacher.wang",
         "teach123",
         "/platform/institutiongroup/getgroupmemberlist",
         {{"group_id", "7001"}},
         0},
        {"a stranger lists its members",
         "teacher.zhao",
         "teach123",
         "/platform/institutiongroup/getgroupmemberlist",
         {{"group_id", "7002"}},
         10301},
    };
    for (const Case& c : cases) {
        signIn(c.login, c.password);
        vqJson reply;
        EXPECT_EQ(c.result, post(c.path, c.form, &reply)) << c.name;
    }
}

TEST_F(DemoCustomGroupRoutesTest, AGroupIsMadeWithItsOwnerAndFilledByLoginName) {
    signIn("teacher.li", "teach123");
    vqJson made;
    ASSERT_EQ(0, post("/platform/institutiongroup/createinstgroup",
                      {{"inst_id", "501"}, {"inst_type", "0"}, {"owner", "1002"}, {"name", " O'Neil \"x\" "}},
                      &made));
    vqJson* info = made.getObjectPath("data", "group_info", false);
    ASSERT_NE(nullptr, info);
    EXPECT_EQ(" O'Neil \"x\" ", std::string(info->getString("name", "")));
    EXPECT_EQ(1, info->getInt("member_num", 0));
    const std::string id = std::to_string(info->getInt("group_id", 0));

    vqJson imported;
    ASSERT_EQ(0, post("/platform/institutiongroup/importgroupmembers",
                      {{"inst_id", "501"},
                       {"inst_type", "0"},
                       {"group_id", id},
                       {"login_names", R"(["teacher.zhao","pupil01","nobody' OR 1=1 --","teacher.li",7])"}},
                      &imported));
    std::vector<std::string> results;
    std::vector<vqJsonNode*>* rows = imported.getObject("data", false)->getArray("results");
    ASSERT_NE(nullptr, rows);
    for (vqJsonNode* node : *rows) {
        vqJson* row = node->getObject();
        results.push_back(std::string(row->getString("phone", "")) + ":" +
                          std::to_string(row->getInt("result", -1)));
    }
    EXPECT_EQ((std::vector<std::string>{"teacher.zhao:0", "pupil01:3", "nobody' OR 1=1 --:1", "teacher.li:2",
                                        ":1"}),
              results);
    EXPECT_EQ((std::vector<std::string>{"Grade 3 teachers:3", "Reading and writing club of the school:2",
                                        "Planning:0", " O'Neil \"x\" :2"}),
              groups());
}

TEST_F(DemoCustomGroupRoutesTest, AGroupIsRenamedEmptiedAndDismissedOnlyWithTheCodeSentForIt) {
    signIn("teacher.li", "teach123");
    const httplib::Params group = {{"inst_id", "501"}, {"inst_type", "0"}, {"group_id", "7001"}};
    const auto with = [&](httplib::Params form, const char* name, const std::string& value) {
        form.emplace(name, value);
        return form;
    };
    vqJson reply;
    EXPECT_EQ(1, post("/platform/institutiongroup/setgroupname", with(group, "name", " "), &reply));
    EXPECT_EQ(0, post("/platform/institutiongroup/setgroupname", with(group, "name", "Grade 3"), &reply));
    EXPECT_EQ(
        1, post("/platform/institutiongroup/delgroupmembers", with(group, "user_ids", "[1003,x]"), &reply));
    EXPECT_EQ(0,
              post("/platform/institutiongroup/delgroupmembers", with(group, "user_ids", "[1003]"), &reply));
    EXPECT_EQ("Grade 3:2", groups().front());

    EXPECT_EQ(10004, post("/platform/institutiongroup/deleteinstgroup", with(group, "code", "0000"), &reply))
        << "no code was sent";
    char digest[33];
    ASSERT_EQ(0, post("/api/sendvericode1.ashx",
                      {{"phone", "teacher.li"},
                       {"op", "dismisgroup"},
                       {"check_phoneno", "1"},
                       {"vcode", "1"},
                       {"md5", vq_md5_hex("1demo-slt", 9, digest)}},
                      &reply));
    const std::string code = platform.db().meta("sms_check_code");
    signIn("teacher.wang", "teach123");
    EXPECT_EQ(10301, post("/platform/institutiongroup/deleteinstgroup", with(group, "code", code), &reply))
        << "a member who administers nothing";
    signIn("teacher.li", "teach123");
    EXPECT_EQ(0, post("/platform/institutiongroup/deleteinstgroup", with(group, "code", code), &reply));
    EXPECT_EQ("Reading and writing club of the school:2", groups().front());
    EXPECT_EQ("", platform.db().selectOne("SELECT 1 FROM custom_group_members WHERE group_id = 7001", {}));
}

TEST_F(DemoCustomGroupRoutesTest, UserDetailsNameOnlyPeopleOfTheCallersSchoolOrGroups) {
    signIn("teacher.wang", "teach123");
    vqJson reply;
    ASSERT_EQ(0, post("/platform/userinfo/getuserinfos", {{"user_ids", "[1003,2001,999999,1002]"}}, &reply));
    std::vector<std::string> names;
    for (vqJsonNode* node : *reply.getObject("data", false)->getArray("user_infos"))
        names.push_back(node->getObject()->getString("login_name", ""));
    EXPECT_EQ((std::vector<std::string>{"teacher.zhao", "pupil01", "teacher.li"}), names);
    EXPECT_EQ(1, post("/platform/userinfo/getuserinfos", {{"user_ids", "1003"}}, &reply));
}

}  // namespace
