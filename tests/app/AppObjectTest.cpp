#include "app/AppDelegateBase.h"
#include "app/public/AppLaunchDelegate.h"
#include "app/public/CResourceRef.h"
#include "runtime/vqAppWorkerServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqResourcePlaceServices.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/common/vqSettingsDocumentServices.h"
#include "ui/scene/vqAdServices.h"
#include "runtime/CPlatformInterface.h"
#include "app/public/vqUserDatabaseServices.h"
#include "runtime/vqWebViewServices.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCEGLView.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCTextureCache.h"
#include "engine/core/CCTouchDispatcher.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqTextTables.h"
#include "testing/EngineHarness.h"
#include "testing/RecordingPlatform.h"
#include "testing/ScopedService.h"
#include "testing/AppTestFixture.h"
#include "testing/RecordingDialogs.h"
#include "testing/RecordingLoginServices.h"
#include "testing/TestAppBase.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/scene/CEasyScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// What the subsystems around the application object saw, in order: the Teardown fakes below note their
// calls here, so a test sees the order across them.
std::vector<std::string>* g_seen = nullptr;

void see(const char* what) {
    if (g_seen)
        g_seen->push_back(what);
}

class TeardownAds : public vqAdServices {
public:
    void Clear() override { see("ads cleared"); }
};

class TeardownUserDatabase : public vqUserDatabaseServices {
public:
    void Close() override { see("user database closed"); }
};

class TeardownWebViews : public vqWebViewServices {
public:
    void CloseWebView(int64_t id) override {
        if (id == 0)
            see("every web view closed");
    }
};

class TeardownDelegate : public AppLaunchDelegate {
public:
    explicit TeardownDelegate(bool usesAds) : m_bUsesAds(usesAds) {}
    ~TeardownDelegate() override { see("delegate released"); }
    bool UsesLaunchAd() override { return m_bUsesAds; }
    void ReleaseClients() override { see("delegate clients released"); }

private:
    bool m_bUsesAds;
};

class TestApp : public vqtest::TestAppBase {
public:
    explicit TestApp(bool usesAds = false) : m_bUsesAds(usesAds) {}
    const char* GetAppNameById(int id) override { return id == 11 ? "vqtest" : nullptr; }
    AppLaunchDelegate* CreateLaunchDelegate(vqJson* options) override {
        auto* delegate = new TeardownDelegate(m_bUsesAds);
        delegate->Init(options);
        delegate->autorelease();
        return delegate;
    }

private:
    bool m_bUsesAds;
};

class EventListener : public cocos2d::CCObject {
public:
    void OnEvent(int id, void*, void*, void*) { ids.push_back(id); }
    std::vector<int> ids;
};

class AppObject : public vqtest::AppTestFixture {
protected:
    AppObject() {
        g_seen = &seen;
        installTextTables(R"({"MsgStrings":{"msg_Prompt_Rotate_Once":"Turning in %d s"}})");
        // The login server is a closed local port.
        writeSettings(R"({"setting":{"LoginServer":"127.0.0.1:1"}})");
    }
    ~AppObject() override {
        RemoveGlobalParam("exchange_user");
        g_seen = nullptr;
    }

    std::vector<std::string> seen;
    TeardownAds ads;
    TeardownUserDatabase userDatabase;
    vqtest::RecordingPlatform platform;
    TeardownWebViews webViews;
    vqtest::RecordingLoginServices loginScenes;
    vqtest::ScopedService<vqAdServices> adsRegistered{ads};
    vqtest::ScopedService<vqUserDatabaseServices> userDatabaseRegistered{userDatabase};
    vqtest::ScopedService<CPlatformInterface> platformRegistered{platform};
    vqtest::ScopedService<vqWebViewServices> webViewsRegistered{webViews};
    vqtest::ScopedService<vqLoginServices> loginScenesRegistered{loginScenes};
};

