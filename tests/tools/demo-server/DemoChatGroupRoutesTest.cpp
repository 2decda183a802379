#include "base/vqJson.h"
#include "testing/DemoPlatform.h"
#include "tools/demo-server/DemoPasswords.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <string>

namespace {

// The chat-group routes over HTTP: who may join, change and leave a group.
class DemoChatGroupRoutesTest : public ::testing::Test {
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
    // The reply's "result"; -1 when the body is not JSON.
    int call(const char* method, const std::string& path, const httplib::Params& form = {}) {
        auto answer =
            std::string(method) == "GET" ? client().Get(path, session) : client().Post(path, session, form);
        vqJson reply;
        return answer && reply.parse(answer->body.c_str()) ? reply.getInt("result", -1) : -1;
    }
    std::string db(const char* sql) { return platform.db().selectOne(sql, {}, "(none)"); }

    vqtest::DemoPlatform platform;
    httplib::Headers session;
};

// A colleague outside the reading club may look at it but neither change it nor join it without the
// password nor add others; inside it, a member renames it but only a manager sets its password.
TEST_F(DemoChatGroupRoutesTest, OnlyMembersChangeAGroupAndOnlyManagersItsPassword) {
    signIn("teacher.li", "teach123");
    struct Case {
        const char* what;
        const char* method;
        std::string path;
        httplib::Params form;
        int result;
    } const outside[] = {
        {"the face", "GET", "/rest/zone/info.ashx?zone_id=660001", {}, 0},
        {"the members", "GET", "/rest/zone/660001/all?page=1&page_size=1000", {}, 0},
        {"a rename", "POST", "/rest/chat/rename.ashx", {{"zone_id", "660001"}, {"zone_name", "Mine"}}, 10301},
        {"a join without the password",
         "POST",
         "/rest/chat/add.ashx",
         {{"data", R"({"zone_id":660001,"user_id":[1002],"relation":[1]})"}},
         10301},
        {"adding another",
         "POST",
         "/rest/chat/add.ashx",
         {{"data", R"({"zone_id":660002,"user_id":[2001],"relation":[1]})"}},
         10301},
        {"a wrong password", "GET", "/rest/chat/validc.ashx?zone_id=660001&ps=read67", {}, 10002},
        {"the right password", "GET", "/rest/chat/validc.ashx?zone_id=660001&ps=read66", {}, 0},
        {"a rename as a member",
         "POST",
         "/rest/chat/rename.ashx",
         {{"zone_id", "660001"}, {"zone_name", "Ours"}},
         0},
        {"a password as a member",
         "POST",
         "/rest/chat/setcode.ashx",
         {{"mode_open", "4"}, {"zone_id", "660001"}},
         10301},
        {"another member's card name",
         "POST",
         "/rest/userzone/modify_cname.ashx",
         {{"zone_id", "660001"}, {"cname", "X"}, {"uid", "2002"}},
         10301},
        {"the own card name",
         "POST",
         "/rest/userzone/modify_cname.ashx",
         {{"zone_id", "660001"}, {"cname", "Li"}, {"uid", "1002"}},
         0},
        {"leaving", "GET", "/rest/chat/signout.ashx?zone_id=660001", {}, 0},
        {"leaving again", "GET", "/rest/chat/signout.ashx?zone_id=660001", {}, 10301},
    };
    for (const Case& c : outside)
        EXPECT_EQ(call(c.method, c.path, c.form), c.result) << c.what;
    EXPECT_EQ(db("SELECT name FROM chat_groups WHERE id = 660001"), "Ours");
    EXPECT_EQ(db("SELECT password FROM chat_groups WHERE id = 660001"), "read66");
    EXPECT_EQ(db("SELECT COUNT(*) FROM chat_group_members WHERE user_id = 1002"), "0");

    signIn("teacher.zhao", "teach123");
    EXPECT_EQ(
        call("POST", "/rest/chat/setcode.ashx", {{"mode_open", "8"}, {"ps", "short"}, {"zone_id", "660001"}}),
        1)
        << "a password of fewer than six characters";
    EXPECT_EQ(call("POST", "/rest/chat/setcode.ashx", {{"mode_open", "4"}, {"zone_id", "660001"}}), 0);
    EXPECT_EQ(db("SELECT mode_open || ':' || password FROM chat_groups WHERE id = 660001"), "4:");
}

}  // namespace
