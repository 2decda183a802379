#include "browser/vqBrowserHelper.h"
#include "browser/vqWebViewContext.h"
#include "browser/vqWebViews.h"
#include "os/DynamicLibrary.h"
#include "os/Process.h"
#include "os/UserFolders.h"
#include "platform/win/vqBrowserModule.h"
#include "testing/BrowserWindowsPlatform.h"
#include "testing/FakeBrowserControl.h"
#include "testing/RecordingWebPageApp.h"
#include "testing/ScopedAppServices.h"
#include "testing/ScopedService.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* kPage = "https://school.example.com/app/index.html";

// The scripted fake library beside this test program, under the name the loader opens.
vqtest::FakeBrowserControl* fakeLibrary() {
    static std::optional<os::DynamicLibrary> library;
    std::string error;
    if (!library)
        library = os::DynamicLibrary::open(os::Process::executableFolder() / "libcefv3" / "VQCefV3.so", &error);
    auto control = library ? library->function<vqtest::FakeBrowserControl*()>("FakeBrowserControl", &error) : nullptr;
    return control ? control() : nullptr;
}

class BrowserLibrary : public ::testing::Test {
protected:
    BrowserLibrary() { app.trusted.origins = {"school.example.com"}; }

    int64_t openPage(bool active = true) {
        auto* context = webViews.GetManager().OpenWebView(0, kPage, nullptr, true, true, 0, active, false, 0, 0);
        return context ? context->GetBrowserId() : 0;
    }

    vqtest::TempHome home;
    vqtest::RecordingWebPageApp app;
    vqtest::BrowserWindowsPlatform windows;
    vqtest::ScopedService<CPlatformInterface> windowsRegistration{&windows};
    vqtest::ScopedAppServices appRegistration{&app};
    vqWebViews webViews;
};

// The UI thread's load waits for a worker that is still opening the library, and never opens it twice.
TEST_F(BrowserLibrary, ReadsTheLibraryOnAWorkerThatTheUIThreadsLoadWaitsFor) {
    windows.PreloadBrowserApp();
    ASSERT_TRUE(windows.NotifyBrowserApp());
    EXPECT_TRUE(vqBrowserModule::IsLoaded());
    EXPECT_TRUE(windows.PreloadBrowserApp());
    EXPECT_NE(fakeLibrary(), nullptr);
}

