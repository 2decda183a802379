/*
 * Tests the table that decides which server and port a request path goes to, together with the DNS
 * list that can replace a server's name with an address. ApiSvrTest feeds JSON straight into the
 * table and asks for routes; ApiSvrServerTest adds a loopback server, so that tables are also
 * fetched, saved and used for real requests. FakeOwner plays the application: it names the share
 * folder where the table and the DNS list are kept, creates the client and counts what the table
 * reports. The last test covers the release of a client whose worker is still busy.
 */
#include "app/public/vqApiSvr.h"
#include "app/server/vqHttpClients.h"

#include "app/AppDelegateBase.h"
#include "base/vqHttpResponse.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "testing/EngineHarness.h"
#include "testing/FakeHttpServer.h"
#include "testing/ScopedService.h"
#include "testing/RecordingDialogs.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// The application object's part, played by the test: a share folder, the DNS switch and a client
// factory that dials the loopback server.
class FakeOwner : public vqApiSvrOwner {
public:
    bool IsDnsCacheOn() override { return dnsOn; }
    std::string GetShareDir() override { return shareDir; }
    CVQHttpClient* CreateApiClient(int threadCount) override {
        // Counts attempts, including those whose Start fails.
        ++created;
        CVQHttpClient* client = CVQHttpClient::create();
        if (!client->Start(apiHost.c_str(), nullptr, apiPort, threadCount)) {
            // Even after a failed Start the client is stopped and its workers are awaited before
            // null is returned.
            client->Stop();
            client->WaitForWorkers();
            return nullptr;
        }
        return client;
    }
    bool ReleaseHttpClient(CVQHttpClient* client) override {
        return vqHttpClients::ReleaseHttpClient(client);
    }
    void WriteRawLog(const std::string& text) override { rawLog += text; }
    void OnServerTableRefreshed() override { ++refreshed; }
    bool IsSpecialLaunchMode() override {
        // Counts how often the table asks. In a mode that shows no dialog this is the only sign a
        // test has that a refresh has failed.
        ++failures;
        return specialMode;
    }

    bool dnsOn = true;
    std::string shareDir;
    std::string apiHost = "127.0.0.1";
    int apiPort = 1;
    std::string rawLog;
    int created = 0;
    int refreshed = 0;
    int failures = 0;
    bool specialMode = false;
};

// The result is a temporary in most calls, so the document lives only until the end of the
// statement that uses it.
std::unique_ptr<vqJson> parse(const std::string& text) {
    auto json = std::make_unique<vqJson>();
    EXPECT_TRUE(json->parse(text.c_str())) << text;
    return json;
}

// The table is reference counted, so unique_ptr must not delete it. clear() comes before the
// release.
struct TableDeleter {
    void operator()(AppDelegateBase::vqApiSvr* table) const {
        table->clear();
        table->release();
    }
};

class ApiSvrTest : public ::testing::Test {
protected:
    void SetUp() override {
        owner->shareDir = (harness.home().dataRoot() / "share").string();
        // The folder has to exist before a table or DNS list can be saved in it.
        std::filesystem::create_directories(owner->shareDir);
        table.reset(new AppDelegateBase::vqApiSvr(owner));
    }

    // A table whose app ids 5, 6, 11 and 23 each have a server named after them.
    void applyPathMap(const std::vector<std::pair<std::string, int>>& entries) {
        std::string text =
            R"({"settings":[{"key":"5_svr_api","value":"s5.example"},)"
            R"({"key":"6_svr_api","value":"s6.example"},{"key":"11_svr_api","value":"s11.example"},)"
            R"({"key":"23_svr_api","value":"s23.example"}],"path_map":[)";
        for (size_t i = 0; i < entries.size(); ++i) {
            // App ids are written as strings, as in {"key":"/oa","value":"23"}. The text has no
            // version, so a test can apply one table after another without being refused for a
            // version already in force.
            text += (i ? "," : "") + std::string(R"({"key":")") + entries[i].first + R"(","value":")" +
                    std::to_string(entries[i].second) + "\"}";
        }
        ASSERT_TRUE(table->ApplyServerTable(parse(text + "]}").get()));
    }
    // ResolvePath answers null when the table names no server for the path; that is turned into a
    // text which can be compared.
    std::string route(const std::string& path) {
        const char* host = nullptr;
        int port = 0;
        const char* server = table->ResolvePath(path.c_str(), &host, &port);
        return server ? server : "(own server)";
    }
    std::string sharePath(const char* name) { return owner->shareDir + "/" + name; }

