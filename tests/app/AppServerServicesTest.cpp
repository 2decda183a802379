#include "app/AppDelegateBase.h"
#include "app/public/CResourceRef.h"
#include "app/public/vqApiSvr.h"
#include "app/public/vqSessionDataServices.h"
#include "app/public/CUserLoginInfo.h"
#include "app/server/vqHttpClients.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqTextTables.h"
#include "testing/EngineHarness.h"
#include "testing/FakeHttpServer.h"
#include "testing/ScopedService.h"
#include "testing/AppTestFixture.h"
#include "testing/TestAppBase.h"
#include "testing/RecordingSessionParts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <future>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

namespace {

class TestApp : public vqtest::TestAppBase {
public:
    // The login folder, which holds the log files.
    const char* GetAppNameById(int id) override { return id == 11 ? "vqtest" : nullptr; }
    time_t now = 1700000000;
    time_t Now() override { return now; }
};

// The application object started against a loopback API server, with the server settings given by each
// test and text tables that name every network-check line.
class AppServerServices : public vqtest::AppTestFixture {
protected:
    AppServerServices() {
        installTextTables(
            R"({"MsgStrings":{"msg_logindomain_showname":"login","msg_uploaddomain_showname":"upload",)"
            R"("msg_imagedomain_showname":"image","msg_filedomain_showname":"file","msg_imdomain_showname":"im",)"
            R"("msg_paydomain_showname":"pay","msg_appdomain_typeshowname":"app"}})");
    }

    // settings: the members of the "setting" section after the API server's entry.
    void launch(const std::string& settings = "", const std::string& extra = "") {
        writeSettings(R"({"setting":{"LoginServer":"127.0.0.1:1","ApiServer":")" + server.baseUrl() + "\"" +
                      settings + "}" + extra + "}");
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        app.OnPlatformReady();
        ASSERT_NE(app.GetApiSvr()->GetApiSocket(), nullptr);
    }

    vqtest::FakeHttpServer server;
    TestApp app;
};

TEST_F(AppServerServices, ServerKindsNameTheirEntries) {
    ASSERT_NO_FATAL_FAILURE(launch(
        R"(,"ImageServer":"img.test","ImageServerUpload":"imgup.test","FileServer":"file.test",)"
        R"("FileServerUpload":"fileup.test","IMFileServer":"imf.test","IMFileServerUpload":"imfup.test",)"
        R"("MainServer":"main.test","PayServer":"pay.test","AppServer":"app.test","openServer":"open.test",)"
        R"("OssServerUpload":"oss.test","reactappdownload":"react.test")"));
    struct Case {
        int kind;
        bool upload;
        const char* host;  // null: no server
    } cases[] = {
        {0, false, "http://127.0.0.1"},
        {0, true, "http://127.0.0.1"},
        {1, false, "img.test"},
        {1, true, "imgup.test"},
        {2, false, "file.test"},
        {2, true, "fileup.test"},
        {3, false, nullptr},
        {6, true, nullptr},
        {4, false, "imf.test"},
        {4, true, "imfup.test"},
        {5, true, "main.test"},
        {7, true, "pay.test"},
        {8, false, "app.test"},
        {9, false, "open.test"},
        {10, false, "oss.test"},
        {11, false, "img.test"},
        {11, true, "imgup.test"},
        {12, true, "react.test"},
        {13, false, "img.test"},
        {-1, false, "img.test"},
    };
    for (const Case& c : cases) {
        const vqHostPort* server = app.GetServerEntries().GetServer(c.kind, c.upload);
        if (!c.host) {
            EXPECT_EQ(server, nullptr) << c.kind;
            continue;
        }
        ASSERT_NE(server, nullptr) << c.kind;
        EXPECT_EQ(server->host, c.host) << c.kind << (c.upload ? " upload" : "");
    }
}

