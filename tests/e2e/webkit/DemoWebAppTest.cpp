#include "app/public/CUserLoginInfo.h"
#include "base/vqJson.h"
#include "browser/vqWebViews.h"
#include "tests/e2e/DemoSessionFixture.h"
#include "tests/e2e/webkit/DemoPageRun.h"
#include "testing/BrowserWindowsPlatform.h"
#include "testing/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

// Leak checking stops every thread of the process at exit, and WebKit's threads make its tracer crash.
extern "C" int __lsan_is_turned_off() {
    return 1;
}

namespace {

// The platform's own web page, shown by the real browser library, asks the signed-in client to refresh
// its tasks through the page bridge and receives the application object's answer.
class DemoWebApp : public vqtest::DemoPlatformSession {
protected:
    vqtest::BrowserWindowsPlatform windows;
    vqtest::ScopedService<CPlatformInterface> windowsRegistration{&windows};
    vqWebViews webViews;
    vqtest::ScopedService<vqWebViewServices> webViewsRegistration{&webViews};
};

TEST_F(DemoWebApp, ThePlatformsTaskCentrePageReachesTheSignedInClientThroughTheBridge) {
    std::string why;
    if (!vqtest::VirtualDisplay::ensure(&why))
        GTEST_SKIP() << why;
    setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 1);
    ASSERT_TRUE(signIn("pupil02", "pupil123"));
    std::string shown;
    webViews.GetManager().GetPageEventListeners().Add(
        "demo_taskcentre_shown", nullptr,
        [&](cocos2d::CCObject*, int64_t, const char*, vqJson* params, const char*) {
            shown = params ? params->getString("answer", "") : "";
        },
        false);

    vqWebPageRequest page;
    page.url = platform.baseUrl() + "/webapps/taskcenter/index.html";
    page.h5Mode = true;
    ASSERT_TRUE(GetWebViewServices().OpenWebPage(page));
    EXPECT_TRUE(harness.stepUntil([&] { return !shown.empty(); }));
    EXPECT_EQ(shown, R"({"code":0,"res":{"msg":"success"}})");
    webViews.CloseWebView(0);
}

// The platform opens the service page in a web window of its own, with the user's identity in its query.
TEST_F(DemoWebApp, TheServicePageGreetsTheSignedInUserItWasOpenedFor) {
    std::string why;
    if (!vqtest::VirtualDisplay::ensure(&why))
        GTEST_SKIP() << why;
    setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 1);
    ASSERT_TRUE(signIn("pupil02", "pupil123"));
    const CUserLoginInfo* user = app.GetLoginUserInfo();
    ASSERT_NE(user, nullptr);
    const std::string serviceUrl = app.GetLoginAppValues().customerServiceUrl;
    ASSERT_EQ(serviceUrl, platform.baseUrl() + "/webapps/service/index.html");
    vqJson identity;
    bool greeted = false;
    webViews.GetManager().GetPageEventListeners().Add(
        "demo_service_identity", nullptr,
        [&](cocos2d::CCObject*, int64_t, const char*, vqJson* params, const char*) {
            std::string text;
            greeted = params && params->toString(&text) && identity.parse(text.c_str());
        },
        false);

    // A display name that looks like more of the query stays the name.
    const std::string name = user->m_strUserName + " 同学&u=1";
    ASSERT_TRUE(GetPlatformInterface().OpenCustomerService(user->m_nUserID, serviceUrl, "https://img.example.com/a b.png",
                                                           "Customer service", name, user->m_strLoginName));
    EXPECT_NE(windows.GetVisibleWebWindow(), 0);
    ASSERT_TRUE(harness.stepUntil([&] { return greeted; }));
    EXPECT_STREQ(identity.getString("u", ""), std::to_string(user->m_nUserID).c_str());
    EXPECT_STREQ(identity.getString("m", ""), "pupil02");
    EXPECT_EQ(identity.getString("n", ""), name);
    EXPECT_STREQ(identity.getString("l", ""), "https://img.example.com/a b.png");
    EXPECT_EQ(identity.getInt("names", 0), 1);
    webViews.CloseWebView(0);
    EXPECT_EQ(windows.GetVisibleWebWindow(), 0);
}

// A platform page reads the user's balances and the client's own information through the client's HTTP
// module: the platform's reply needs the session the client attaches only for its servers, the client's
// information comes from its local web-app server.
TEST_F(DemoWebApp, APlatformPageFetchesThroughTheClientsHttpModule) {
    std::string why;
    if (!vqtest::VirtualDisplay::ensure(&why))
        GTEST_SKIP() << why;
    setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 1);
    ASSERT_TRUE(signIn("pupil01", "pupil123"));
    std::unique_ptr<vqJson> answers =
        vqtest::RunDemoPage(webViews, harness, platform.baseUrl() + "/webapps/balances/index.html", "demo_httpinfo_done");
    ASSERT_NE(answers, nullptr);
    EXPECT_EQ(answers->getChildInt("assets", "code", -1), 0);
    EXPECT_EQ(answers->getChildInt("assets", "httpcode", 0), 200);
    vqJson* client = answers->getObjectPath("client", "ret", false);
    ASSERT_NE(client, nullptr);
    EXPECT_STREQ(client->getString("bundle", ""), "dar.od.vqshell");
    webViews.CloseWebView(0);
}

// A platform page asks the client for a lesson plan's preview pages, which the platform converts only once
// it is asked to, and for a recorded lesson's stream; the client asks the platform and answers the page.
TEST_F(DemoWebApp, APlatformPageGetsADocumentsPreviewPagesAndALessonsStreamThroughTheClient) {
    std::string why;
    if (!vqtest::VirtualDisplay::ensure(&why))
        GTEST_SKIP() << why;
    setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 1);
    ASSERT_TRUE(signIn("pupil01", "pupil123"));
    std::unique_ptr<vqJson> answers =
        vqtest::RunDemoPage(webViews, harness, platform.baseUrl() + "/webapps/lessonplan/index.html", "demo_documents_done");
    ASSERT_NE(answers, nullptr);
    EXPECT_EQ(answers->getChildInt("preview", "code", -1), 0);
    // Asked first, converting, then the pages.
    EXPECT_GE(answers->getInt("asked", 0), 3);
    std::vector<vqJsonNode*>* pages = answers->getObject("preview", false)->getArray("files");
    ASSERT_TRUE(pages && pages->size() == 3u);
    EXPECT_STREQ((*pages)[2]->getObject()->getString("res", ""), "lessonplan-p3.png");
    EXPECT_EQ((*pages)[2]->getObject()->getInt("width", 0), 1754);
    EXPECT_EQ(answers->getChildInt("video", "code", -1), 0);
    // The stream's address names an access value as its folder.
    const std::string video = answers->getChildString("video", "url", "");
    EXPECT_EQ(video.rfind(platform.baseUrl() + "/rest/dl/", 0), 0u) << video;
    EXPECT_EQ(video.substr(video.rfind('/')), "/lesson-hls-1-index.m3u8") << video;
    webViews.CloseWebView(0);
}

}  // namespace