    vqtest::EngineHarness harness;
    std::shared_ptr<FakeOwner> owner = std::make_shared<FakeOwner>();
    std::unique_ptr<AppDelegateBase::vqApiSvr, TableDeleter> table;
};

// App 11 serves whatever no folder claims. Only folders count, so "/rest/abc" without anything
// behind it is a file in /rest and goes to s11. An entry also takes the folders above its own:
// "/a/b/c" listed first leaves /a/b without an app, so the later "/a/b" entry has no effect, while
// the opposite order gives s6. Matching is case-sensitive, and a full address keeps its own
// server.
TEST_F(ApiSvrTest, PathMapRoutesByTheDeepestFolderAndTheFirstEntryForANodeWins) {
    struct Case {
        std::vector<std::pair<std::string, int>> entries;
        std::string path;
        std::string server;
    } cases[] = {
        {{{"/rest/abc", 23}}, "/rest/abc/x.ashx", "https://s23.example"},
        {{{"/rest/abc", 23}}, "/rest/abc", "https://s11.example"},
        {{{"/rest/abc", 23}}, "/rest/other.ashx", "https://s11.example"},
        {{{"/rest/abc", 23}}, "/rest/abc/def/y.ashx", "https://s23.example"},
        {{{"/rest/abc", 23}}, "http://elsewhere.example/rest/abc/x.ashx", "(own server)"},
        {{{"/a/b/c", 5}, {"/a/b", 6}}, "/a/b/x.ashx", "https://s11.example"},
        {{{"/a/b/c", 5}, {"/a/b", 6}}, "/a/b/c/x.ashx", "https://s5.example"},
        {{{"/a/b", 6}, {"/a/b/c", 5}}, "/a/b/x.ashx", "https://s6.example"},
        {{{"/A/b", 6}}, "/a/b/x.ashx", "https://s11.example"},
        {{}, "/any/x.ashx", "https://s11.example"},
    };
    for (const Case& c : cases) {
        applyPathMap(c.entries);
        EXPECT_EQ(route(c.path), c.server) << c.path << " with " << c.entries.size() << " entries";
    }
}

// A value without a scheme gets https, and a missing or zero port becomes 80, with https as well.
// The second entry for app 11 replaces first.example, and the entry for app 0 after it does not
// interfere.
TEST_F(ApiSvrTest, SettingsValuesGiveServerAndPortAndLaterEntriesWin) {
    struct Case {
        std::string value;
        std::string server;
        int port;
    } cases[] = {
        {"https://api.example:8443", "https://api.example", 8443},
        {"api.example", "https://api.example", 80},
        {"api.example:0", "https://api.example", 80},
        {"http://api.example:81", "http://api.example", 81},
        {"http://api.example", "http://api.example", 80},
    };
    for (const Case& c : cases) {
        auto reply = parse(
            R"({"settings":[{"key":"11_svr_api","value":"first.example"},{"key":"11_svr_api","value":")" +
            c.value + R"("},{"key":"0_svr_api","value":"zero.example"}]})");
        ASSERT_TRUE(table->ApplyServerTable(reply.get()));
        const char* host = nullptr;
        int port = -1;
        EXPECT_STREQ(table->ResolvePath("/x.ashx", &host, &port), c.server.c_str()) << c.value;
        EXPECT_EQ(port, c.port) << c.value;
        // Host stays empty as long as no cached address replaced the name.
        EXPECT_STREQ(host, "");
    }
    // Two of the cases name a server over http, yet the log may hold the notice only once.
    size_t notice = owner->rawLog.find("plain http");
    EXPECT_NE(notice, std::string::npos) << "a server named over http is logged";
    EXPECT_EQ(owner->rawLog.find("plain http", notice + 1), std::string::npos) << "once";
}