TEST_F(AppServerServices, NetworkCheckListsTheConfiguredServersThenEachAppServerOnce) {
    ASSERT_NO_FATAL_FAILURE(
        launch(R"(,"OssServerUpload":"oss.test","ImageServer":"https://img.test",)"
               R"("FileServer":"file.test","IMFileServer":"imf.test","PayServer":"pay.test")"));
    auto table = std::make_unique<vqJson>();
    ASSERT_TRUE(table->parse(
        R"({"settings":[{"key":"11_svr_api","value":"https://api.test"},{"key":"23_svr_api","value":"http://oa.test"},)"
        R"({"key":"24_svr_api","value":"http://OA.TEST"},{"key":"25_svr_api","value":"http://file.test"}]})"));
    ASSERT_TRUE(app.GetApiSvr()->ApplyServerTable(table.get()));

    std::vector<vqNetCheckDomain> list;
    app.BuildNetCheckDomains(&list);
    struct Line {
        std::string url;
        std::string name;
        int kind;
    } const expected[] = {
        {"https://127.0.0.1", "login", 2}, {"http://oss.test", "upload", 4}, {"https://img.test", "image", 6},
        {"http://file.test", "file", 5},   {"http://imf.test", "im", 7},     {"http://pay.test", "pay", 3},
        {"https://api.test", "app", 1},    {"http://oa.test", "app", 1},
    };
    ASSERT_EQ(list.size(), std::size(expected));
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].url, expected[i].url) << i;
        EXPECT_EQ(list[i].name, expected[i].name) << i;
        EXPECT_EQ(list[i].kind, expected[i].kind) << i;
    }

    std::string dump;
    app.DumpServerTable(&dump);
    EXPECT_NE(
        dump.find("App svr Item count=4\r\nappid=11\t\tserver:[https://api.test]\t\tIP=[]\t\tport=[80]\r\n"),
        std::string::npos)
        << dump;
}

TEST_F(AppServerServices, PageActivityIsUploadedOnceDueAndTheDocumentEmptied) {
    harness.home().writeFile(
        "quillan/vqtest/share/ShareAnalysis.json",
        R"({"42":{"23":{"7":{"desc":"Reading","times":[5,9]}}},"0":{"23":{"8":{"desc":"x","times":[1]}}}})");
    server.on("POST", "/pageactive/savpactive", vqtest::CannedReply{});
    ASSERT_NO_FATAL_FAILURE(launch());

    app.GetClientReports().UploadPageActivity();
    app.now += 10;
    app.GetClientReports().UploadPageActivity();
    app.now += 1;  // more than ten seconds after the first tick
    app.GetClientReports().UploadPageActivity();
    ASSERT_TRUE(server.waitForRequests(1));
    app.now += 1;
    app.GetClientReports().UploadPageActivity();

    auto sent = std::make_unique<vqJson>();
    ASSERT_TRUE(sent->parse(server.requests().at(0).formValue("palog").c_str()));
    std::string text;
    ASSERT_TRUE(sent->toString(&text));
    EXPECT_EQ(text, R"([{"app_id":23,"user_id":42,"page_id":7,"page_comment":"Reading","duration":[5,9]}])");
    EXPECT_EQ(app.GetClientReports().GetShareAnalysis()->getNodeAt(0), nullptr)
        << "the document is emptied once sent";
    std::string saved = harness.home().readFile("quillan/vqtest/share/ShareAnalysis.json");
    EXPECT_EQ(saved.find("Reading"), std::string::npos) << "and saved so: " << saved;

    vqJson data;
    data.setInt("score", 3);
    server.on("POST", "/action/client", vqtest::CannedReply{});
    EXPECT_FALSE(app.GetClientReports().ReportClientAction("", &data));
    ASSERT_TRUE(app.GetClientReports().ReportClientAction("open_book", &data));
    ASSERT_TRUE(server.waitForRequests(2));
    EXPECT_EQ(server.requests().at(1).body, R"({"action":"open_book","data":{"score":3}})");
    EXPECT_EQ(server.requests().size(), 2u) << "one upload per interval, none for an empty action";
}