TEST_F(AppObject, TearsDownInTheOrderItsNeighboursRelyOn) {
    struct {
        bool usesAds;
        std::vector<std::string> order;
    } cases[] = {
        {false, {"delegate clients released", "delegate released", "user database closed"}},
        {true, {"ads cleared", "delegate clients released", "delegate released", "user database closed"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.usesAds ? "launch adverts" : "no launch adverts");
        cocos2d::CCTouchDispatcher* engineTouches = harness.director().getTouchDispatcher();
        {
            EXPECT_EQ(GetAppDelegateBase(), nullptr);
            TestApp app(c.usesAds);
            EXPECT_EQ(GetAppDelegateBase(), &app);
            ASSERT_NO_FATAL_FAILURE(runToFirstScreen(app));
            ASSERT_TRUE(app.PushPrivateTouchDispatcher());  // a document view is open at exit
            seen.clear();
        }
        EXPECT_EQ(seen, c.order);
        EXPECT_EQ(GetAppDelegateBase(), nullptr);
        EXPECT_EQ(harness.director().getDelegate(), nullptr);
        EXPECT_EQ(harness.director().getTouchDispatcher(), engineTouches);
        EXPECT_EQ(harness.view().getTouchDelegate(), engineTouches);
    }
}

// The loader reads through the application's file access, which goes with the application.
TEST_F(AppObject, PicturesStillLoadingAreDroppedBeforeTheFileAccessGoes) {
    auto* waiting = new cocos2d::CCObject();
    {
        TestApp app(false);
        ASSERT_NO_FATAL_FAILURE(runToFirstScreen(app));
        cocos2d::CCTextureCache::sharedTextureCache()->addImageAsync("pictures/still-loading.png", waiting,
                                                                     nullptr);
        EXPECT_EQ(waiting->retainCount(), 2u);
    }
    EXPECT_EQ(waiting->retainCount(), 1u);
    waiting->release();
}

TEST_F(AppObject, PublishesItselfBeforeItStartsItsLibraries) {
    std::vector<bool> publishedWhenCurlStarted;
    engine::setLogSink([&](const std::string& line) {
        if (line.find("libcurl Ver=") != std::string::npos)
            publishedWhenCurlStarted.push_back(GetAppDelegateBase() != nullptr);
    });
    {
        TestApp app;
        engine::setLogSink(nullptr);
        EXPECT_GT(app.GetSessionStartTime(), 0);
    }
    EXPECT_EQ(publishedWhenCurlStarted, std::vector<bool>{true});
}

TEST_F(AppObject, QuitTellsListenersEndsTheLoopAndStopsTheClients) {
    TestApp app;
    ASSERT_NO_FATAL_FAILURE(runToFirstScreen(app));
    cocos2d::CCTouchDispatcher* engineTouches = harness.director().getTouchDispatcher();
    EventListener listener;
    CGlobalEvent::AddListener(vqEvents::kQuitting, 0, &listener, globalevent_selector(EventListener::OnEvent),
                              nullptr);
    ASSERT_TRUE(app.PushPrivateTouchDispatcher());

    app.QuitApp();
    CGlobalEvent::RemoveListenersOf(&listener);
    EXPECT_EQ(listener.ids, std::vector<int>{1071});
    EXPECT_TRUE(harness.director().hasEnded());
    EXPECT_EQ(harness.director().getTouchDispatcher(), engineTouches);
    EXPECT_TRUE(GetAppWorkerServices().IsExiting());  // no request is queued after this
}

TEST_F(AppObject, TerminationEndsTheSessionAndClosesEveryWebView) {
    TestApp app;
    ASSERT_NO_FATAL_FAILURE(runToFirstScreen(app));
    int sessions = app.GetSessionCounter();
    seen.clear();
    app.applicationWillTerminate();
    EXPECT_EQ(seen, std::vector<std::string>{"every web view closed"});
    EXPECT_EQ(app.GetSessionCounter(), sessions + 1);
    EXPECT_TRUE(GetAppWorkerServices().IsExiting());
}

TEST_F(AppObject, LoginNameAndTeacherRoleFollowTheLoggedInUser) {
    TestApp app;
    ASSERT_NO_FATAL_FAILURE(runToFirstScreen(app));
    EXPECT_STREQ(app.GetLoginName(), "");
    EXPECT_TRUE(app.IsTeacherRole());
    struct {
        int role;
        bool teacher;
    } cases[] = {{0, true}, {1, false}, {2, false}, {3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.role);
        auto* user = new CUserLoginInfo();
        user->m_nUserID = 7;
        user->m_strLoginName = "pupil7";
        user->m_nUserRole = c.role;
        app.SetLoginUserInfo(user);
        EXPECT_STREQ(app.GetLoginName(), "pupil7");
        EXPECT_EQ(app.IsTeacherRole(), c.teacher);
    }
}

TEST_F(AppObject, ScreenClosedAfterALogoutStartsNoServerClient) {
    TestApp app;
    ASSERT_NO_FATAL_FAILURE(runToFirstScreen(app));
    app.Logout(false, false, false);  // the session's clients are gone
    std::vector<std::string> lines;
    engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
    CEasyScene* screen = CEasyScene::create();
    screen->retain();
    harness.step();
    screen->release();  // its pending requests are cancelled as it goes
    engine::setLogSink(nullptr);
    for (const std::string& line : lines)
        EXPECT_EQ(line.find("GetApiSocket"), std::string::npos) << line;
}

TEST_F(AppObject, ResourcesAreFetchedOverHttpsUnlessASettingNamesPlainHttp) {
    writeSettings(R"({"setting":{"LoginServer":"127.0.0.1:1","ImageServer":"http://img.local:8080",)"
                  R"("FileServer":"files.local:8443","reactappdownload":"cdn.local"}})");
    TestApp app;
    ASSERT_NO_FATAL_FAILURE(runToFirstScreen(app));
    struct {
        const char* reference;
        const char* url;
    } cases[] = {
        {"userlogo:1234", "http://img.local:8080/userlogo/1234_99.jpg"},
        {"file:Report.DOC", "https://files.local:8443/rest/dl/report.doc"},
        {"reactapp:pkg.zip", "https://cdn.local/pkg.zip"},
        {"reactapp:app/react/1166/f03e.dat", "https://cdn.local/app/react/1166/f03e.dat"},  // an app list package
        {"im:x", ""},  // no server for these kinds
        {"https://host/a.png", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CResourceRef(c.reference, CResourceRef::Origin::Outside).GetRemoteUrl(), c.url)
            << c.reference;
}

// Downloads take references from outside: they never name a local file, never leave the cache folder,
// and go to the server of their kind (or the full URL's own host).
TEST_F(AppObject, DownloadsOfOutsideReferencesStayInTheirCacheFolder) {
    writeSettings(R"({"setting":{"LoginServer":"127.0.0.1:1","ImageServer":"http://img.local:8080",)"
                  R"("FileServer":"files.local:8443"}})");
    TestApp app;
    ASSERT_NO_FATAL_FAILURE(runToFirstScreen(app));
    std::string folder = (harness.home().root() / "picked").string() + "/";
    struct {
        const char* reference;
        const char* folder;
        bool located;
        const char* url;
        const char* type;
        const char* localEnd;  // what the local path ends with; "" for no path
    } cases[] = {
        {"userlogo:1234", "", true, "http://img.local:8080/userlogo/1234_99.jpg", "userlogo", "/1234"},
        {"file:Report.DOC", "", true, "https://files.local:8443/rest/dl/report.doc", "file", "report.doc"},
        {"file:a.bin", folder.c_str(), true, "https://files.local:8443/rest/dl/a.bin", "file",
         "picked/a.bin"},
        {"https://host/docs/a.png", "", true, "https://host/docs/a.png", "https", "a.png"},
        {"file:a.bin?local=/etc/passwd", "", true, "https://files.local:8443/rest/dl/a.bin", "file", "a.bin"},
        {"/etc/passwd", "", false, "", "", ""},
        {"file:../../x.bin", folder.c_str(), false, "", "", ""},
    };
    for (const auto& c : cases) {
        vqDownloadPlace place;
        ASSERT_EQ(c.located, GetResourcePlaceServices().LocateDownload(c.reference, c.folder, 0, &place))
            << c.reference;
        if (!c.located)
            continue;
        EXPECT_EQ(c.url, place.url) << c.reference;
        EXPECT_EQ(c.type, place.type) << c.reference;
        std::string end = c.localEnd;
        ASSERT_GE(place.localPath.size(), end.size()) << c.reference;
        EXPECT_EQ(end, place.localPath.substr(place.localPath.size() - end.size())) << c.reference;
        EXPECT_EQ(place.localPath.find(".."), std::string::npos) << c.reference;
    }
}

TEST_F(AppObject, NewScreensGetTheEngineTouchesBackAndReachTheSettings) {
    TestApp app;
    ASSERT_NO_FATAL_FAILURE(runToFirstScreen(app));
    cocos2d::CCTouchDispatcher* engineTouches = harness.director().getTouchDispatcher();
    ASSERT_TRUE(app.PushPrivateTouchDispatcher());
    ASSERT_TRUE(app.PushPrivateTouchDispatcher());
    ASSERT_NE(harness.director().getTouchDispatcher(), engineTouches);
    ASSERT_NE(CEasyScene::create(), nullptr);
    EXPECT_EQ(harness.director().getTouchDispatcher(), engineTouches);
    app.PopPrivateTouchDispatcher();  // the document view closes later: nothing changes
    EXPECT_EQ(harness.director().getTouchDispatcher(), engineTouches);

    vqSettingsDocumentServices& screens = GetSettingsDocumentServices();
    ASSERT_NE(screens.GetSettingsDocument(), nullptr);
    screens.GetSettingsDocument()->setChildInt("setting", "nogap", 1);
    EXPECT_TRUE(screens.SaveSettingsDocument());
    EXPECT_EQ(readSettings()->getChildInt("setting", "nogap", 0), 1);
}

using AppScreenShape = AppObject;

TEST_F(AppScreenShape, DesignScalesFollowTheWindowFromTheLaunchOn) {
    writeSettings(R"({"setting":{"LoginServer":"127.0.0.1:1"},"landscape":{"rotateangle":90}})");
    harness.view().setFrameSize(1366, 768);
    TestApp app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_TRUE(app.GetWindowShape().IsLandscape());
    EXPECT_NEAR(GetScreenStateServices().GetFontScale(), 1366 / 1920.0f * 0.8f, 1e-4);
    EXPECT_NEAR(GetScreenStateServices().GetDesignScale(), 768 / 1080.0f * 0.8f, 1e-4);
    EXPECT_EQ(StdFontSize(45), 25);

    struct {
        float width, height;
        float fontScale, designScale;
    } cases[] = {
        {1080, 1920, 1, 1},
        {1920, 1080, 0.8f, 0.8f},
        {1080, 2160, 1, 1},  // 18:9 upright: the height does not stretch the design
        {768, 1024, 768 / 1080.0f, 1024 / 1920.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        harness.view().setFrameSize(c.width, c.height);
        app.GetWindowShape().SetupDesignResolution(&harness.view());
        EXPECT_NEAR(GetScreenStateServices().GetFontScale(), c.fontScale, 1e-4);
        EXPECT_NEAR(GetScreenStateServices().GetDesignScale(), c.designScale, 1e-4);
    }
}

TEST_F(AppScreenShape, UnknownDpiKeepsTheFoldersAndAWideViewTakesItsOwn) {
    TestApp app;
    cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
    harness.view().setFrameSize(1024, 768);
    app.GetWindowShape().SetupDesignResolution(&harness.view());
    ASSERT_EQ(files->getSearchResolutionsOrder(), std::vector<std::string>{"win32/"});

    harness.view().setDPI(0);
    app.GetWindowShape().SetupDesignResolution(&harness.view());
    EXPECT_EQ(app.GetWindowShape().GetDPI(), 206);
    EXPECT_FLOAT_EQ(app.GetWindowShape().GetScreenInches(), 10);
    EXPECT_EQ(app.GetWindowShape().GetScreenRatioKind(), 0);
    EXPECT_EQ(files->getSearchResolutionsOrder(), std::vector<std::string>{"win32/"});  // none handed over

    harness.view().setDPI(96);
    harness.view().setWideScreen(true);
    app.GetWindowShape().SetupDesignResolution(&harness.view());
    harness.view().setWideScreen(false);
    EXPECT_EQ(app.GetWindowShape().GetScreenRatioKind(), 1);
    EXPECT_EQ(files->getSearchResolutionsOrder(), (std::vector<std::string>{"9x16/", "4x3/"}));
}

TEST_F(AppScreenShape, TickAppliesASurfaceChangeThenMovesOrRebuildsTheScreens) {
    TestApp app;
    ASSERT_NO_FATAL_FAILURE(runToFirstScreen(app));
    cocos2d::CCScene* first = harness.director().getRunningScene();
    cocos2d::CCSize frame = harness.view().getFrameSize();
    int width = static_cast<int>(frame.width);
    int height = static_cast<int>(frame.height);
    EventListener logouts;
    CGlobalEvent::AddListener(vqEvents::kLoggingOut, 0, &logouts,
                              globalevent_selector(EventListener::OnEvent), nullptr);

    harness.resize(width, height - 40);  // the window's own report; within a tenth of the area
    harness.advance(0.5f);
    EXPECT_EQ(harness.view().getFrameSize().height, height - 40);
    EXPECT_FALSE(app.GetWindowShape().IsResizePending());
    EXPECT_EQ(harness.director().getRunningScene(), first);
    EXPECT_EQ(first->getPosition().y, -40);
    EXPECT_TRUE(logouts.ids.empty());

    harness.resize(width / 2, height / 2);
    harness.advance(0.5f);
    EXPECT_EQ(harness.view().getFrameSize().width, width / 2);
    EXPECT_NE(harness.director().getRunningScene(), first);
    CGlobalEvent::RemoveListenersOf(&logouts);
    EXPECT_EQ(logouts.ids.size(), 1u);
    EXPECT_NE(GetGlobalParam("exchange_user"), nullptr);  // the login screen logs the same user in again
}

TEST_F(AppScreenShape, RotationPromptCountsDownAndQuitsWhenTimeRunsOut) {
    vqtest::RecordingDialogs dialogs;
    vqtest::ScopedService<vqDialogServices> dialogsRegistered(dialogs);
    TestApp app;
    ASSERT_NO_FATAL_FAILURE(runToFirstScreen(app));
    app.GetWindowShape().SetPendingRotation(90);
    app.GetWindowShape().PromptPendingRotation();
    harness.advance(2.5f);
    EXPECT_EQ(dialogs.texts,
              (std::vector<std::string>{"Turning in 30 s", "Turning in 29 s", "Turning in 28 s"}));
    EXPECT_FALSE(harness.director().hasEnded());

    harness.advance(29);
    EXPECT_EQ(dialogs.texts.back(), "Turning in 0 s");
    EXPECT_EQ(dialogs.closedFor, &app.GetWindowShape());
    EXPECT_EQ(readSettings()->getChildInt("landscape", "rotateangle", -1), 0);
    EXPECT_TRUE(harness.director().hasEnded());
}

}  // namespace