// "*.example" matches any name below example and example itself, but not badexample, because the
// match has to start at a dot. Between two wildcards the longer one wins whatever their order. The
// scheme is kept, letter case in the name is ignored, and an entry whose value is not a string is
// skipped.
TEST_F(ApiSvrTest, DnsLookupPrefersExactNamesThenTheLongestWildcard) {
    struct Case {
        std::string dnsList;
        std::string url;
        std::string resolved;
    } cases[] = {
        {R"({"*.example":"10.0.0.1","api.example":"10.0.0.2"})", "http://api.example", "http://10.0.0.2"},
        {R"({"*.example":"10.0.0.1","api.example":"10.0.0.2"})", "http://x.api.example", "http://10.0.0.1"},
        {R"({"*.example":"10.0.0.1","api.example":"10.0.0.2"})", "http://example", "http://10.0.0.1"},
        {R"({"*.example":"10.0.0.1","api.example":"10.0.0.2"})", "http://badexample", ""},
        {R"({"*.example":"10.0.0.1","api.example":"10.0.0.2"})", "https://API.Example", "https://10.0.0.2"},
        {R"({"*.example":"10.0.0.1","*.api.example":"10.0.0.3"})", "http://x.api.example", "http://10.0.0.3"},
        {R"({"*.api.example":"10.0.0.3","*.example":"10.0.0.1"})", "http://x.api.example", "http://10.0.0.3"},
        {R"({"api.example":"10.0.0.2:8080"})", "api.example", "10.0.0.2:8080"},
        {R"({"api.example":7,"other":{"a":1}})", "http://api.example", ""},
    };
    for (const Case& c : cases) {
        // Each load replaces the list before it: the last case finds nothing for api.example,
        // although earlier lists had it.
        table->LoadDnsCache(parse(c.dnsList).get());
        EXPECT_EQ(table->LookupDns(c.url), c.resolved) << c.url << " in " << c.dnsList;
    }
}

TEST_F(ApiSvrTest, CachedAddressIsUsedOnlyWhileTheDnsCacheIsOn) {
    applyPathMap({});
    table->LoadDnsCache(parse(R"({"*.example":"127.0.0.9"})").get());
    const char* host = nullptr;
    int port = 0;
    EXPECT_STREQ(table->ResolvePath("/x.ashx", &host, &port), "https://127.0.0.9");
    // When an address replaces the name, the name itself is handed out through host, so it is not
    // lost to the request. With the cache switched off the name is back in the server and host is
    // empty.
    EXPECT_STREQ(host, "s11.example");

    owner->dnsOn = false;
    EXPECT_STREQ(table->ResolvePath("/x.ashx", &host, &port), "https://s11.example");
    EXPECT_STREQ(host, "");
}

TEST_F(ApiSvrTest, DnsListFromTheLoginIsSavedAndReloadedWhenAReplyHasNone) {
    table->LoadDnsCache(parse(R"({"*.example":"127.0.0.9"})").get());
    EXPECT_TRUE(table->IsDnsFromServer());
    EXPECT_TRUE(std::filesystem::exists(sharePath(AppDelegateBase::vqApiSvr::kDnsCacheFile)));

    // A second table on the same share folder plays the next start of the program. Given null
    // instead of a list it reads the saved file, and so does not report its entries as coming from
    // the server.
    AppDelegateBase::vqApiSvr* restarted = new AppDelegateBase::vqApiSvr(owner);
    restarted->LoadDnsCache(nullptr);
    EXPECT_EQ(restarted->LookupDns("http://a.example"), "http://127.0.0.9");
    EXPECT_FALSE(restarted->IsDnsFromServer());
    TableDeleter()(restarted);
    // The log shows the entry as it is stored: without the "*." and with a flag for the wide
    // match.
    EXPECT_NE(owner->rawLog.find("--add AppDnsCacheItem domain=example ip=127.0.0.9 bWideMatch=true"),
              std::string::npos);
}

