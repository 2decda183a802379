#include "platform/win/vqNoticeWindow.h"

#include "os/gtk/GtkSession.h"
#include "testing/EngineHarness.h"
#include "testing/GtkTestDisplay.h"
#include "testing/VirtualDisplay.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr cocos2d::ccColor3B kWhite = {255, 255, 255};

TEST(NoticeWindow, ShowsNothingWithoutADisplay) {
    vqtest::ExpectWithoutADisplay([] {
        vqtest::EngineHarness harness;
        vqNoticeWindow notices;
        if (notices.ShowNotice("Saved", 25, kWhite))
            return std::string("a notice was shown");
        return std::string(notices.ShownWindows().empty() ? "" : "a window is listed");
    });
}

// The real notice on a virtual display, faded by a clock the test moves.
class NoticeWindowOnDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        x = vqtest::GtkTestDisplay(&why);
        if (!x)
            GTEST_SKIP() << why;
        root = DefaultRootWindow(x);
    }
    void TearDown() override { vqtest::EngineHarness::purgeFileUtils(); }

    // Lets GTK do what is pending and the X server catch up.
    void Settle() {
        for (int i = 0; i < 20; ++i) {
            os::GtkSession::step();
            XSync(x, False);
        }
    }
    XWindowAttributes Attributes(Window window) {
        XWindowAttributes attributes = {};
        XGetWindowAttributes(x, window, &attributes);
        return attributes;
    }
    // The window's opacity property, 0 to 1; -1 without one.
    double Opacity(Window window) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        const Atom property = XInternAtom(x, "_NET_WM_WINDOW_OPACITY", False);
        double opacity = -1;
        if (XGetWindowProperty(x, window, property, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                               &data) == Success &&
            data && count == 1)
            // Xlib hands 32-bit items over as longs, sign-extended.
            opacity = static_cast<double>(static_cast<uint32_t>(*reinterpret_cast<long*>(data))) / 0xFFFFFFFFu;
        if (data)
            XFree(data);
        return opacity;
    }
    // The children of the root window, bottom first.
    std::vector<Window> Stack() {
        Window rootOut = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        std::vector<Window> stack;
        if (XQueryTree(x, root, &rootOut, &parent, &children, &count)) {
            stack.assign(children, children + count);
            XFree(children);
        }
        return stack;
    }

    vqtest::EngineHarness harness;
    int64_t now = 1000;
    vqNoticeWindow notices{[this] { return now; }};
    Display* x = nullptr;
    Window root = 0;
};

TEST_F(NoticeWindowOnDisplay, StaysOnTopUnfocusedAndCentredWhileItFadesAndIsGoneAfterFourSeconds) {
    // The program's window, hidden as a minimised window is.
    GtkWidget* mainWindow = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_widget_show(mainWindow);
    Settle();
    gtk_widget_hide(mainWindow);

    ASSERT_TRUE(notices.ShowNotice("Saved 已保存", 25, kWhite));
    Settle();
    ASSERT_EQ(notices.ShownWindows().size(), 1u);
    const Window notice = notices.ShownWindows()[0];
    const XWindowAttributes shown = Attributes(notice);
    EXPECT_EQ(shown.map_state, IsViewable);
    EXPECT_TRUE(shown.override_redirect) << "no window manager hides it with the program's window";
    EXPECT_EQ(Stack().back(), notice) << "above every other window";
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(x, &focus, &revert);
    EXPECT_NE(focus, notice);
    int rectangles = -1, ordering = 0;
    XRectangle* input = XShapeGetRectangles(x, notice, ShapeInput, &rectangles, &ordering);
    if (input)
        XFree(input);
    EXPECT_EQ(rectangles, 0) << "clicks pass through";
    const Screen* screen = DefaultScreenOfDisplay(x);
    EXPECT_GT(shown.width, 0);
    EXPECT_GT(shown.height, 25);
    EXPECT_NEAR(shown.x + shown.width / 2.0, WidthOfScreen(screen) / 2.0, 1);
    EXPECT_NEAR(shown.y + shown.height / 2.0, HeightOfScreen(screen) / 2.0, 1);

    struct Step {
        int64_t at;
        double opacity;
    } steps[] = {{1000, 200 / 255.0}, {2000, 150 / 255.0}, {4000, 50 / 255.0}, {4999, 0.05 / 255.0}};
    for (const Step& step : steps) {
        now = step.at;
        harness.step();
        Settle();
        EXPECT_NEAR(Opacity(notice), step.opacity, 0.01) << "at " << step.at;
    }
    now = 5000;
    harness.step();
    Settle();
    EXPECT_TRUE(notices.ShownWindows().empty());
    const std::vector<Window> stack = Stack();
    EXPECT_EQ(std::find(stack.begin(), stack.end(), notice), stack.end()) << "the window is destroyed";
    gtk_widget_destroy(mainWindow);
}

TEST_F(NoticeWindowOnDisplay, AVeryLongTextStaysOnTheScreenAndAnEmptyOneShowsNothing) {
    EXPECT_FALSE(notices.ShowNotice("", 25, kWhite));
    std::string longText;
    for (int i = 0; i < 2000; ++i)
        longText += "消息 text. ";
    ASSERT_TRUE(notices.ShowNotice(longText, 25, kWhite));
    Settle();
    ASSERT_EQ(notices.ShownWindows().size(), 1u);
    const XWindowAttributes shown = Attributes(notices.ShownWindows()[0]);
    const Screen* screen = DefaultScreenOfDisplay(x);
    EXPECT_GE(shown.x, 0);
    EXPECT_GE(shown.y, 0);
    EXPECT_LE(shown.x + shown.width, WidthOfScreen(screen));
    EXPECT_LE(shown.y + shown.height, HeightOfScreen(screen));
    EXPECT_LT(shown.height, 25 * 4 * 2.5) << "a few lines at most";
}

}  // namespace
