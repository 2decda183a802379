/*
 * Starts a demo platform for each test and drives its server from outside, through httplib for
 * ordinary requests and through raw sockets where a request has to stay unfinished. The port comes
 * from the platform's base URL, which the tests also expect to find in the settings written for a
 * client. Some tests build further servers on the same database to check start and stop by
 * themselves. The last two work on files in a temporary home, with the running server supplying
 * the address.
 */
#include "base/vqJson.h"
#include "testing/DemoPlatform.h"
#include "testing/RawHttpClient.h"
#include "testing/TempHome.h"
#include "tools/demo-server/DemoClientHome.h"
#include "tools/demo-server/DemoPasswords.h"
#include "tools/demo-server/DemoServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <httplib.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

namespace {

// Empty text fails, because all_of alone would be true for it and a missing port or token would
// pass. The function pointer takes C classifiers such as isdigit, which return any non-zero int
// for a match, hence the comparison with 0.
bool allOf(const std::string& text, int (*kind)(int)) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [kind](char c) { return kind(c) != 0; });
}

// GoogleTest constructs a new fixture for every test, so each one has its own platform and
// database.
class DemoServerTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test goes on to parse the
    // port of a server that did not start.
    void SetUp() override { ASSERT_TRUE(platform.started()); }
    httplib::Client client() {
        return httplib::Client("127.0.0.1", std::stoi(platform.baseUrl().substr(17)));
    }

    vqtest::DemoPlatform platform;
};

TEST_F(DemoServerTest, ListensOnLoopbackOnlyAndNamesItsAddress) {
    const std::string prefix = "http://127.0.0.1:";
    EXPECT_EQ(platform.baseUrl().rfind(prefix, 0), 0u);
    EXPECT_TRUE(allOf(platform.baseUrl().substr(prefix.size()), isdigit)) << platform.baseUrl();
    // The wildcard addresses and a LAN address must each make start() return false with a reason,
    // rather than fall back to loopback silently.
    for (const char* host : {"0.0.0.0", "192.168.1.2", "::"}) {
        demo::DemoServer::Options options;
        options.host = host;
        demo::DemoServer server(platform.db(), options);
        std::string error;
        EXPECT_FALSE(server.start(&error)) << host;
        EXPECT_NE(error.find("127.0.0.1 only"), std::string::npos) << error;
    }
}

// A stop right after the start ends the listener (it once waited for ever on a loop that had not begun).
TEST_F(DemoServerTest, StopsRightAfterStarting) {
    // Whether stop() overtakes the listener's loop depends on thread timing, so one round could
    // pass by luck; twenty make a hang much likelier to show.
    for (int round = 0; round < 20; ++round) {
        demo::DemoServer server(platform.db(), {});
        std::string error;
        ASSERT_TRUE(server.start(&error)) << error;
        server.stop();
    }
}

// The login over HTTP sets the session cookie; a later request carrying it is served as that user.
TEST_F(DemoServerTest, LoginCookieOpensTheSessionRoutes) {
    httplib::Client http = client();
    // The form carries the password in the form the client sends, since the stored hash matches
    // that and not the typed text.
    httplib::Params form = {{"uid", "pupil01"}, {"pwd", demo::DemoPasswords::AsSent("pupil123")}};
    auto login = http.Post("/user/sso", form);
    ASSERT_TRUE(login);
    const std::string cookie = login->get_header_value("Set-Cookie");
    // "sc1=" is 4 characters, the token 64 and "; Path=/; HttpOnly" 18, so the attributes begin at
    // offset 68. The size is asserted first because the substr calls below rely on it.
    ASSERT_EQ(cookie.size(), 4 + 64 + 18u) << cookie;
    EXPECT_EQ(cookie.substr(0, 4), "sc1=");
    EXPECT_TRUE(allOf(cookie.substr(4, 64), isxdigit)) << cookie;
    EXPECT_EQ(cookie.substr(68), "; Path=/; HttpOnly");
    // A request's Cookie header takes the name and value alone, so everything from the first
    // semicolon is cut off.
    auto assets = http.Get("/rest/asset/userasset.ashx", {{"Cookie", cookie.substr(0, cookie.find(';'))}});
    ASSERT_TRUE(assets);
    // The body is compared as exact text, so member order counts too. In each row amount is
    // in_amount less out_amount, as in 150 - 30 = 120.
    EXPECT_EQ(assets->body,
              R"({"result":0,"data":[{"currecy_id":1,"amount":120,"in_amount":150,"out_amount":30},)"
              R"({"currecy_id":2,"amount":8,"in_amount":8,"out_amount":0},)"
              R"({"currecy_id":3,"amount":120,"in_amount":120,"out_amount":0}]})");
}