// The session's parts, told when a refreshed table is in force.
TEST_F(AppServerServices, RefreshedTableRefreshesTheAppOptionsAndCommentConfig) {
    vqtest::CannedReply reply;
    reply.contentType = "application/json";
    reply.body = R"({"result":0,"version":2,"settings":[]})";
    server.on("GET", "/rest/common/app_setting.ashx", reply);
    ASSERT_NO_FATAL_FAILURE(launch());
    vqtest::RecordingSessionParts parts;
    vqtest::ScopedService<vqSessionDataServices> partsRegistered(parts);
    ASSERT_TRUE(app.GetApiSvr()->RequestServerTable());
    bool refreshed = harness.stepUntil([&] { return app.GetApiSvr()->GetVersion() == 2; });
    ASSERT_TRUE(refreshed);
    EXPECT_EQ(parts.calls, (std::vector<std::string>{"options", "cached comments"}));
}

class Requester : public cocos2d::CCObject {
public:
    void OnReply(int status, vqHttpResponse*, void*) { statuses.push_back(status); }
    std::vector<int> statuses;
};

// The shared clients carry the login cookie: a server entry without a scheme is spoken to over TLS, so
// the plain loopback server never sees the request; only an entry naming http reaches it in the clear. A
// name in the DNS cache is dialled at its cached address and still sent as the host.
TEST_F(AppServerServices, ClientsReachTheirEntryOverHttpsUnlessNamedHttpAndDialCachedAddresses) {
    server.on("GET", "/probe.ashx", vqtest::CannedReply{});
    ASSERT_NO_FATAL_FAILURE(launch());
    auto dnsList = std::make_unique<vqJson>();
    ASSERT_TRUE(dnsList->parse(R"({"*.quillan.test":"127.0.0.1"})"));
    app.GetApiSvr()->LoadDnsCache(dnsList.get());
    struct Case {
        std::string host;
        const char* hostHeader;  // null: the plain server sees nothing
    } cases[] = {
        {"127.0.0.1", nullptr},
        {"http://127.0.0.1", "127.0.0.1"},
        {"http://api.quillan.test", "api.quillan.test"},
    };
    for (const Case& c : cases) {
        vqHostPort entry;
        entry.host = c.host;
        entry.port = server.port();
        CVQHttpClient* client = app.GetHttpClientFactory().CreateHttpClient(entry, 1);
        ASSERT_NE(client, nullptr);
        client->retain();
        Requester requester;
        size_t seen = server.requests().size();
        ASSERT_TRUE(
            client->Request("/probe.ashx", &requester, httpresponse_selector(Requester::OnReply), nullptr));
        ASSERT_TRUE(harness.stepUntil([&] { return !requester.statuses.empty(); })) << c.host;
        EXPECT_TRUE(vqHttpClients::ReleaseHttpClient(client));
        if (!c.hostHeader) {
            EXPECT_NE(requester.statuses[0], 200) << c.host;
            EXPECT_EQ(server.requests().size(), seen) << c.host;
            continue;
        }
        EXPECT_EQ(requester.statuses[0], 200) << c.host;
        ASSERT_EQ(server.requests().size(), seen + 1) << c.host;
        EXPECT_EQ(server.requests().back().header("Host").rfind(c.hostHeader, 0), 0u) << c.host;
    }
}

class KeyValueCaller : public cocos2d::CCObject {
public:
    void OnAnswer(int result, void*, const char*) { results.push_back(result); }
    std::vector<int> results;
};