TEST_F(ApiSvrTest, TablesThatMustNotApplyLeaveTheRoutesInForce) {
    ASSERT_TRUE(table->ApplyServerTable(
        parse(R"({"version":3,"settings":[{"key":"11_svr_api","value":"kept.example"}]})").get()));
    std::string huge = R"({"version":4,"path_map":[)";
    // The loop runs up to and including kMaxTableEntries, which makes one entry more than is
    // allowed.
    for (size_t i = 0; i <= AppDelegateBase::vqApiSvr::kMaxTableEntries; ++i)
        huge += (i ? "," : "") + std::string(R"({"key":"/p)") + std::to_string(i) + R"(","value":"5"})";
    huge += "]}";
    // Refused in turn for a version equal to the one in force, for a result other than 0, and for
    // too many entries. None of them may change the routes or the version.
    const std::string refused[] = {
        R"({"version":3,"settings":[{"key":"11_svr_api","value":"other.example"}]})",
        R"({"result":1,"settings":[{"key":"11_svr_api","value":"other.example"}]})",
        huge,
    };
    for (const std::string& text : refused) {
        EXPECT_FALSE(table->ApplyServerTable(parse(text).get()));
        EXPECT_EQ(route("/x.ashx"), "https://kept.example");
        EXPECT_EQ(table->GetVersion(), 3);
    }
}

// A loopback platform server behind two host names, both mapped to 127.0.0.1 by the program's DNS cache.
class ApiSvrServerTest : public ApiSvrTest {
protected:
    void SetUp() override {
        ApiSvrTest::SetUp();
        // Host and port are set before the first request, because the table asks the owner for its
        // client only when it needs one.
        owner->apiHost = "api.quillan.test";
        owner->apiPort = server.port();
        std::string port = std::to_string(server.port());
        table->LoadDnsCache(parse(R"({"*.quillan.test":"127.0.0.1"})").get());
        ASSERT_TRUE(table->ApplyServerTable(
            parse(R"({"settings":[{"key":"11_svr_api","value":"http://api.quillan.test:)" + port + R"("}]})")
                .get()));
        table->ApplyDnsCache();
    }
    void TearDown() override {
        // Replies still held are let go first, so that no worker stays stuck when the table gives
        // up its client. The table is reset here because server belongs to the derived class and
        // would otherwise be destroyed before it.
        server.release();
        table.reset();
    }
    bool pumpUntil(const std::function<bool()>& condition) { return harness.stepUntil(condition); }

    vqtest::FakeHttpServer server;
};

// Follows a refresh from the request to its use. The reply is saved, the local file is laid over
// it in memory, and a request below /oa then goes to app 23 at the address given by the local
// file.
TEST_F(ApiSvrServerTest, RefreshedTableIsSavedAsSentAndRoutesWithTheLocalAdditions) {
    std::string port = std::to_string(server.port());
    vqtest::CannedReply reply;
    reply.contentType = "application/json";
    reply.body =
        R"({"code":0,"version":7,"settings":[{"key":"11_svr_api","value":"http://api.quillan.test:)" + port +
        R"("},{"key":"23_svr_api","value":"oa.quillan.test:1"}],"path_map":[{"key":"/oa","value":"23"}]})";
    server.on("GET", "/rest/common/app_setting.ashx", reply);
    vqtest::CannedReply ok;
    ok.body = "ok";
    server.on("GET", "/oa/list.ashx", ok);
    // The local file moves app 23 to the server's port: the reply's own entry points nowhere.
    harness.home().writeFile(
        "quillan/share/vqapisvr_cli.json",
        R"({"settings":[{"key":"23_svr_api","value":"http://oa.quillan.test:)" + port + R"("}]})");

    ASSERT_TRUE(table->RequestServerTable());
    ASSERT_TRUE(pumpUntil([&] { return owner->refreshed == 1; }));
    EXPECT_EQ(table->GetVersion(), 7);
    const vqtest::RecordedRequest request = server.requests().at(0);
    EXPECT_EQ(request.queryValue("ver"), "0");
    EXPECT_EQ(request.header("Host").rfind("api.quillan.test", 0), 0u);

    vqJson saved;
    ASSERT_TRUE(saved.loadFromFile(sharePath(AppDelegateBase::vqApiSvr::kTableFile).c_str()));
    // The reply carried "code" and no "result"; the -1 would show if the saved file had no
    // "result" either.
    EXPECT_EQ(saved.getInt("result", -1), 0);
    EXPECT_EQ(saved.getArray("settings")->size(), 2u) << "the saved table holds the server's entries only";

    bool answered = false;
    struct Screen : cocos2d::CCObject {
        bool* answered;
        void onReply(int status, vqHttpResponse*, void*) { *answered = status == 200; }
    } screen;
    screen.answered = &answered;
    ASSERT_TRUE(table->GetApiSocket()->Request("/oa/list.ashx", &screen,
                                               httpresponse_selector(Screen::onReply), nullptr));
    ASSERT_TRUE(pumpUntil([&] { return answered; }));
    // The folder /oa belongs to app 23, so the header names its host although both names lead to
    // the same server.
    EXPECT_EQ(server.requests().back().header("Host").rfind("oa.quillan.test", 0), 0u);
    // The refresh and the request for the list went through one and the same client.
    EXPECT_EQ(owner->created, 1);
}

