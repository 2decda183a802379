/*
 * Follows app pages that are loaded in hidden web views ahead of use, with a clock that the tests
 * move by hand. Each frame lets the preloader start at most one waiting app through the app's
 * start function, which opens the page by the same OpenWebPage call as a visible one. The page
 * then announces its launch and leaves a callback. When the app is really opened, the hidden web
 * view is shown and gets the new query through that callback.
 */
#include "base/vqClock.h"
#include "browser/vqWebViewContext.h"
#include "browser/vqWebViews.h"
#include "engine/core/CCScene.h"
#include "testing/EngineHarness.h"
#include "testing/RecordingWebPageApp.h"
#include "testing/RecordingWebWindows.h"
#include "testing/ScopedAppServices.h"
#include "testing/ScopedService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The clock lives outside the fixture because its source is a lambda without captures. It is not
// set back between tests, so they only add to it and never rely on its value.
int64_t g_now = 1000000;

class WebViewPreloader : public ::testing::Test {
protected:
    WebViewPreloader() {
        vq_set_now_source([] { return g_now; });
        app.trusted.origins = {"school.example.com"};
        // The app dispatch opens an app's page through the web views, hidden while it preloads.
        app.startApp = [this](int appId, bool preload) {
            vqWebPageRequest request;
            request.url = "https://school.example.com/app" + std::to_string(appId) + "/index.html?start=1";
            request.appId = appId;
            request.h5Mode = true;
            request.preload = preload;
            return webViews.OpenWebPage(request);
        };
        // An ordinary scene runs first, so that a test can see it give way to a web view's
        // placeholder scene.
        harness.director().runWithScene(cocos2d::CCScene::create());
        harness.step();
    }
    // The clock source outlasts the fixture unless it is taken out, and would then go on serving
    // g_now to later tests.
    ~WebViewPreloader() override { vq_set_now_source(nullptr); }

    vqWebViewManager& manager() { return webViews.GetManager(); }
    vqWebViewPreloader& preloader() { return manager().GetPreloader(); }
    // The page announces it has launched and gives its callback for the launch address.
    void announceLaunch(int64_t id, const char* callback) {
        // The page first reports its address, and only then sends the call that carries the
        // callback.
        manager().OnPageText(id, nullptr, R"({"type":5,"url":"https://school.example.com/app/index.html"})");
        manager().OnPageText(id, "https://school.example.com/app/index.html",
                             (std::string(R"({"type":3,"method":"_custom_native_event_","callback":")") + callback +
                              R"(","params":{"event":"_launch_event_","param":{}}})")
                                 .c_str());
    }
    // The web views go first, so that a scene change they ask for is carried out by the engine in
    // the same frame.
    void frame() {
        webViews.Step();
        harness.step();
    }
    // Differs from the preloading start only in the query and the missing preload flag, so a
    // hidden web view of the same app can serve it.
    bool open(int appId, const std::string& query) {
        vqWebPageRequest request;
        request.url = "https://school.example.com/app" + std::to_string(appId) + "/index.html?" + query;
        request.appId = appId;
        request.h5Mode = true;
        return webViews.OpenWebPage(request);
    }

    vqtest::EngineHarness harness;
    vqtest::RecordingWebWindows windows;
    vqtest::RecordingWebPageApp app;
    vqtest::ScopedService<CPlatformInterface> windowsRegistration{&windows};
    vqtest::ScopedAppServices appRegistration{&app};
    vqWebViews webViews;
};

TEST_F(WebViewPreloader, PreloadsOneAppAPassAndTheNextAtOnceAfterTheLaunchAnnouncement) {
    webViews.SetPreloadedApps({11, 12, 13});
    frame();
    ASSERT_EQ(app.started, std::vector<int>{11});
    ASSERT_EQ(manager().GetCount(), 1u);
    vqWebViewContext* hidden = manager().FindContext(1);
    ASSERT_NE(hidden, nullptr);
    // Hidden means three things here: the context is not active, it has no placeholder scene, and
    // the window itself was created inactive.
    EXPECT_FALSE(hidden->IsActive());
    EXPECT_EQ(hidden->GetPlaceholderScene(), nullptr);
    EXPECT_NE(windows.windows[1].options.find(R"("active":false)"), std::string::npos);
    // Neither the clock nor the page has moved on, so app 12 has to wait.
    frame();
    EXPECT_EQ(app.started, std::vector<int>{11});

    // The announcement ends the wait for app 11, so app 12 starts in the next frame although no
    // time has passed.
    announceLaunch(1, "L1");
    frame();
    EXPECT_EQ(app.started, (std::vector<int>{11, 12}));

    // App 12 does not announce anything, so the time limit applies. Exactly kPassSeconds is not
    // yet enough; one second more is.
    g_now += vqWebViewPreloader::kPassSeconds;
    frame();
    EXPECT_EQ(app.started, (std::vector<int>{11, 12}));
    g_now += 1;
    frame();
    EXPECT_EQ(app.started, (std::vector<int>{11, 12, 13}));
}