TEST_F(DemoServerTest, ServesSeededFilesWholeAndByRange) {
    // Both ends of a byte range are inclusive: 0-6 is the seven bytes of "Welcome", -7 the last
    // seven, and 11- starts at "the Quillan". An offset of 5000 lies past the end of this short
    // text, which gives 416.
    const std::string whole =
        "Welcome to the Quillan demo school. This file is served by id, with byte ranges.";
    struct Case {
        const char* range;  // "" for none
        int status;
        std::string body;
    } const cases[] = {
        {"", 200, whole},
        {"bytes=0-6", 206, "Welcome"},
        {"bytes=-7", 206, "ranges."},
        {"bytes=11-", 206, whole.substr(11)},
        {"bytes=5000-", 416, ""},
    };
    httplib::Client http = client();
    for (const Case& c : cases) {
        httplib::Headers headers;
        // An empty string means the request has no Range header at all, which is what asks for the
        // whole file with 200.
        if (*c.range)
            headers.emplace("Range", c.range);
        auto reply = http.Get("/rest/dl/welcome", headers);
        ASSERT_TRUE(reply) << c.range;
        EXPECT_EQ(reply->status, c.status) << c.range;
        // The body of a 416 is left open; its status is all that is fixed.
        if (c.status != 416) {
            EXPECT_EQ(reply->body, c.body) << c.range;
        }
    }
}

// A path whose encoded NUL would cut it short is refused, not served as the shorter path.
TEST_F(DemoServerTest, APathWithAnEncodedNulIsRefusedNotCut) {
    // The second case shows that the refusal concerns the path: the same encoded NUL in the query
    // leaves the request valid.
    const struct {
        const char* path;
        int status;
    } cases[] = {
        {"/rest/dl/welcome", 200},
        {"/rest/dl/welcome?x=%00", 200},
        {"/rest/dl/welcome%00.png", 400},
        {"/rest/dl/welcome%00", 400},
    };
    httplib::Client http = client();
    for (const auto& c : cases) {
        auto reply = http.Get(c.path);
        ASSERT_TRUE(reply) << c.path;
        EXPECT_EQ(reply->status, c.status) << c.path;
    }
}

// One byte over kMaxBody is the shortest body that has to be refused.
TEST_F(DemoServerTest, BodiesOverTheCapAreRefused) {
    auto reply =
        client().Post("/action/client", std::string(demo::DemoRouter::kMaxBody + 1, ' '), "application/json");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 413);
}

// Form bodies reach the routes up to what a route takes (a notice's 200,000 bytes), past the 8 KB that the
// listener once refused with 413; the route here answers the router's not-signed-in reply.
TEST_F(DemoServerTest, FormBodiesReachTheRoutesUpToTheirOwnLimit) {
    for (size_t bytes : {size_t{8200}, size_t{200000}}) {
        // "text=" takes 5 bytes, so the whole body is exactly the stated size; 8200 is just above
        // 8 KB, which is 8192.
        auto reply = client().Post("/action/client", "text=" + std::string(bytes - 5, 'a'),
                                   "application/x-www-form-urlencoded");
        ASSERT_TRUE(reply) << bytes;
        // The not-signed-in answer travels in the body under status 200, so it proves that the
        // route was reached and the listener did not refuse the form.
        EXPECT_EQ(reply->status, 200) << bytes;
        EXPECT_NE(reply->body.find("You are not signed in"), std::string::npos) << bytes;
    }
}

