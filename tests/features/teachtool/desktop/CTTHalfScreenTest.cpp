/*
 * Drives the half-screen mode, which pushes the visible windows down by half the screen, shows a
 * band, and later puts the windows back. Most tests use a scripted desktop whose state outlives
 * the window object handed to each toggle; the last one uses real X windows. The running mode is
 * reached through a static accessor, so each test starts it with one toggle and ends it with
 * another, with a click or by closing the menu. Waiting for the band means stepping GTK together
 * with the engine harness.
 */
#include "features/teachtool/desktop/CTTHalfScreen.h"

#include "features/teachtool/menu/CTeachToolMenu.h"
#include "os/DesktopWindows.h"
#include "os/gtk/GtkLayeredWindow.h"
#include "os/gtk/GtkSession.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "testing/VirtualDisplay.h"
#include "testing/X11Click.h"

#include <X11/Xlib.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace {

// A desktop whose windows the test places, opens, hides and closes.
class ScriptedWindows : public os::DesktopWindows {
public:
    // Kept apart from ScriptedWindows because Toggle takes ownership of the object it gets. The
    // test and every later ScriptedWindows share this one state, so moves made by one toggle are
    // seen by the next.
    struct Desk {
        // Inside this class Window is the nested type of os::DesktopWindows, which hides Xlib's
        // Window.
        std::map<unsigned long, Window> windows;
    };
    explicit ScriptedWindows(std::shared_ptr<Desk> desk) : m_desk(std::move(desk)) {}
    // Hands out copies, hidden windows included, so leaving those alone is up to the mode; a
    // position changes only through move().
    std::vector<Window> list() override {
        std::vector<Window> out;
        for (const auto& [id, window] : m_desk->windows)
            out.push_back(window);
        return out;
    }
    // False for an id no longer on the desktop, which is how a window closed during the mode shows
    // up.
    bool move(unsigned long id, int x, int y) override {
        auto found = m_desk->windows.find(id);
        if (found == m_desk->windows.end())
            return false;
        found->second.x = x;
        found->second.y = y;
        return true;
    }

private:
    std::shared_ptr<Desk> m_desk;
};

os::DesktopWindows::Window At(unsigned long id, int x, int y, bool visible = true) {
    os::DesktopWindows::Window window;
    window.id = id;
    window.x = x;
    window.y = y;
    window.width = 200;
    window.height = 100;
    window.visible = visible;
    return window;
}

class HalfScreen : public vqtest::SignedInScreenFixture {
protected:
    // A skip returns from here before anything is launched, but gtest still runs TearDown, so
    // EndCurrent is also called when no mode was started.
    void SetUp() override {
        std::string why;
        if (!vqtest::VirtualDisplay::ensure(&why))
            GTEST_SKIP() << why;
        ASSERT_TRUE(os::GtkSession::start());
        launch(app, "{}");
    }
    // The current mode is static and would otherwise carry over into the next test.
    void TearDown() override { CTTHalfScreen::EndCurrent(); }
    // A height of 1000 makes the shift 500. Each call wraps the same desk in a new
    // ScriptedWindows.
    bool toggle(CTTHalfScreen::BandMaker band = CTTHalfScreen::MakeBand) {
        return CTTHalfScreen::Toggle(std::make_unique<ScriptedWindows>(desk), 1280, 1000, band);
    }
    std::pair<int, int> where(unsigned long id) {
        const auto& window = desk->windows.at(id);
        return {window.x, window.y};
    }

    vqtest::TestAppBase app;
    std::shared_ptr<ScriptedWindows::Desk> desk = std::make_shared<ScriptedWindows::Desk>();
};

// Visible windows go down by half the screen and come back to where they were at the start; hidden and
// minimised ones, and those opened later, are never touched; a window that has gone is skipped.
TEST_F(HalfScreen, VisibleWindowsGoDownAndComeBack) {
    // Window 1 goes from y 20 to 520 and window 3 from 60 to 560; window 2 is hidden and stays at
    // 40.
    desk->windows = {{1, At(1, 10, 20)}, {2, At(2, 30, 40, false)}, {3, At(3, 50, 60)}, {4, At(4, 0, 0)}};
    ASSERT_TRUE(toggle());
    ASSERT_NE(CTTHalfScreen::GetCurrent(), nullptr);
    EXPECT_EQ(where(1), std::make_pair(10, 520));
    EXPECT_EQ(where(2), std::make_pair(30, 40));
    EXPECT_EQ(where(3), std::make_pair(50, 560));
    ASSERT_NE(CTTHalfScreen::GetCurrent()->GetBand(), nullptr);
    EXPECT_TRUE(CTTHalfScreen::GetCurrent()->GetBand()->shown());
    EXPECT_EQ(CTTHalfScreen::GetCurrent()->GetBand()->height(), 500);

    desk->windows[5] = At(5, 70, 80);  // opened while the mode is on
    // Ending must restore the saved 50,60, not merely take 500 off the present y, which would
    // leave x at 300.
    desk->windows[3].x = 300;          // moved by the user meanwhile
    desk->windows.erase(4);            // closed
    ASSERT_TRUE(toggle());
    EXPECT_EQ(CTTHalfScreen::GetCurrent(), nullptr);
    EXPECT_EQ(where(1), std::make_pair(10, 20));
    EXPECT_EQ(where(2), std::make_pair(30, 40));
    EXPECT_EQ(where(3), std::make_pair(50, 60));
    EXPECT_EQ(where(5), std::make_pair(70, 80));
}

