#include "base/vqJson.h"
#include "browser/modules/vqExportJSAppObject.h"
#include "browser/modules/vqExportJSModules.h"
#include "browser/vqWebViewContext.h"
#include "browser/vqWebViewManager.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/vqResourcePlaceServices.h"
#include "runtime/vqScreenStateServices.h"
#include "testing/EngineHarness.h"
#include "testing/ScopedAppServices.h"
#include "tests/browser/AppObjectPage.h"
#include "testing/RecordingWebPageApp.h"
#include "testing/RecordingWebWindows.h"
#include "testing/ScopedService.h"
#include "ui/widgets/vqReportServices.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// The platform's share targets, clipboard, status bar, window and programs, recorded.
class AppPlatform : public vqtest::RecordingWebWindows {
public:
    int ShareToQQ(const vqPageShare& share) override { return recordShare("qq", share); }
    int ShareToWeChat(const vqPageShare& share) override { return recordShare("wx", share); }
    int ShareToWeibo(const vqPageShare& share) override { return recordShare("wb", share); }
    bool CopyTextToClipboard(const std::string& text) override {
        copied.push_back(text);
        return true;
    }
    std::string PasteFromClipboard() override { return clipboard; }
    cocos2d::CCSize GetWorkAreaSize() override { return cocos2d::CCSize(1920, 1040); }
    void ResizeGLView(bool maximised, int width, int height) override {
        sizes.push_back(std::to_string(width) + "x" + std::to_string(height) + (maximised ? " full" : ""));
    }
    void SetMainWindowTopMost(bool topMost) override { topMosts.push_back(topMost); }
    void MoveMainWindow(int x, int y) override { moves.push_back(std::to_string(x) + "," + std::to_string(y)); }
    void SetStatusBarColor(int top, int bottom, bool light) override {
        statusBar = std::to_string(top) + " " + std::to_string(bottom) + (light ? " light" : "");
    }
    int GetAppVersion(const std::string& uri) override { return uri == "vqscript://tool" ? 12 : -1; }
    void SendSystemBroadcast(const std::string& action, const std::string& extra) override {
        broadcasts.push_back(action + " " + extra);
    }

    int recordShare(const char* target, const vqPageShare& share) {
        shares.push_back(std::string(target) + " " + std::to_string(share.appFlag) + " " + share.title + " " +
                         share.imagePath);
        return shareAnswer;
    }
    std::vector<std::string> shares;
    int shareAnswer = 0;
    std::vector<std::string> copied;
    std::string clipboard;
    std::vector<std::string> sizes;
    std::vector<bool> topMosts;
    std::vector<std::string> moves;
    std::string statusBar;
    std::vector<std::string> broadcasts;
};

// The application object as the module reaches it: reports, the app list and the window mode.
class AppObjectApp : public vqtest::RecordingWebPageApp, public vqReportServices, public vqResourcePlaceServices, public vqScreenStateServices {
public:
    AppObjectApp() { trusted.origins = {"school.example.com"}; }
    bool ReportClientAction(const std::string& action, const std::string& json) override {
        reports.push_back(action + " " + json);
        return true;
    }
    bool GetPageAppStatus(int appId, vqPageAppStatus* out) override {
        if (appId != 1005)
            return false;
        out->name = "Notices";
        out->type = 3;
        out->installed = true;
        out->localVersion = 100;
        out->webKind = 2;
        return true;
    }
    std::string GetAppCommentConfig(int appId) override { return appId == 1005 ? R"({"enable":1})" : ""; }
    bool LocateDownload(const std::string& reference, const std::string&, int, vqDownloadPlace* place) override {
        place->localPath = "/cache/" + reference;
        return true;
    }
    int GetScreenType() override { return screenType; }
    void SetScreenType(int mode) override { screenType = mode; }
    std::vector<std::string> reports;
    int screenType = 4;
};

class AppModule : public ::testing::Test {
protected:
    void open(int appId) { page.open(appId); }
    std::string call(const std::string& method, const std::string& params = "{}") { return page.call(method, params); }

    vqtest::EngineHarness harness;
    AppPlatform platform;
    AppObjectApp app;
    vqtest::ScopedService<CPlatformInterface> platformRegistration{&platform};
    vqtest::ScopedAppServices appRegistration{&app};
    vqtest::AppObjectPage page{platform};
    vqWebViewManager& manager = page.manager;
    vqWebViewContext*& context = page.context;
};