// Clients that hold their request heads open, idle kept-alive connections and a flood of header lines keep
// no normal request waiting.
TEST_F(DemoServerTest, SlowIdleAndFloodingClientsKeepNoRequestWaiting) {
    const int port = std::stoi(platform.baseUrl().substr(17));
    // Owning the clients here keeps their sockets open until the test ends, so the last request
    // competes with all 240 of them.
    std::vector<std::unique_ptr<vqtest::RawHttpClient>> held;
    for (int i = 0; i < 40; ++i) {
        held.push_back(std::make_unique<vqtest::RawHttpClient>(port));
        // The blank line that ends a request head is left out, so the server is still waiting for
        // the rest.
        held.back()->send("GET /rest/dl/welcome HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Line: 1\r\n");
    }
    for (int i = 0; i < 200; ++i) {
        held.push_back(std::make_unique<vqtest::RawHttpClient>(port));
        held.back()->send(vqtest::PlainGet("/rest/dl/welcome"));
        // Reading each reply proves that the connection was served before it is left idle, and
        // that the ones already held did not block it.
        ASSERT_EQ(held.back()->receive().status, 200) << i;
    }
    vqtest::RawHttpClient flooding(port);
    flooding.send("GET /rest/dl/welcome HTTP/1.1\r\nHost: 127.0.0.1\r\n");
    const std::string line = "X-Filler: " + std::string(8192, 'v') + "\r\n";
    // Each line is 8204 bytes, so the loop could send about 328 MB. It ends sooner once a reply is
    // waiting or a send fails, as happens when the server gives up on the head.
    for (int i = 0; i < 40000 && !flooding.readable(0) && flooding.send(line); ++i) {
    }
    EXPECT_EQ(flooding.receive().status, 431);
    auto reply = client().Get("/rest/dl/welcome");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
}

// The client's settings point every HTTP entry at the server; members written before stay.
TEST_F(DemoServerTest, ClientHomeKeepsTheDocumentAndPointsItsEntriesHere) {
    vqtest::TempHome home;
    // ApiServer starts with another address to show that it is replaced, while Other and
    // LoginUserInfo stand for members that must survive.
    home.writeFile("quillan/vqtest/share/ShareSettings.json",
                   R"({"setting":{"ApiServer":"api.example","Other":"kept"},"LoginUserInfo":{"uid":7}})");
    std::string error;
    ASSERT_TRUE(
        demo::DemoClientHome::Write(home.dataRoot(), {"vqtest"}, platform.baseUrl(), platform.db(), &error))
        << error;
    vqJson settings;
    ASSERT_TRUE(settings.parse(home.readFile("quillan/vqtest/share/ShareSettings.json").c_str()));
    for (const char* entry : {"LoginServer", "3tpLoginServer", "ApiServer", "FileServer", "ImageServer"})
        EXPECT_EQ(settings.getChildString("setting", entry, ""), platform.baseUrl()) << entry;
    EXPECT_STREQ(settings.getChildString("setting", "KVSign", ""), "demo-kv-sign");
    EXPECT_STREQ(settings.getChildString("setting", "Other", ""), "kept");
    EXPECT_EQ(settings.getChildInt("LoginUserInfo", "uid", 0), 7);
    struct stat info {};
    ASSERT_EQ(::stat((home.dataRoot() / "vqtest/share/ShareSettings.json").c_str(), &info), 0);
    // The mask drops the file type bits from st_mode, leaving the permissions: read and write for
    // the owner, nothing for others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(home.readFile("quillan/vqtest/share/vqapisvr_cli.json"),
              R"({"settings":[{"key":"11_svr_api","value":")" + platform.baseUrl() + R"("}]})");
}

// A server table the client saved names the server that gave it: one of an earlier demo server goes, this
// server's own stays.
TEST_F(DemoServerTest, ClientHomeDropsASavedServerTableOfAnotherAddress) {
    vqtest::TempHome home;
    const std::string table = "quillan/vqtest/share/vqapisvr.json";
    const std::string ours = R"({"settings":[{"key":"11_svr_api","value":")" + platform.baseUrl() + R"("}]})";
    // The third address is this server's with a 0 appended, so port 8080 would become 80800. It
    // begins with our address, so a comparison by prefix would wrongly keep the table.
    struct Case {
        std::string saved;
        bool kept;
    } cases[] = {
        {ours, true},
        {R"({"settings":[{"key":"11_svr_api","value":"http://127.0.0.1:1"}]})", false},
        {R"({"settings":[{"key":"11_svr_api","value":")" + platform.baseUrl() + R"(0"}]})", false},
    };
    for (const Case& c : cases) {
        // The table is written anew for every case, because the call under test may have removed
        // the previous one.
        home.writeFile(table, c.saved);
        std::string error;
        ASSERT_TRUE(
            demo::DemoClientHome::Write(home.dataRoot(), {"vqtest"}, platform.baseUrl(), platform.db(), &error))
            << error;
        EXPECT_EQ(std::filesystem::exists(home.dataRoot() / "vqtest/share/vqapisvr.json"), c.kept) << c.saved;
    }
}

}  // namespace
