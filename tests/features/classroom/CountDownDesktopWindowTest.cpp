/*
 * Checks the desktop countdown window in two ways: as plain geometry for a 1920 by 1080 screen,
 * and as real windows on an X display. The fixture gives CCountDownThread a factory that makes
 * TrackedWindow objects, whose constructor and destructor keep g_shown in step with the live
 * window, so a test sees opening and closing without asking the thread. Waits go through Until,
 * which steps the engine and GTK and syncs with the X server before it tests the condition.
 * Position, size and pixels are then read back from the server.
 */
#include "features/classroom/countdown/CCountDownDesktopWindow.h"
#include "features/classroom/countdown/CCountDownThread.h"

#include "os/gtk/GtkSession.h"
#include "testing/EngineHarness.h"
#include "testing/RecordingGlobalEvents.h"
#include "testing/GtkTestDisplay.h"
#include "testing/X11Click.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <gdk/gdkx.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Geometry = CCountDownDesktopWindow::Geometry;

TEST(CountDownDesktopGeometry, CornersFollowTheScreenWidthAndModeFiveCoversTheScreen) {
    struct Case {
        int mode;
        bool made;
        Geometry geometry;
    };
    // 1920 wide: w = 320, h = 106.
    const Case cases[] = {
        {0, false, {}},
        {1, true, {0, 0, 320, 106, true}},
        {2, true, {0, 1080 - 106, 320, 106, true}},
        {3, true, {1920 - 320, 0, 320, 106, true}},
        {4, true, {1920 - 320, 1080 - 106, 320, 106, true}},
        {5, true, {0, 0, 1920, 1080, false}},
        {6, false, {}},
        {-1, false, {}},
    };
    for (const Case& c : cases) {
        Geometry got;
        ASSERT_EQ(CCountDownDesktopWindow::GetGeometry(c.mode, 1920, 1080, &got), c.made) << c.mode;
        // A refused mode, such as 0, 6 or -1, has no geometry to compare, so only the return value
        // counts.
        if (!c.made)
            continue;
        EXPECT_EQ(got.x, c.geometry.x) << c.mode;
        EXPECT_EQ(got.y, c.geometry.y) << c.mode;
        EXPECT_EQ(got.width, c.geometry.width) << c.mode;
        EXPECT_EQ(got.height, c.geometry.height) << c.mode;
        EXPECT_EQ(got.topmost, c.geometry.topmost) << c.mode;
    }
}

// The desktop window the countdown holds now, if any.
CCountDownDesktopWindow* g_shown = nullptr;

// Tracks one window at a time: the destructor clears g_shown whichever window it points at. The
// tests therefore wait for null before they ask for the next window.
class TrackedWindow : public CCountDownDesktopWindow {
public:
    TrackedWindow() { g_shown = this; }
    ~TrackedWindow() override { g_shown = nullptr; }
};

// The real countdown window on a virtual display.
class CountDownDesktopWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        x = vqtest::GtkTestDisplay(&why);
        // The skip leaves SetUp before the thread is fetched, yet gtest still runs TearDown, which
        // is why TearDown tests thread for null.
        if (!x)
            GTEST_SKIP() << why;
        screenWidth = DisplayWidth(x, DefaultScreen(x));
        screenHeight = DisplayHeight(x, DefaultScreen(x));
        CCountDownThread::SetWindowFactory([] { return std::make_unique<TrackedWindow>(); });
        thread = CCountDownThread::GetOrCreate();
    }
    void TearDown() override {
        if (thread) {
            // The worker is stopped before the factory is taken away, so no countdown is left
            // running that could ask for a window.
            EXPECT_TRUE(thread->StopAndWait(30000));
        }
        CCountDownThread::SetWindowFactory(nullptr);
        vqtest::EngineHarness::purgeFileUtils();
    }

    // Frames, with GTK and the X server kept up, until the condition holds.
    bool Until(const std::function<bool()>& condition) {
        return harness.stepUntil([&] {
            os::GtkSession::step();
            XSync(x, False);
            return condition();
        });
    }
    Window Shown() { return g_shown ? g_shown->GetNativeWindow() : 0; }
    bool Viewable(Window window) {
        XWindowAttributes attributes = {};
        // The zero test comes first so that Xlib is never asked about a window that does not exist
        // yet. IsViewable also requires the window's ancestors to be mapped.
        return window && XGetWindowAttributes(x, window, &attributes) && attributes.map_state == IsViewable;
    }
    // Whether any pixel of the window's middle row is white, and its top-left corner black.
    bool ShowsWhiteDigitsOnBlack(Window window, int width, int height) {
        // XGetImage raises an X error for a window that is not viewable, so callers wait for
        // Viewable first. The mask below keeps the 24 colour bits and drops whatever the server
        // puts above them.
        XImage* image = XGetImage(x, window, 0, 0, width, height, AllPlanes, ZPixmap);
        if (!image)
            return false;
        bool white = false;
        for (int col = 0; col < width && !white; ++col)
            white = (XGetPixel(image, col, height / 2) & 0xFFFFFF) == 0xFFFFFF;
        const bool black = (XGetPixel(image, 1, 1) & 0xFFFFFF) == 0;
        XDestroyImage(image);
        return white && black;
    }
    void PressEscape(Window window) {
        // Fake key events go to whichever window has the focus, so the focus is set first. Setting
        // it also needs a viewable window.
        XSetInputFocus(x, window, RevertToParent, CurrentTime);
        XTestFakeKeyEvent(x, XKeysymToKeycode(x, XK_Escape), True, CurrentTime);
        XTestFakeKeyEvent(x, XKeysymToKeycode(x, XK_Escape), False, CurrentTime);
        XSync(x, False);
    }

    vqtest::EngineHarness harness;
    vqtest::RecordingGlobalEvents fullScreen{CCountDownDesktopWindow::kFullScreenEvent};
    Display* x = nullptr;
    int screenWidth = 0;
    int screenHeight = 0;
    CCountDownThread* thread = nullptr;
};