TEST_F(WebViewPreloader, OpeningTakesTheHiddenWebViewAndPreparesTheNextOne) {
    webViews.SetPreloadedApps({11});
    frame();
    announceLaunch(1, "L1");
    frame();

    ASSERT_TRUE(open(11, "q=5"));
    harness.step();
    vqWebViewContext* first = manager().FindContext(1);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsActive() && first->IsShown());
    EXPECT_EQ(manager().GetTop(), first);
    EXPECT_EQ(harness.director().getRunningScene(), first->GetPlaceholderScene());
    // The page is not loaded again: its launch callback L1 gets just the query of the new address.
    EXPECT_EQ(windows.windows[1].pageTexts,
              std::vector<std::string>{R"({"type":2,"callback":"L1","params":{"code":0,"res":{"url":"q=5"}}})"});
    // App 11 is started a second time, which leaves hidden web view 2 ready for the next opening.
    EXPECT_EQ(app.started, (std::vector<int>{11, 11}));
    vqWebViewContext* prepared = manager().FindContext(2);
    ASSERT_NE(prepared, nullptr);
    EXPECT_FALSE(prepared->IsActive());

    // Web view 2 has not announced its launch, so there is no callback to use. It is taken all the
    // same, and its address becomes the one with q=6.
    ASSERT_TRUE(open(11, "q=6"));
    EXPECT_EQ(manager().GetTop(), prepared);
    EXPECT_TRUE(prepared->IsActive());
    EXPECT_EQ(prepared->GetUrl(), "https://school.example.com/app11/index.html?q=6");
}

TEST_F(WebViewPreloader, APreloadedWebViewThatClosesLeavesNoEntry) {
    webViews.SetPreloadedApps({11});
    frame();
    ASSERT_TRUE(preloader().HasApp(11));
    manager().OnPageText(1, nullptr, R"({"type":5,"url":"https://school.example.com/app/index.html"})");
    // The page closes itself, without the preloader being told directly; the entry must be gone
    // after the next frame.
    manager().OnPageText(1, "https://school.example.com/app/index.html", R"({"type":3,"method":"close"})");
    frame();
    EXPECT_FALSE(preloader().HasApp(11));
    EXPECT_EQ(manager().GetCount(), 0u);

    // With the entry gone, opening has to make a new web view; a stale entry would lead to the
    // closed one.
    ASSERT_TRUE(open(11, "q=1"));
    EXPECT_TRUE(manager().GetTop()->IsActive());
}

// An app whose start fails waits until the others were tried, and is given up after three failures.
TEST_F(WebViewPreloader, AFailedStartIsRetriedAfterTheOthersAtMostThreeTimes) {
    app.startApp = [](int appId, bool) { return appId != 11; };
    webViews.SetPreloadedApps({11, 12});
    // Each pass is one second longer than the limit, so time never holds a start back. App 11
    // fails, 12 gets its turn, 11 fails twice more, and the last two passes start nothing.
    for (int pass = 0; pass < 6; ++pass) {
        frame();
        g_now += vqWebViewPreloader::kPassSeconds + 1;
    }
    EXPECT_EQ(app.started, (std::vector<int>{11, 12, 11, 11}));
}

TEST_F(WebViewPreloader, NothingIsPreloadedWhileNobodyIsSignedIn) {
    app.loggedIn = false;
    webViews.SetPreloadedApps({11});
    frame();
    EXPECT_TRUE(app.started.empty());

    // The list was kept while nobody was signed in, so it need not be set again.
    app.loggedIn = true;
    frame();
    EXPECT_EQ(app.started, std::vector<int>{11});
    // Id 0 closes every web view and also empties the preload list, so app 11 does not come back
    // when time passes.
    webViews.CloseWebView(0);
    EXPECT_FALSE(preloader().HasApp(11));
    g_now += 100;
    frame();
    EXPECT_EQ(app.started, std::vector<int>{11});
}

// A web-app domain opens every app's page at that host, the start parameter still in the fragment, while a
// plain page keeps its address; an empty domain, and closing every web view at a sign-out, give the apps
// their own addresses again.
TEST_F(WebViewPreloader, AWebAppDomainOpensEveryAppsPageAtThatHost) {
    // Gives the address the window was really opened with, or an empty text when no web view is on
    // top.
    const auto openedUrl = [&](int appId, const std::string& query) {
        vqWebPageRequest request;
        request.url = "https://school.example.com/app" + std::to_string(appId) + "/index.html?" + query;
        request.appId = appId;
        request.h5Mode = true;
        EXPECT_TRUE(webViews.OpenWebPage(request));
        vqWebViewContext* top = manager().GetTop();
        return top ? windows.windows[top->GetBrowserId()].url : std::string();
    };
    webViews.SetWebAppDomain("192.168.1.20:8080");
    EXPECT_EQ(openedUrl(21, "_reactParam=id7"), "http://192.168.1.20:8080#id7");
    EXPECT_EQ(openedUrl(22, "x=1"), "http://192.168.1.20:8080");
    // App id 0 marks a plain page, which the domain leaves alone.
    EXPECT_EQ(openedUrl(0, "x=1"), "https://school.example.com/app0/index.html?x=1");

    webViews.SetWebAppDomain("");
    EXPECT_EQ(openedUrl(23, "x=1"), "https://school.example.com/app23/index.html?x=1");

    webViews.SetWebAppDomain("192.168.1.20:8080");
    webViews.CloseWebView(0);
    EXPECT_EQ(openedUrl(24, "x=1"), "https://school.example.com/app24/index.html?x=1");
}

}  // namespace
