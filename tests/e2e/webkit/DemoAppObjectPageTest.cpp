#include "base/vqJson.h"
#include "browser/vqWebViews.h"
#include "tests/e2e/DemoSessionFixture.h"
#include "tests/e2e/webkit/DemoPageRun.h"
#include "testing/BrowserWindowsPlatform.h"
#include "testing/LoginSessionStores.h"
#include "testing/VirtualDisplay.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

// A platform page in the real browser library works with the client's app module: the app's draft is kept
// on disk for the user only and read back, a picture the page made is stored among the client's
// resources, and the watched part of a lesson reaches the platform.
class DemoAppObjectPage : public vqtest::DemoPlatformSession {
protected:
    // The session's data, where watch reports queue, as the program registers it.
    vqtest::LoginSessionStores stores;
    vqtest::BrowserWindowsPlatform windows;
    vqtest::ScopedService<CPlatformInterface> windowsRegistration{&windows};
    vqWebViews webViews;
    vqtest::ScopedService<vqWebViewServices> webViewsRegistration{&webViews};
};

TEST_F(DemoAppObjectPage, APlatformPageKeepsADraftStoresAPictureAndReportsWatchingThroughTheClient) {
    std::string why;
    if (!vqtest::VirtualDisplay::ensure(&why))
        GTEST_SKIP() << why;
    setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 1);
    ASSERT_TRUE(signIn("pupil02", "pupil123"));
    std::unique_ptr<vqJson> answers =
        vqtest::RunDemoPage(webViews, harness, platform.baseUrl() + "/webapps/lessonnotes/index.html", "demo_appobject_done");
    ASSERT_NE(answers, nullptr);
    // The page's work is done; its engine is let go before the platform's side is awaited.
    webViews.CloseWebView(0);

    EXPECT_EQ(answers->getChildInt("status", "code", -1), 0);
    EXPECT_EQ(answers->getChildInt("save", "result", -1), 0);
    vqJson* draft = answers->getObjectPath("load", "object", false);
    ASSERT_NE(draft, nullptr);
    EXPECT_EQ(draft->getInt("page", 0), 3);
    struct stat info {};
    ASSERT_EQ(stat((app.GetUserDataDir() + "local_1005.json").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    EXPECT_EQ(answers->getChildInt("store", "result", -1), 0);
    const std::string stored = answers->getChildString("store", "res", "");
    EXPECT_EQ(stored.rfind("imfile:", 0), 0u) << stored;
    EXPECT_EQ(answers->getChildInt("cached", "result", -1), 0);

    EXPECT_EQ(answers->getChildInt("watched", "code", -1), 0);
    EXPECT_TRUE(waitForDb("SELECT user_id || '/' || progress || '/' || view_increment || '/' || last_progress "
                          "FROM watch_progress WHERE video_id = 'lesson-9.mp4'",
                          {}, "2002/3F/1/120"));
}

}  // namespace