TEST_F(AppServerServices, LobbyLogoIsStoredUnderTheLoggedInUsersKeyWithTheConfiguredSign) {
    vqtest::CannedReply stored;
    stored.contentType = "application/json";
    stored.body = R"({"result":0})";
    server.on("POST", "/ssp/kv/pset.ashx", stored);
    ASSERT_NO_FATAL_FAILURE(launch(R"(,"KVSign":"k3y")"));
    KeyValueCaller caller;
    struct Case {
        int userId;  // 0: nobody logged in
        const char* key;
    } cases[] = {{0, "LobbyLogo_0_2"}, {1001, "LobbyLogo_1001_2"}};
    for (const Case& c : cases) {
        if (c.userId) {
            auto* user = new CUserLoginInfo();
            user->m_nUserID = c.userId;
            app.SetLoginUserInfo(user);
        }
        size_t answered = caller.results.size();
        ASSERT_TRUE(app.SaveLobbyLogo(2, "logo-7", &caller, kvcallback_selector(KeyValueCaller::OnAnswer),
                                      nullptr, false));
        ASSERT_TRUE(harness.stepUntil([&] { return caller.results.size() == answered + 1; })) << c.key;
        EXPECT_EQ(caller.results.back(), 0);
        const vqtest::RecordedRequest request = server.requests().back();
        EXPECT_EQ(request.query, std::string("app_id=11&sign=k3y&key=") + c.key);
        EXPECT_EQ(request.formValue("value"), "logo-7");
    }
}

// A client let go while its worker is in a transfer is kept, not waited for; the transfer ends on its
// own once the client stopped, so the end of the program waits for it only that long.
TEST_F(AppServerServices, AClientReleasedInATransferIsKeptAndItsStoppedTransferEndsWithoutItsReply) {
    vqtest::CannedReply held = vqtest::jsonReply(R"({"result":0})");
    held.holdUntilReleased = true;
    server.on("GET", "/held.ashx", held);
    ASSERT_NO_FATAL_FAILURE(launch());
    vqHostPort entry;
    entry.host = "http://127.0.0.1";
    entry.port = server.port();
    CVQHttpClient* client = app.GetHttpClientFactory().CreateHttpClient(entry, 1);
    ASSERT_NE(client, nullptr);
    client->retain();
    ASSERT_TRUE(client->Request("/held.ashx", nullptr, nullptr, nullptr));
    ASSERT_TRUE(server.waitForRequests(1));
    ASSERT_TRUE(client->IsTransferring());
    EXPECT_FALSE(vqHttpClients::ReleaseHttpClient(client)) << "kept while its worker is in the transfer";
    auto waited = std::async(std::launch::async, [] { vqHttpClients::WaitForKeptClients(); });
    const bool ended = waited.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    server.release();
    waited.wait();
    EXPECT_TRUE(ended) << "the stopped transfer ended while the server still held its reply";
}

TEST_F(AppServerServices, SessionValueReachesTheSharedClientsMadeBeforeAndAfter) {
    ASSERT_NO_FATAL_FAILURE(launch());
    CVQHttpClient* api = app.GetApiSvr()->GetApiSocket();
    ASSERT_NE(api, nullptr);
    auto* user = new CUserLoginInfo();
    user->m_nUserID = 9;
    user->m_nUserRole = 2;
    user->m_strLoginToken = "tok-9";
    app.SetLoginUserInfo(user);
    EXPECT_EQ(api->GetSessionCookie(), "tok-9");
    CVQHttpClient* adverts = app.GetApiSvr()->GetADSocket();
    ASSERT_NE(adverts, nullptr);
    EXPECT_EQ(adverts->GetSessionCookie(), "tok-9");
    // A client kept past the session carries nothing of it.
    api->retain();
    app.Logout(false, false, false);
    EXPECT_EQ(api->GetSessionCookie(), "");
    vqHttpClients::ReleaseHttpClient(api);
}