// A refresh fails on a result or code other than 0, on a body that cannot be parsed, and on status
// 500 even when the body says 0. In each case no file is written, the old routes stay and a box
// with a Retry button appears.
TEST_F(ApiSvrServerTest, FailedRefreshKeepsTheTableAndOffersARetry) {
    struct Case {
        int status;
        std::string body;
    } cases[] = {
        {200, R"({"result":5,"msg":"no"})"},
        {200, R"({"code":2})"},
        {200, R"({"settings":[)"},
        {500, R"({"result":0})"},
    };
    vqtest::RecordingDialogs dialogs;
    vqtest::ScopedService<vqDialogServices> dialogsRegistered(dialogs);
    for (const Case& c : cases) {
        vqtest::CannedReply reply;
        reply.status = c.status;
        reply.contentType = "application/json";
        reply.body = c.body;
        server.on("GET", "/rest/common/app_setting.ashx", reply);
        // Cleared for each case, so the waits below can count from 0: one box for the request and
        // a second one for the failed retry.
        dialogs.boxes.clear();
        ASSERT_TRUE(table->RequestServerTable());
        ASSERT_TRUE(pumpUntil([&] { return dialogs.boxes.size() == 1; })) << c.body;
        EXPECT_EQ(dialogs.boxes[0].text, "@msg_getapisvr_error");
        EXPECT_EQ(dialogs.boxes[0].target, table.get());
        EXPECT_EQ(dialogs.boxes[0].labels, (std::map<int, std::string>{{vqAnswers::kOk, "@btntxt_retry"}}));
        EXPECT_FALSE(std::filesystem::exists(sharePath(AppDelegateBase::vqApiSvr::kTableFile)));
        EXPECT_EQ(route("/x.ashx"), "http://127.0.0.1") << "the table in use stays";

        dialogs.boxes[0].press(vqAnswers::kOk);  // Retry asks again
        ASSERT_TRUE(pumpUntil([&] { return dialogs.boxes.size() == 2; })) << c.body;
        dialogs.boxes[1].press(vqAnswers::kOk + 1);  // Cancel asks nothing
    }

    // Launch modes without a user at the screen show nothing.
    owner->specialMode = true;
    dialogs.boxes.clear();
    // Taken as a starting value, because the cases above have already raised the counter.
    int failures = owner->failures;
    ASSERT_TRUE(table->RequestServerTable());
    ASSERT_TRUE(pumpUntil([&] { return owner->failures == failures + 1; }));
    EXPECT_TRUE(dialogs.boxes.empty());
    // Four cases with one request and one retry each, plus the last one, make 9.
    EXPECT_EQ(server.requests().size(), std::size(cases) * 2 + 1) << "one request per Retry, none per Cancel";
    EXPECT_EQ(owner->refreshed, 0);
}

// The saved file is read with the first GetApiSocket(). When it cannot be parsed it is renamed
// rather than deleted, and the table counts as loaded but names no server.
TEST_F(ApiSvrTest, BrokenTableFileIsKeptBesideAndTheTableStartsEmpty) {
    harness.home().writeFile("quillan/share/vqapisvr.json", "{\"settings\":[");
    owner->apiPort = 9;
    ASSERT_NE(table->GetApiSocket(), nullptr);
    EXPECT_TRUE(table->IsLoaded());
    EXPECT_TRUE(std::filesystem::exists(sharePath("vqapisvr.json.broken")));
    EXPECT_FALSE(std::filesystem::exists(sharePath("vqapisvr.json")));
    EXPECT_EQ(route("/x.ashx"), "(own server)");
}

// Shows the two halves of a release: it must answer quickly even when a worker hangs, and the
// client may be freed only after that worker has ended.
TEST_F(ApiSvrServerTest, ReleasingAClientWithAStuckWorkerAnswersFalseAndLetsGoOnceItEnds) {
    vqtest::CannedReply held;
    held.holdUntilReleased = true;
    server.on("GET", "/stuck", held);
    CVQHttpClient* client = CVQHttpClient::create();
    client->retain();
    ASSERT_TRUE(client->Start("127.0.0.1", nullptr, server.port(), 1));
    ASSERT_TRUE(client->Request("/stuck", nullptr, nullptr, nullptr));
    // Makes sure the worker is inside the request before the release is tried; otherwise it could
    // still stop in time.
    ASSERT_TRUE(server.waitForRequests(1));

    auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(vqHttpClients::ReleaseHttpClient(client));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
    EXPECT_EQ(client->GetLiveWorkers(), 1) << "the worker still uses the client, which is not let go";

    // The kept client goes with the next release once its worker has left; our own reference stays good.
    client->retain();
    const unsigned references = client->retainCount();
    // Must leave the count alone here, because dropping the kept reference now would take the
    // client away from a running worker.
    vqHttpClients::LetGoOfKeptClients();
    EXPECT_EQ(client->retainCount(), references) << "its worker is still busy";
    server.release();
    // A limit of 5 s lets a worker that never ends show up as a failed check instead of a hanging
    // test.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (client->GetLiveWorkers() != 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    // Releasing null succeeds and also clears out kept clients whose workers are gone, so the
    // count falls by exactly the reference handed over earlier.
    EXPECT_TRUE(vqHttpClients::ReleaseHttpClient(nullptr));
    EXPECT_EQ(client->retainCount(), references - 1);
    client->release();
}

}  // namespace