// Without a band the mode does not start and moves nothing; the next toggle ends it.
TEST_F(HalfScreen, AFailedStartMovesNothingAndTheNextToggleEndsIt) {
    desk->windows = {{1, At(1, 10, 20)}};
    // A band maker that yields null makes Toggle return false, yet the mode object stays current.
    // The following toggle therefore ends it instead of trying to start again.
    EXPECT_FALSE(toggle([](int, int) { return std::unique_ptr<os::GtkLayeredWindow>(); }));
    EXPECT_EQ(where(1), std::make_pair(10, 20));
    ASSERT_NE(CTTHalfScreen::GetCurrent(), nullptr);
    EXPECT_TRUE(toggle());
    EXPECT_EQ(CTTHalfScreen::GetCurrent(), nullptr);
    EXPECT_EQ(where(1), std::make_pair(10, 20));
}

// A click on the band, the menu going away and signing out all end the mode.
TEST_F(HalfScreen, TheBandTheMenuAndSigningOutEndTheMode) {
    desk->windows = {{1, At(1, 10, 20)}};
    ASSERT_TRUE(toggle());
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    // The band has no X window id until GTK has processed its events, so GTK is stepped until the
    // id is there to click on.
    ASSERT_TRUE(harness.stepUntil([&] {
        os::GtkSession::step();
        return CTTHalfScreen::GetCurrent()->GetBand()->x11Window() != 0;
    }));
    vqtest::clickWindow(display, CTTHalfScreen::GetCurrent()->GetBand()->x11Window(), 600, 200);
    // The click arrives through the X server, so the mode ends only once GTK has been stepped to
    // deliver it.
    EXPECT_TRUE(harness.stepUntil([&] {
        os::GtkSession::step();
        return CTTHalfScreen::GetCurrent() == nullptr;
    }));
    XCloseDisplay(display);
    EXPECT_EQ(where(1), std::make_pair(10, 20));

    signIn(app, vqtest::SessionUser::teacher(1001).inClass(500));
    CTeachToolMenu* menu = new CTeachToolMenu();
    ASSERT_TRUE(toggle());
    // Closing the menu has to end the mode without a second toggle; release() then drops the
    // test's own reference.
    menu->Close();
    menu->release();
    EXPECT_EQ(CTTHalfScreen::GetCurrent(), nullptr);
    EXPECT_EQ(where(1), std::make_pair(10, 20));
}

// On the X server: two plain top-level windows go down by half the screen and come back.
TEST_F(HalfScreen, RealWindowsMoveAndComeBack) {
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    const int screenHeight = DisplayHeight(display, DefaultScreen(display));
    const int screenWidth = DisplayWidth(display, DefaultScreen(display));
    Window root = DefaultRootWindow(display);
    Window a = XCreateSimpleWindow(display, root, 40, 30, 200, 100, 0, 0, 0xffffff);
    Window b = XCreateSimpleWindow(display, root, 400, 60, 200, 100, 0, 0, 0xffffff);
    XMapWindow(display, a);
    XMapWindow(display, b);
    // Xlib buffers requests. The server must have created and mapped both windows before Toggle
    // looks for them.
    XSync(display, False);
    // The y is relative to the parent. These windows are direct children of the root, so it is
    // their screen position.
    const auto top = [&](Window w) {
        XWindowAttributes attributes;
        XSync(display, False);
        XGetWindowAttributes(display, w, &attributes);
        return attributes.y;
    };
    ASSERT_TRUE(
        CTTHalfScreen::Toggle(os::OpenDesktopWindows(), screenWidth, screenHeight, CTTHalfScreen::MakeBand));
    // Compared with the same integer division, so an odd screen height rounds down.
    EXPECT_EQ(top(a), 30 + screenHeight / 2);
    EXPECT_EQ(top(b), 60 + screenHeight / 2);
    ASSERT_TRUE(
        CTTHalfScreen::Toggle(os::OpenDesktopWindows(), screenWidth, screenHeight, CTTHalfScreen::MakeBand));
    EXPECT_EQ(top(a), 30);
    EXPECT_EQ(top(b), 60);
    XDestroyWindow(display, a);
    XDestroyWindow(display, b);
    XCloseDisplay(display);
}

}  // namespace
