/*
 * Runs chat-group and search requests against a demo server as signed-in teachers, mostly from
 * tables of requests with their expected result codes. The session cookie is kept in the fixture
 * and sent with each request, so signing in again changes who is asking. What a series of group
 * changes leaves behind is then read from the database. The search test looks at the raw reply
 * text too, because it must also prove that certain words are absent.
 */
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
    // Overwrites the session with the name and value of the new cookie, so a test can change users
    // halfway through.
    void signIn(const std::string& loginName, const std::string& password) {
        httplib::Params form = {{"uid", loginName}, {"pwd", demo::DemoPasswords::AsSent(password)}};
        auto login = client().Post("/user/sso", form);
        ASSERT_TRUE(login);
        const std::string cookie = login->get_header_value("Set-Cookie");
        session = {{"Cookie", cookie.substr(0, cookie.find(';'))}};
    }
    // The reply's "result"; -1 when the body is not JSON.
    int call(const char* method, const std::string& path, const httplib::Params& form = {}) {
        // Any method other than "GET" is sent as a POST, and the form is used only then; a GET
        // carries its parameters in the path.
        auto answer =
            std::string(method) == "GET" ? client().Get(path, session) : client().Post(path, session, form);
        vqJson reply;
        return answer && reply.parse(answer->body.c_str()) ? reply.getInt("result", -1) : -1;
    }
    // A query without a row gives "(none)", which keeps a missing row apart from an empty column.
    std::string db(const char* sql) { return platform.db().selectOne(sql, {}, "(none)"); }

    vqtest::DemoPlatform platform;
    httplib::Headers session;
};

// A colleague outside the reading club may look at it but neither change it nor join it without the
// password nor add others; inside it, a member renames it but only a manager sets its password.
TEST_F(DemoChatGroupRoutesTest, OnlyMembersChangeAGroupAndOnlyManagersItsPassword) {
    signIn("teacher.li", "teach123");
    // The rows run in order and build on one another. Giving the right password makes teacher.li a
    // member, so the rename that gave 10301 before gives 0 after it, while setting the password
    // stays refused. Leaving works once; the second time there is no membership left to end and
    // the code is 10301. Moving a row changes what the later ones should expect.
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
    // "Ours" is the rename sent as a member; "Mine" here would mean that the refused one had been
    // stored.
    EXPECT_EQ(db("SELECT name FROM chat_groups WHERE id = 660001"), "Ours");
    EXPECT_EQ(db("SELECT password FROM chat_groups WHERE id = 660001"), "read66");
    // Counts over all groups, so it covers the membership just ended as well as the join refused
    // earlier.
    EXPECT_EQ(db("SELECT COUNT(*) FROM chat_group_members WHERE user_id = 1002"), "0");

    signIn("teacher.zhao", "teach123");
    // The code is 1 and not 10301: this user may set the password, but "short" has only five
    // characters.
    EXPECT_EQ(
        call("POST", "/rest/chat/setcode.ashx", {{"mode_open", "8"}, {"ps", "short"}, {"zone_id", "660001"}}),
        1)
        << "a password of fewer than six characters";
    EXPECT_EQ(call("POST", "/rest/chat/setcode.ashx", {{"mode_open", "4"}, {"zone_id", "660001"}}), 0);
    // Mode 4 was sent without a password and clears the old one, hence nothing after the colon.
    EXPECT_EQ(db("SELECT mode_open || ':' || password FROM chat_groups WHERE id = 660001"), "4:");
}

}  // namespace

namespace {

// The platform search: groups by name or number and users by name, account or id, bounded, with nothing of
// a group's password or a user's account in the answer.
TEST_F(DemoChatGroupRoutesTest, TheSearchFindsGroupsAndUsersAndRefusesUnboundedAsks) {
    signIn("teacher.li", "teach123");
    // For an accepted search, found must occur in the reply body and absent must not; an empty
    // text switches that check off. The %25 in one path reaches the server as a single percent
    // sign, which SQL LIKE would match with anything, so an empty result shows that it is taken
    // literally. The last path carries 65 letters, one byte over the limit.
    struct Case {
        const char* what;
        std::string path;
        int result;
        const char* found;
        const char* absent;
    } const cases[] = {
        {"a group by a word of its name", "/rest/chat/findz.ashx?top=30&args=club", 0, "\"zone_id\":660001",
         "read66"},
        {"a group by its number", "/rest/chat/findz.ashx?top=30&args=660002", 0, "Maths helpers", "password"},
        {"a wildcard matches only itself", "/rest/chat/findz.ashx?top=30&args=%25", 0, "\"data\":[]",
         "660001"},
        {"no text", "/rest/chat/findz.ashx?top=30&args=", 1, "", ""},
        {"too many groups", "/rest/chat/findz.ashx?top=5000&args=club", 1, "", ""},
        {"a user by name", "/rest/relation/search.ashx?page=1&page_size=30&arg=Wang", 0, "\"user_id\":1001",
         "teacher.wang"},
        {"a user by account", "/rest/relation/search.ashx?page=1&page_size=30&arg=teacher.zhao", 0,
         "\"total\":1", "password"},
        {"a page beyond the users", "/rest/relation/search.ashx?page=9&page_size=30&arg=Wang", 0,
         "\"data\":[]", "1001"},
        {"a page size out of range", "/rest/relation/search.ashx?page=1&page_size=0&arg=Wang", 1, "", ""},
        {"a text longer than 64 bytes",
         "/rest/relation/search.ashx?page=1&page_size=30&arg=" + std::string(65, 'a'), 1, "", ""},
    };
    for (const Case& c : cases) {
        // Sent without the call helper, which would return the code and drop the body that the
        // checks below search.
        auto answer = client().Get(c.path, session);
        ASSERT_TRUE(answer) << c.what;
        vqJson reply;
        ASSERT_TRUE(reply.parse(answer->body.c_str())) << c.what;
        EXPECT_EQ(reply.getInt("result", -1), c.result) << c.what;
        if (*c.found) {
            EXPECT_NE(answer->body.find(c.found), std::string::npos) << c.what << ": " << answer->body;
        }
        // An empty text is found at position 0 of any string, so without this condition the
        // refused cases, which have nothing to look for, would fail.
        if (*c.absent) {
            EXPECT_EQ(answer->body.find(c.absent), std::string::npos) << c.what << ": " << answer->body;
        }
    }
    // Drops the cookie and repeats the search that succeeded in the first row, so only the missing
    // sign-in can explain the refusal.
    session.clear();
    EXPECT_NE(call("GET", "/rest/chat/findz.ashx?top=30&args=club"), 0) << "a signed-out search";
}

}  // namespace
