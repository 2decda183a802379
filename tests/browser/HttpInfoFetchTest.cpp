#include "base/vqHttpRequest.h"
#include "base/vqJson.h"
#include "browser/bridge/vqAppJsCallObject.h"
#include "browser/modules/vqExportJSHttpInfo.h"
#include "browser/modules/vqExportJSModules.h"
#include "browser/server/vqMiniHttpServer.h"
#include "browser/vqWebViewContext.h"
#include "browser/vqWebViewManager.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqApiServerServices.h"
#include "testing/EngineHarness.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingWebPageApp.h"
#include "testing/RecordingWebWindows.h"
#include "testing/ScopedAppServices.h"
#include "testing/ScopedService.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using vqtest::CannedReply;
using vqtest::FakeHttpServer;

std::unique_ptr<vqJson> json(const std::string& text) {
    std::unique_ptr<vqJson> parsed(new vqJson());
    EXPECT_TRUE(parsed->parse(text.c_str())) << text;
    return parsed;
}

TEST(HttpInfoFetch, RequestsAreBuiltFromThePagesParameters) {
    const std::string base = "http://127.0.0.1:35091";
    struct Case {
        const char* what;
        std::string params;
        bool built;
        std::string url;
        int method;
        std::function<void(vqHttpRequest&)> check;
    };
    const int GET = vqHttpRequest::GET, POST = vqHttpRequest::POST;
    auto none = [](vqHttpRequest&) {};
    const Case cases[] = {
        {"no address", R"({"param":{}})", false, "", GET, none},
        {"local server path", R"({"url":"miniserver://getappinfo"})", true, base + "/getappinfo?_vqtoken=T", GET, none},
        {"local server alone", R"({"url":"miniserver://"})", true, base + "/?_vqtoken=T", GET, none},
        {"local server with a query", R"({"url":"miniserver://canned/a?x=1"})", true,
         base + "/canned/a?x=1&_vqtoken=T", GET, none},
        {"lower-case post is a get without body",
         R"({"url":"https://a.example/p","param":{"method":"post","body":"{\"a\":1}"}})", true, "https://a.example/p",
         GET, [](vqHttpRequest& r) { EXPECT_EQ(r.form.count(), 0); }},
        {"form fields from the members",
         R"({"url":"https://a.example/p","param":{"method":"POST","json":0,"body":{"a":1,"b":"x y"}}})", true,
         "https://a.example/p", POST,
         [](vqHttpRequest& r) {
             ASSERT_EQ(r.form.count(), 2);
             EXPECT_STREQ(r.form.get("a"), "1");
         }},
        {"one json field", R"({"url":"https://a.example/p","param":{"method":"POST","json":1,"body":"{\"a\":1}"}})",
         true, "https://a.example/p", POST,
         [](vqHttpRequest& r) {
             ASSERT_EQ(r.form.count(), 1);
             EXPECT_NE(r.form.get("json"), nullptr);
         }},
        {"json body", R"({"url":"https://a.example/p","param":{"method":"POST","json":2,"body":"not json"}})", true,
         "https://a.example/p", POST,
         [](vqHttpRequest& r) {
             EXPECT_TRUE(r.bodyIsJson);
             EXPECT_EQ(r.textBody, "{}");
         }},
        {"raw body", R"({"url":"https://a.example/p","param":{"method":"POST","json":3,"body":"a=b&c"}})", true,
         "https://a.example/p", POST, [](vqHttpRequest& r) { EXPECT_EQ(r.textBody, "a=b&c"); }},
        {"boolean wait leaves wait on", R"({"url":"https://a.example/","param":{"wait":false}})", true,
         "https://a.example/", GET, [](vqHttpRequest& r) { EXPECT_TRUE(r.keepAlive); }},
        {"wait 0 turns it off", R"({"url":"https://a.example/","param":{"wait":0,"timeout":7}})", true,
         "https://a.example/", GET,
         [](vqHttpRequest& r) {
             EXPECT_FALSE(r.keepAlive);
             EXPECT_EQ(r.timeout, 7);
         }},
        {"only string headers with token names and single-line values",
         R"({"url":"https://a.example/","param":{"headers":{"X-A":"1","X-N":2,"Bad Name":"x","X-B":"a\r\nInjected: 1","X(":"y"}}})",
         true, "https://a.example/", GET,
         [](vqHttpRequest& r) {
             EXPECT_STREQ(r.headers.get("X-A"), "1");
             EXPECT_EQ(r.headers.get("X-N"), nullptr);
             EXPECT_EQ(r.headers.get("Bad Name"), nullptr);
             EXPECT_EQ(r.headers.get("X-B"), nullptr);
             EXPECT_EQ(r.headers.get("X("), nullptr);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vqFetchRequest out;
        const bool built = vqExportJSHttpInfo::BuildFetchRequest(json(c.params).get(), base, "T", &out);
        EXPECT_EQ(built, c.built);
        if (!built)
            continue;
        EXPECT_EQ(out.url, c.url);
        ASSERT_TRUE(out.request);
        EXPECT_EQ(out.request->method, c.method);
        c.check(*out.request);
    }
    // Parameters of every wrong type: no address answers at once, the rest is read as far as it fits.
    const struct {
        const char* params;
        bool built;
        int method;
    } wrongTypes[] = {
        {R"({"url":7})", false, GET},
        {R"({"url":{"a":1}})", false, GET},
        {R"({"url":["https://a.example/"]})", false, GET},
        {R"({"url":null})", false, GET},
        {R"({"url":"https://a.example/","param":"POST"})", true, GET},
        {R"({"url":"https://a.example/","param":[1,2]})", true, GET},
        {R"({"url":"https://a.example/","param":{"method":1,"body":[1],"json":"2","wait":"0","timeout":"9","headers":["X"]}})",
         true, GET},
        {R"({"url":"https://a.example/","param":{"method":"POST","json":99,"body":"x"}})", true, POST},
    };
    for (const auto& c : wrongTypes) {
        vqFetchRequest out;
        EXPECT_EQ(vqExportJSHttpInfo::BuildFetchRequest(json(c.params).get(), base, "T", &out), c.built) << c.params;
        if (out.request) {
            EXPECT_EQ(out.request->method, c.method) << c.params;
            EXPECT_TRUE(out.request->textBody.empty()) << c.params;
            EXPECT_EQ(out.request->form.count(), 0) << c.params;
        }
    }
    vqFetchRequest noParams;
    EXPECT_FALSE(vqExportJSHttpInfo::BuildFetchRequest(nullptr, base, "T", &noParams));

    vqFetchRequest noServer;
    EXPECT_FALSE(vqExportJSHttpInfo::BuildFetchRequest(json(R"({"url":"miniserver://x"})").get(), "", "", &noServer));
}

// The application's two clients: the platform's, which carries the login cookie, and the one for outside
// pages; the fake platform server on 127.0.0.1 is in the server table.
class FetchApp : public vqtest::RecordingWebPageApp, public vqApiServerServices {
public:
    FetchApp() {
        for (CVQHttpClient** client : {&api, &outside}) {
            *client = CVQHttpClient::create();
            (*client)->retain();
            (*client)->Start("", "", 0, 2);
        }
        api->SetSessionCookie("session-token");
    }
    ~FetchApp() override {
        for (CVQHttpClient* client : {api, outside}) {
            client->CancelRequestsOf(nullptr);
            client->Stop();
            client->WaitForWorkers();
            client->release();
        }
    }
    CVQHttpClient* GetApiClient() override { return api; }
    CVQHttpClient* GetOutsidePageClient() override { return outside; }
    bool IsServerTableHost(const std::string& host, int port) override {
        return host == "127.0.0.1" && port == platformPort;
    }
    vqLocalServerPlaces GetLocalServerPlaces() override {
        vqLocalServerPlaces places;
        places.appInfo = R"({"bundle":"dar.od.vqshell"})";
        return places;
    }
    CVQHttpClient* api = nullptr;
    CVQHttpClient* outside = nullptr;
    int platformPort = 0;
};

class HttpInfoFetchOnTheWire : public ::testing::Test {
protected:
    HttpInfoFetchOnTheWire() {
        app.trusted.origins = {"school.example.com"};
        CannedReply ok;
        ok.body = R"({"result":0,"data":[1]})";
        platform.on("GET", "/api/data", ok);
        CannedReply refused;
        refused.body = R"({"result":5,"msg":"no"})";
        platform.on("POST", "/api/form", refused);
        CannedReply plain;
        plain.body = "plain text";
        platform.on("GET", "/plain", plain);
        other.on("GET", "/api/data", ok);
        app.platformPort = platform.port();
        context = manager.OpenWebView(0, kPage, nullptr, true, true, 0, true, false, 0, 0);
        manager.OnPageText(context->GetBrowserId(), nullptr, R"({"type":5,"url":"https://school.example.com/a"})");
    }

    // The page's fetch; the answer it got.
    std::string fetch(const std::string& params) {
        const int64_t id = context->GetBrowserId();
        windows.windows[id].pageTexts.clear();
        const std::string text = R"({"type":1,"callback":"f1","module":"HttpInfo","method":"fetch","params":)" + params + "}";
        manager.OnPageText(id, kPage, text.c_str());
        EXPECT_TRUE(harness.stepUntil([&] {
            manager.Update();
            return !windows.windows[id].pageTexts.empty();
        }));
        const std::string answer = windows.windows[id].pageTexts.empty() ? "" : windows.windows[id].pageTexts[0];
        const size_t at = answer.find("\"params\":");
        return at == std::string::npos ? answer : answer.substr(at + 9, answer.size() - at - 10);
    }

    static constexpr const char* kPage = "https://school.example.com/a";
    vqtest::EngineHarness harness;
    vqtest::RecordingWebWindows windows;
    FetchApp app;
    vqtest::ScopedService<CPlatformInterface> windowsRegistration{&windows};
    vqtest::ScopedAppServices appRegistration{&app};
    FakeHttpServer platform;
    FakeHttpServer other;
    vqWebViewManager manager;
    vqWebViewContext* context = nullptr;
};

TEST_F(HttpInfoFetchOnTheWire, TheLoginCookieGoesOnlyToThePlatformAndPrivateAddressesStayUnreached) {
    ASSERT_TRUE(vqRegisterModuleClasses());
    EXPECT_EQ(fetch(R"({"url":")" + platform.baseUrl() + R"(/api/data"})"),
              R"({"code":0,"msg":"success!","httpcode":200,"ret":{"result":0,"data":[1]}})");
    ASSERT_EQ(platform.requests().size(), 1u);
    EXPECT_EQ(platform.requests()[0].cookie("sc1"), "session-token");

    EXPECT_EQ(fetch(R"({"url":")" + platform.baseUrl() +
                    R"(/api/form","param":{"method":"POST","body":{"a":1}}})"),
              R"({"code":5,"msg":"no","httpcode":200,"ret":{"result":5,"msg":"no"}})");
    ASSERT_EQ(platform.requests().size(), 2u);
    EXPECT_EQ(platform.requests()[1].formValue("a"), "1");
    EXPECT_EQ(fetch(R"({"url":")" + platform.baseUrl() + R"(/plain"})"),
              R"({"code":4,"msg":"query error!","httpcode":200})");

    // Another host on this machine is no server of the table: never connected to (7: no connection).
    EXPECT_EQ(fetch(R"({"url":")" + other.baseUrl() + R"(/api/data"})"),
              R"({"code":4,"msg":"query error!","httpcode":7})");
    EXPECT_TRUE(other.requests().empty());

    // Only http and https.
    for (const char* address : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://a.example/"}) {
        const int64_t id = context->GetBrowserId();
        windows.windows[id].pageTexts.clear();
        manager.OnPageText(id, kPage,
                           (R"({"type":1,"callback":"f2","module":"HttpInfo","method":"fetch","params":{"url":")" +
                            std::string(address) + R"("}})")
                               .c_str());
        manager.Update();
        ASSERT_EQ(windows.windows[id].pageTexts.size(), 1u) << address;
        EXPECT_NE(windows.windows[id].pageTexts[0].find(R"({"code":1,"msg":"invalid params!","httpcode":0})"),
                  std::string::npos)
            << address;
    }
}

TEST_F(HttpInfoFetchOnTheWire, TheLocalServerIsReachedAsMiniserverWithItsToken) {
    ASSERT_TRUE(vqRegisterModuleClasses());
    EXPECT_EQ(fetch(R"({"url":"miniserver://getappinfo"})"),
              R"({"code":-1,"msg":"","httpcode":200,"ret":{"bundle":"dar.od.vqshell","result":-1}})");
    EXPECT_EQ(fetch(R"({"url":")" + manager.GetLocalServer()->GetBaseUrl() + R"(/getappinfo"})"),
              R"({"code":4,"msg":"query error!","httpcode":7})");
}

TEST_F(HttpInfoFetchOnTheWire, ResourceReferencesGiveTheirServerAddress) {
    ASSERT_TRUE(vqRegisterModuleClasses());
    const int64_t id = context->GetBrowserId();
    manager.OnPageText(id, kPage, R"({"type":1,"callback":"r1","module":"HttpInfo","method":"getResourceUrl","params":{}})");
    manager.Update();
    ASSERT_EQ(windows.windows[id].pageTexts.size(), 1u);
    EXPECT_NE(windows.windows[id].pageTexts[0].find(R"({"result":1,"msg":"invalid params"})"), std::string::npos);
}

}  // namespace