TEST_F(AppServerServices, LogLinesGoToTheConsoleWithTheTimeWhileFileLoggingIsOff) {
    ASSERT_NO_FATAL_FAILURE(launch());
    // Workers log too: keep only this test's line.
    std::mutex lock;
    std::vector<std::string> lines;
    engine::setLogSink([&](const std::string& line) {
        std::lock_guard<std::mutex> guard(lock);
        if (line.find("reached") != std::string::npos)
            lines.push_back(line);
    });
    app.GetLogs().Log("reached %s", "step 3");
    engine::setLogSink(nullptr);
    ASSERT_EQ(lines.size(), 1u);
    // Year-month-day hour:minute:second.millisecond, then the text.
    int parts[7] = {};
    char text[64] = {};
    EXPECT_EQ(std::sscanf(lines[0].c_str(), "%d-%d-%d %d:%d:%d.%d %63[^\n]", &parts[0], &parts[1], &parts[2],
                          &parts[3], &parts[4], &parts[5], &parts[6], text),
              8)
        << lines[0];
    EXPECT_STREQ(text, "reached step 3");
    EXPECT_GE(parts[0], 2020);
}

TEST_F(AppServerServices, LogLinesGoToTheRawLogAsTheyAreWhileFileLoggingIsOn) {
    ASSERT_NO_FATAL_FAILURE(launch("", R"(,"enablelog":1)"));
    std::mutex lock;
    std::vector<std::string> lines;
    engine::setLogSink([&](const std::string& line) {
        std::lock_guard<std::mutex> guard(lock);
        if (line.find("reached") != std::string::npos)
            lines.push_back(line);
    });
    app.GetLogs().Log("reached step %d", 3);
    engine::setLogSink(nullptr);
    EXPECT_EQ(lines, std::vector<std::string>{"reached step 3"}) << "the raw log's echo, without a time";

    // The DNS cache's entries are logged each on a new line after the time.
    auto dnsList = std::make_unique<vqJson>();
    ASSERT_TRUE(dnsList->parse(R"({"*.example":"127.0.0.9"})"));
    app.GetApiSvr()->LoadDnsCache(dnsList.get());

    app.GetLogs().ArchiveLogs();
    std::string archived;
    for (const auto& entry : std::filesystem::directory_iterator(app.GetUserTmpDir())) {
        if (entry.path().filename().string().rfind("socketSocket", 0) == 0)
            archived =
                harness.home().readFile(std::filesystem::relative(entry.path(), harness.home().root()));
    }
    EXPECT_EQ(archived.rfind("\xEF\xBB\xBF", 0), 0u);
    EXPECT_NE(archived.find("reached step 3"), std::string::npos) << archived;
    size_t added = archived.find(" --add AppDnsCacheItem domain=example ip=127.0.0.9 bWideMatch=true");
    ASSERT_NE(added, std::string::npos) << archived;
    size_t lineStart = archived.rfind("\r\n", added);
    ASSERT_NE(lineStart, std::string::npos);
    EXPECT_GT(added, lineStart + 2) << "a time stands between the line break and the entry";
}

}  // namespace

TEST_F(AppServerServices, ChangedLogosAreToldByZoneByUserOrAsTheOwn) {
    server.on("GET", "/rest/userinfo/ulogo_changed.ashx", vqtest::CannedReply{});
    ASSERT_NO_FATAL_FAILURE(launch());
    app.GetLogoNotices().NotifyLogoChanged(77, true);
    app.GetLogoNotices().NotifyLogoChanged(1001, false);
    app.GetLogoNotices().NotifyLogoChanged(0, false);
    ASSERT_TRUE(server.waitForRequests(3));
    std::vector<std::string> targets;
    for (const auto& request : server.requests())
        targets.push_back(request.path + (request.query.empty() ? "" : "?" + request.query));
    std::sort(targets.begin(), targets.end());
    EXPECT_EQ(targets, (std::vector<std::string>{"/rest/userinfo/ulogo_changed.ashx",
                                                 "/rest/userinfo/ulogo_changed.ashx?user_id=1001",
                                                 "/rest/userinfo/ulogo_changed.ashx?zone_id=77"}));
    EXPECT_EQ(app.GetLogoNotices().GetImFileLocalPath("abc.doc"),
              CResourceRef("imfile", "abc.doc").GetLocalPath());
    EXPECT_EQ(std::filesystem::path(app.MakeTempDatName()).extension(), ".dat");
}