TEST_F(AppModule, TheMapOffersItsMethodsInOrderAndByNameInAnyCase) {
    vqExportJSAppObject module(nullptr);
    const vqJSMethodMap& map = module.GetJSMap();
    EXPECT_STREQ(map.module, "theAppObject");
    ASSERT_EQ(map.methods.size(), 68u);
    EXPECT_STREQ(map.methods.front().name, "payOrder");
    EXPECT_STREQ(map.methods.back().name, "removeSystemBroadcastReceiver");
    std::set<std::string> names;
    for (const vqJSMethodMap::Method& method : map.methods)
        names.insert(method.name);
    EXPECT_EQ(names.size(), 68u);

    EXPECT_EQ(call("CHANGEAPPROTATEANGLEINFO"), R"({"code":1,"msg":"unsupport function!"})");
    EXPECT_EQ(call("setstatuscolorinfo", R"({"topColor":5,"bottomColor":6,"bLightText":true})"),
              R"({"result":0,"msg":"success"})");
    EXPECT_EQ(platform.statusBar, "5 6 light");
    EXPECT_EQ(call("getStatusColorInfo"),
              R"({"result":0,"msg":"success","topColor":0,"bottomColor":0,"bLightText":false})");
}

TEST_F(AppModule, AppSwitchesCarryThePagesValuesEncodedOneByOne) {
    struct Case {
        const char* method;
        const char* params;
        const char* answer;
        const char* uri;  // null: no switch
        bool wait;
        bool closed;
    };
    const Case cases[] = {
        {"payOrder", "{}", "", nullptr, false, false},
        {"payOrder", R"({"orderno":"A1&bForce=0","force":2})", "", "vqshell://vqPay?orderno=A1%26bForce%3D0&bForce=2",
         true, false},
        {"changeToApp", "{}", R"({"result":1,"msg":"invalid params!"})", nullptr, false, false},
        {"changeToApp", R"({"url":"vqshell://notice","bWait":false})", "", "vqshell://notice", false, false},
        {"backToLogin", "{}", "", "vqshell://lobby?action=login", false, true},
        {"backToLogin", R"({"loginname":"pupil 01&x=1","password":"p","usertoken":"t=1"})", "",
         "vqshell://lobby?action=login&username=pupil+01%26x%3D1&usertoken=t%3D1", false, true},
        {"changeToAppAndClose", "{}", "", "", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.params);
        const int64_t id = context->GetBrowserId();
        app.switches.clear();
        EXPECT_EQ(call(c.method, c.params), c.answer);
        if (!c.uri) {
            EXPECT_TRUE(app.switches.empty());
            continue;
        }
        ASSERT_EQ(app.switches.size(), 1u);
        EXPECT_EQ(app.switches[0].uri, c.uri);
        EXPECT_EQ(app.switches[0].wait, c.wait);
        EXPECT_EQ(platform.windows[id].closed, c.closed);
        if (c.wait)
            manager.DeliverAppResult(id, 0, "");
        if (c.closed) {
            manager.Update();
            open(0);
        }
    }
}

TEST_F(AppModule, AClosingPageHandsItsResultToWhoeverWaits) {
    const struct {
        const char* params;
        const char* result;
    } cases[] = {
        {R"({"res":5})", R"(0 {"res":5,"code":0})"},
        {R"({"res":{"a":1,"b":"x"}})", R"(0 {"a":1,"b":"x"})"},
        {R"({"res":"done"})", R"(0 {"res":"done","code":0})"},
        {"{}", "0 {}"},
    };
    for (const auto& c : cases) {
        app.waitResults.clear();
        EXPECT_EQ(call("closeWebView", c.params), "");
        ASSERT_EQ(app.waitResults.size(), 1u) << c.params;
        EXPECT_EQ(app.waitResults[0], c.result);
        EXPECT_EQ(manager.GetCount(), 0u);
        manager.Update();
        open(0);
    }
}

TEST_F(AppModule, OpeningAddressesFiltersAndTheBackKeyGoToTheRegistry) {
    EXPECT_EQ(call("openurl", "null"), R"({"result":1,"msg":"invalid params!"})");
    EXPECT_EQ(call("openurl", R"({"url":"https://school.example.com/b"})"), R"({"result":0,"msg":"success"})");
    EXPECT_EQ(app.ran, std::vector<std::string>{"https://school.example.com/b"});

    EXPECT_EQ(call("addFilterUrl", R"({"openType":1})"), R"({"result":2,"msg":"invalid params!"})");
    const std::string pattern = R"("urlRegex":"https://school\\.example\\.com/stop.*")";
    const std::string target = "https://school.example.com/stop/here";
    EXPECT_EQ(call("addFilterUrl", "{" + pattern + R"(,"openType":1})"), R"({"result":0,"msg":"success"})");
    EXPECT_EQ(context->OnNavigate(target), 1) << "shown in the page";
    EXPECT_EQ(call("addFilterUrl", "{" + pattern + R"(,"openType":0})"), R"({"result":0,"msg":"success"})");
    EXPECT_EQ(context->OnNavigate(target), 0) << "stopped";
    EXPECT_EQ(app.ran.size(), 1u);
    EXPECT_EQ(call("addFilterUrl", "{" + pattern + R"(,"openType":-1})"), R"({"result":0,"msg":"success"})");
    EXPECT_EQ(context->OnNavigate(target), 0);
    EXPECT_EQ(app.ran.back(), target) << "without its filter the address opens outside";

    EXPECT_EQ(call("bindReturnKey"), "");
    EXPECT_TRUE(context->HasBackHandler());
    EXPECT_EQ(context->GetBackCallback(), "c1");
    EXPECT_EQ(call("unbindReturnKey"), "");
    EXPECT_FALSE(context->HasBackHandler());
}

TEST_F(AppModule, SharingReachesTheTargetsPlatformAndReportsTheApp) {
    EXPECT_EQ(call("doShare", "null"), R"({"code":1,"msg":"invalid params"})");
    EXPECT_EQ(call("doShare", R"({"app":"fb","title":"t"})"), R"({"code":1,"msg":"invalid params"})");
    EXPECT_TRUE(platform.shares.empty());
    EXPECT_EQ(call("doShare", R"({"app":"QQ","title":"Homework","image":"image:7"})"),
              R"({"code":10,"msg":"invoke error"})");
    EXPECT_EQ(platform.shares, std::vector<std::string>{"qq 0 Homework /cache/image:7"});
    EXPECT_TRUE(app.reports.empty()) << "a page of no app reports nothing";

    manager.CloseWebView(0);
    open(1005);
    platform.shareAnswer = 1;
    EXPECT_EQ(call("doShare", R"({"app":"Wx","appFlag":1})"), R"({"code":0,"msg":"success"})");
    EXPECT_EQ(app.reports, std::vector<std::string>{R"(share {"app_id":1005,"sub_id":0,"target_type":1})"});
    platform.shareAnswer = 7;
    EXPECT_EQ(call("doShare", R"({"app":"wb"})"), R"({"code":1,"msg":"invalid params"})");
    EXPECT_EQ(platform.shares.back(), "wb 0  ");
}

TEST_F(AppModule, TheViewSizeChangesOnceUntilItIsRecoveredAndAClosingPageGivesItBack) {
    EXPECT_EQ(call("recoverViewSize"), R"({"result":2,"msg":"please changeViewSize before!!"})");
    EXPECT_EQ(call("changeViewSize", R"({"width":800,"height":0})"), R"({"result":1,"msg":"invalid params!"})");
    EXPECT_TRUE(platform.sizes.empty());
    EXPECT_EQ(app.screenType, 4);

    EXPECT_EQ(call("changeViewSize", R"({"width":4000,"height":600,"topmost":true})"),
              R"({"result":0,"msg":"success!!"})");
    EXPECT_EQ(platform.sizes, std::vector<std::string>{"1920x600"}) << "kept inside the work area";
    EXPECT_EQ(platform.topMosts, std::vector<bool>{true});
    EXPECT_EQ(platform.moves, std::vector<std::string>{"0,0"}) << "to the work area's top left";
    EXPECT_EQ(app.screenType, 1);
    EXPECT_EQ(call("changeViewSize", R"({"fullscreen":true})"), R"({"result":2,"msg":"please recover size before!!"})");

    EXPECT_EQ(call("recoverViewSize"), R"({"result":0,"msg":"success!!"})");
    EXPECT_EQ(app.screenType, 4);
    EXPECT_EQ(platform.topMosts.back(), false);
    EXPECT_EQ(platform.sizes.size(), 2u);

    EXPECT_EQ(call("changeViewSize", R"({"fullscreen":true,"topmost":true})"), R"({"result":0,"msg":"success!!"})");
    EXPECT_EQ(platform.sizes.back(), "1920x1040 full");
    manager.CloseWebView(0);
    manager.Update();
    EXPECT_EQ(app.screenType, 4) << "the closed page's change is undone";
    EXPECT_EQ(platform.topMosts.back(), false);
    EXPECT_EQ(platform.sizes.size(), 4u);
}

TEST_F(AppModule, AppStatusConfigurationAndProgramsAnswerFromTheAppListAndTheRegistry) {
    const struct {
        const char* method;
        const char* params;
        const char* answer;
    } cases[] = {
        {"getAppStatus", "{}", R"({"code":1,"msg":"invalid params!"})"},
        {"getAppStatus", R"({"appid":-3})", R"({"code":1,"msg":"invalid params!"})"},
        {"getAppStatus", R"({"appid":77})", R"({"code":0,"msg":"success!","info":{"status":0,"appName":""}})"},
        {"getAppStatus", R"({"appid":1005})",
         R"({"code":0,"msg":"success!","info":{"status":1,"appName":"Notices","appType":3,"install":true,"localVersion":100,"isWeb":2}})"},
        {"getAppConfigInfo", R"({"appid":0})", R"({"code":1,"msg":"invalid params!"})"},
        {"getAppConfigInfo", R"({"appid":9})", R"({"code":0,"msg":"success!"})"},  // an empty object writes nothing
        {"getAppConfigInfo", R"({"appid":1005})", R"({"code":0,"msg":"success!","config":{"comment":{"enable":1}}})"},
        {"getPackageInfo", R"({"uri":"vqscript://tool"})", R"({"code":0,"msg":"success!","versionCode":12})"},
        {"getPackageInfo", R"({"uri":"file:///bin/sh"})", R"({"code":0,"msg":"success!","versionCode":0})"},
        {"launchPackageApp", R"({"uri":"file:///bin/sh"})", R"({"code":1,"msg":"startapp error!"})"},
        {"launchPackageApp", "{}", R"({"code":1,"msg":"startapp error!"})"},
        {"launchPackageApp", R"({"uri":"vqscript://tool"})", R"({"code":0,"msg":"success!"})"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(call(c.method, c.params), c.answer) << c.method << " " << c.params;
    EXPECT_EQ(app.ran, std::vector<std::string>{"vqscript://tool"}) << "only the registered program runs";
}

TEST_F(AppModule, TheClipboardTakesOnlyValidBase64TextAndGivesBase64) {
    const struct {
        const char* text;
        const char* copied;  // null: nothing copied
    } cases[] = {
        {"aGVsbG8=", "hello"},
        {"5L2g5aW9", "你好"},
        {"abc", nullptr},
        {"", nullptr},
        {"a=bc", nullptr},
        {"ab=c", nullptr},
        {"ab!c", nullptr},
        {"//79", nullptr},  // bytes that are no UTF-8 text
        {"AA==", nullptr},  // a NUL byte
    };
    for (const auto& c : cases) {
        platform.copied.clear();
        EXPECT_EQ(call("copyToClipboard", std::string(R"({"text":")") + c.text + "\"}"),
                  R"({"code":0,"msg":"success!"})");
        EXPECT_EQ(platform.copied, c.copied ? std::vector<std::string>{c.copied} : std::vector<std::string>{})
            << c.text;
    }
    EXPECT_EQ(call("copyFromClipboard"), R"({"code":0,"msg":"success!","text":""})");
    platform.clipboard = "hi";
    EXPECT_EQ(call("copyFromClipboard"), R"({"code":0,"msg":"success!","text":"aGk="})");
}

TEST_F(AppModule, PlatformHooksTakeTheirValuesAndAnswerNothing) {
    EXPECT_EQ(call("sendSystemBroadcast", R"({"action":"a.b","x":1})"), "");
    EXPECT_EQ(platform.broadcasts, std::vector<std::string>{R"(a.b {"x":1})"});
    for (const char* method : {"enterWakeLock", "leaveWakeLock", "startPhoneCall", "startSendSMSMsg",
                               "addSystemBroadcastReceiver", "removeSystemBroadcastReceiver", "onCloseWebViewSelf",
                               "callCustomerCenter"})
        EXPECT_EQ(call(method, R"({"phoneNumber":"10086","action":"x"})"), "") << method;
    EXPECT_TRUE(app.ran.empty());
}

// Params of every shape reach every method of the map: answers as listed, never a crash. Each method gets
// a page of its own, since some close it.
TEST_F(AppModule, ParamsOfAnyShapeNeverBreakAMethod) {
    vqExportJSAppObject module(nullptr);
    const char* const shapes[] = {"null", "[]", "\"text\"", "7", "{}",
                                  R"({"url":7,"res":null,"app":[1],"width":"800","height":{},"text":5,"appid":"1005",)"
                                  R"("orderno":{},"urlRegex":[],"action":9,"uri":null,"fullscreen":"yes"})",
                                  R"({"width":-5,"height":-5,"force":-2147483648,"appid":99999999999})"};
    for (const vqJSMethodMap::Method& method : module.GetJSMap().methods) {
        for (const char* shape : shapes) {
            SCOPED_TRACE(std::string(method.name) + " " + shape);
            call(method.name, shape);
            if (manager.GetCount() == 0) {
                manager.Update();
                open(0);
            }
            call("recoverViewSize");
        }
    }
}

}  // namespace