// At the program's end nothing is opened any more, so the process never ends while the loader maps the
// library (its sanitizer runtime once started again after the process's clean-up and aborted the exit).
// A fresh process: the library is loaded for good in this one.
TEST(BrowserLibraryEnd, NoOpeningStartsOnceTheProgramFinishesLoading) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            vqBrowserModule::FinishLoading();
            vqBrowserModule::LoadInBackground();
            vqBrowserModule::Load();
            std::exit(vqBrowserModule::IsLoaded() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(BrowserLibrary, LoadsTheLibraryAndRunsAPageCallThroughIt) {
    ASSERT_TRUE(windows.NotifyBrowserApp());
    EXPECT_TRUE(vqBrowserModule::IsLoaded());
    vqtest::FakeBrowserControl* fake = fakeLibrary();
    ASSERT_NE(fake, nullptr);
    EXPECT_EQ(fake->ProfileFolder(), (os::UserFolders::dataRoot() / "vqshell_cef3").string());

    const int64_t id = openPage();
    ASSERT_NE(id, 0);
    EXPECT_EQ(fake->LastBrowserId(), id);
    EXPECT_EQ(fake->Url(id), kPage);
    EXPECT_EQ(fake->Navigate(id, kPage), 1);
    fake->PostFromThread(id, kPage,
                         {R"({"type":1,"callback":"5","module":"theTestModule","method":"echo","params":{"t":"课"}})"});
    fake->PostFromThread(id, "https://elsewhere.example/",
                         {R"({"type":1,"callback":"6","module":"theTestModule","method":"echo"})"});
    EXPECT_TRUE(fake->PageCalls(id).empty());
    const int before = fake->Steps();
    webViews.Step();
    EXPECT_EQ(fake->Steps(), before + 1);
    EXPECT_EQ(fake->PageCalls(id),
              std::vector<std::string>{R"(__onCallJS__ {"type":2,"callback":"5","params":{"t":"课"}})"});
    // An own app link is not followed: it becomes the pending app switch and the web view closes.
    EXPECT_EQ(fake->Navigate(id, "vqshell://app?id=4"), 0);
    webViews.Step();
    ASSERT_EQ(app.switches.size(), 1u);
    EXPECT_TRUE(fake->Closed(id));
}

// The back key closes the web view between the library's steps: the library still steps once after the
// last window went, or its window would stay on screen, dead.
TEST_F(BrowserLibrary, TheLibraryStepsOnceMoreAfterTheLastWindowCloses) {
    ASSERT_TRUE(windows.NotifyBrowserApp());
    vqtest::FakeBrowserControl* fake = fakeLibrary();
    ASSERT_NE(fake, nullptr);
    const int64_t id = openPage();
    ASSERT_NE(id, 0);
    webViews.Step();

    webViews.CloseWebView(id);
    ASSERT_TRUE(fake->Closed(id));
    int before = fake->Steps();
    webViews.Step();
    EXPECT_EQ(fake->Steps(), before + 1) << "the close is carried out";
    before = fake->Steps();
    webViews.Step();
    EXPECT_EQ(fake->Steps(), before) << "no window left to step";
}

TEST_F(BrowserLibrary, SendsEventsOnlyToTheTrustedPageShownOnTop) {
    ASSERT_TRUE(windows.NotifyBrowserApp());
    vqtest::FakeBrowserControl* fake = fakeLibrary();
    ASSERT_NE(fake, nullptr);
    const int64_t first = openPage();
    fake->Navigate(first, kPage);
    const int64_t second = openPage();
    EXPECT_FALSE(fake->Visible(first));
    EXPECT_TRUE(fake->Visible(second));
    EXPECT_EQ(windows.GetVisibleWebWindow(), second);
    fake->Navigate(second, "https://elsewhere.example/");
    webViews.SendEventToTopPage("foreground", nullptr);
    EXPECT_TRUE(fake->PageCalls(second).empty());

    // The page asks to close (notice 1): the one below comes back.
    fake->Notify(second, 1);
    EXPECT_TRUE(fake->Closed(second));
    EXPECT_TRUE(fake->Visible(first));
    webViews.SendEventToTopPage("foreground", nullptr);
    EXPECT_EQ(fake->PageCalls(first), std::vector<std::string>{R"(__onCallJS__ {"type":3,"method":"foreground"})"});
    EXPECT_FALSE(windows.CallPageScript(second, "{}"));
    EXPECT_FALSE(windows.ShowWebWindow(second));
}

}  // namespace

namespace {

TEST_F(BrowserLibrary, WindowOperationsKnowOnlyLiveWindowsAndCallOnlyLoadedPages) {
    ASSERT_TRUE(windows.NotifyBrowserApp());
    vqtest::FakeBrowserControl* fake = fakeLibrary();
    ASSERT_NE(fake, nullptr);
    const int64_t id = openPage();
    ASSERT_NE(id, 0);

    EXPECT_TRUE(windows.CallPageScript(id, R"({"type":3})")) << "a page not loaded yet";
    EXPECT_TRUE(fake->PageCalls(id).empty());
    fake->Navigate(id, kPage);
    EXPECT_TRUE(windows.CallPageScript(id, R"({"type":3})"));
    EXPECT_EQ(fake->PageCalls(id), std::vector<std::string>{R"(__onCallJS__ {"type":3})"});

    EXPECT_EQ(windows.GetVisibleWebWindow(), id);
    EXPECT_TRUE(windows.HideWebWindow(id));
    EXPECT_FALSE(fake->Visible(id));
    EXPECT_EQ(windows.GetVisibleWebWindow(), 0) << "the only visible window was hidden";
    EXPECT_TRUE(windows.ShowWebWindow(id));
    EXPECT_EQ(windows.GetVisibleWebWindow(), id);

    for (int64_t unknown : {int64_t{0}, id + 1, int64_t{-1}}) {
        EXPECT_FALSE(windows.CloseWebWindow(unknown)) << unknown;
        EXPECT_FALSE(windows.ShowWebWindow(unknown)) << unknown;
        EXPECT_FALSE(windows.HideWebWindow(unknown)) << unknown;
        EXPECT_FALSE(windows.CallPageScript(unknown, "{}")) << unknown;
    }
    EXPECT_TRUE(windows.CloseWebWindow(id));
    EXPECT_TRUE(fake->Closed(id));
    EXPECT_FALSE(windows.CloseWebWindow(id));
    EXPECT_EQ(windows.GetVisibleWebWindow(), 0);
}

}  // namespace