TEST_F(CountDownDesktopWindowTest,
       EachModeShowsWhiteDigitsOnBlackWhereItBelongsAndEscapeOnlyTurnsTheDisplayOff) {
    for (int mode = 1; mode <= 5; ++mode) {
        Geometry expected;
        ASSERT_TRUE(CCountDownDesktopWindow::GetGeometry(mode, screenWidth, screenHeight, &expected));
        thread->Start(100, false, mode);
        ASSERT_TRUE(Until([&] { return Viewable(Shown()); })) << mode;
        const Window window = Shown();
        int left = -1, top = -1;
        Window child = 0;
        // The position is polled because a window can be mapped before it has reached its place.
        // Translating its own 0,0 to the root window gives screen coordinates whatever its parent
        // is.
        ASSERT_TRUE(Until([&] {
            XTranslateCoordinates(x, window, DefaultRootWindow(x), 0, 0, &left, &top, &child);
            return left == expected.x && top == expected.y;
        })) << mode
            << ": at " << left << "," << top;
        XWindowAttributes attributes = {};
        XGetWindowAttributes(x, window, &attributes);
        EXPECT_EQ(attributes.width, expected.width) << mode;
        EXPECT_EQ(attributes.height, expected.height) << mode;
        EXPECT_TRUE(Until([&] { return ShowsWhiteDigitsOnBlack(window, expected.width, expected.height); }))
            << mode;

        PressEscape(window);
        ASSERT_TRUE(Until([&] { return !g_shown; })) << mode;
        // Escape resets the display mode to 0 but leaves the countdown running, so the next pass
        // starts a new run over a live one.
        EXPECT_EQ(thread->GetShowPos(), 0) << mode;
        EXPECT_EQ(thread->GetStatus(), CCountDownThread::kRunning) << mode;
    }
    // Only the full screen said it covers the screen.
    int coverings = 0;
    for (intptr_t value : fullScreen.values)
        coverings += value == 1;
    // Modes 1 to 4 must not report 1, so five windows give a single covering. The last value is 0
    // because the full screen was closed at the end.
    EXPECT_EQ(coverings, 1);
    EXPECT_EQ(fullScreen.values.back(), 0);
}

TEST_F(CountDownDesktopWindowTest, TheFullScreenCloseButtonTurnsTheDisplayOffAndAFinishedCountdownHasNone) {
    thread->Start(100, false, 5);
    ASSERT_TRUE(Until([&] { return Viewable(Shown()); }));
    ASSERT_TRUE(Until([&] { return ShowsWhiteDigitsOnBlack(Shown(), screenWidth, screenHeight); }));
    // The point is counted from the bottom right corner: on a 1920 by 1080 screen it is 1920 - 132
    // = 1788 across and 1080 - 88 = 992 down.
    vqtest::clickWindow(x, Shown(), screenWidth - 176 + 44, screenHeight - 132 + 44);
    ASSERT_TRUE(Until([&] { return !g_shown; }));
    EXPECT_EQ(thread->GetShowPos(), 0);

    // The countdown is still running after the click, so choosing a mode is enough to bring a
    // window back. The reset then has an open window to remove.
    thread->SetShowPos(1);
    ASSERT_TRUE(Until([&] { return Viewable(Shown()); }));
    ASSERT_TRUE(CCountDownThread::ResetCountDown());
    EXPECT_TRUE(Until([&] { return !g_shown; }));
}

}  // namespace
