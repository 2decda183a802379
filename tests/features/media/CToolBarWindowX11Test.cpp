#include "features/media/tools/CToolBarWindow.h"
#include "features/media/tools/CToolTipWindow.h"

#include "tests/features/media/RecordingToolWindow.h"
#include "tests/features/media/ToolDisplayTest.h"
#include "testing/EngineHarness.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

using namespace vqToolMessage;

// A bar that counts the pointer messages it has taken, so that a test waits for each input.
class CountingBar : public CToolBarWindow {
public:
    intptr_t WindowProc(int message, intptr_t wParam, intptr_t lParam) override {
        if (message != kPaint)
            ++inputs;
        return CToolBarWindow::WindowProc(message, wParam, lParam);
    }
    unsigned inputs = 0;
};

// Bars of three 28 x 26 buttons (100, 101, 102) on a 1920 x 1080 virtual display, driven through XTest.
class ToolBarOnDisplay : public ToolDisplayTest {
protected:
    void SetUp() override {
        ToolDisplayTest::SetUp();
        if (!Ready())
            return;
        ASSERT_TRUE(parent.Create(0, 0, 0, 20, 20, nullptr, 0));
        ASSERT_TRUE(listener.Create(0, 30, 0, 20, 20, nullptr, 0));
    }
    void TearDown() override {
        if (m_x)
            XTestFakeMotionEvent(m_x, -1, 1900, 1000, CurrentTime);
        ToolDisplayTest::TearDown();
    }

    std::unique_ptr<CountingBar> MakeBar(int x, int y, bool movable = false) {
        auto bar = std::make_unique<CountingBar>();
        bar->SetMovable(movable);
        EXPECT_TRUE(bar->Create(84, 26, &parent));
        bar->AddListener(&listener);
        EXPECT_EQ(bar->AddImage("screen/main.png", 9, 252, 78, 3), 0);
        for (int id = 100; id <= 102; ++id)
            bar->AddButton(id, id - 100);
        bar->MoveTo(x, y);
        EXPECT_TRUE(harness.stepUntil([&] { return Viewable(*bar, x, y); }));
        return bar;
    }
    bool Viewable(const vqToolWindow& window, int x, int y) {
        XWindowAttributes attributes;
        int rootX = 0, rootY = 0;
        Window child = 0;
        const Window id = window.HasWindow() ? window.Window()->x11Window() : 0;
        return id && XGetWindowAttributes(m_x, id, &attributes) && attributes.map_state == IsViewable &&
               XTranslateCoordinates(m_x, id, DefaultRootWindow(m_x), 0, 0, &rootX, &rootY, &child) &&
               rootX == x && rootY == y;
    }
    // Each input waited for until the bar has taken it.
    void MoveTo(CountingBar& bar, int x, int y) {
        const unsigned before = bar.inputs;
        XTestFakeMotionEvent(m_x, -1, x, y, CurrentTime);
        XSync(m_x, False);
        ASSERT_TRUE(harness.stepUntil([&] { return bar.inputs > before; }));
    }
    void Button(CountingBar& bar, bool down) {
        const unsigned before = bar.inputs;
        XTestFakeButtonEvent(m_x, 1, down ? True : False, CurrentTime);
        XSync(m_x, False);
        ASSERT_TRUE(harness.stepUntil([&] { return bar.inputs > before; }));
    }

    vqtest::EngineHarness harness;
    RecordingToolWindow parent, listener;
};

TEST_F(ToolBarOnDisplay, APressSendsItsCommandWhereverReleasedUnlessTheBarWasDragged) {
    struct Case {
        const char* name;
        bool movable;
        int dx, dy;
        bool command;
    };
    const Case cases[] = {
        {"a fixed bar released far outside", false, 200, 80, true},
        {"a movable bar moved 3 pixels", true, 3, -3, true},
        {"a movable bar dragged 40 pixels", true, 40, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        parent.messages.clear();
        listener.messages.clear();
        auto bar = MakeBar(400, 300, c.movable);
        MoveTo(*bar, 400 + 42, 300 + 13);  // button 101
        Button(*bar, true);
        EXPECT_EQ(bar->Items().FindItem(101)->state, vqToolBar::kPressed);
        MoveTo(*bar, 442 + c.dx, 313 + c.dy);
        Button(*bar, false);
        if (c.command) {
            EXPECT_TRUE(listener.Has(kCommand, 101));
            EXPECT_TRUE(parent.Has(kCommand, 101)) << "the parent hears commands too";
            EXPECT_EQ(bar->ScreenRect().left, 400);
            EXPECT_FALSE(listener.Has(kMoved, 0));
        } else {
            ASSERT_TRUE(harness.stepUntil([&] { return parent.Has(kLayout, 0); }));
            EXPECT_FALSE(listener.Has(kCommand, 101));
            EXPECT_FALSE(parent.Has(kCommand, 101));
            EXPECT_TRUE(listener.Has(kMoved, 0));
            EXPECT_EQ(parent.messages.back().message, kLayout);
            EXPECT_EQ(parent.messages.back().wParam, reinterpret_cast<intptr_t>(bar.get()));
            EXPECT_EQ(bar->ScreenRect().left, 440);
            EXPECT_EQ(bar->ScreenRect().top, 310);
        }
    }
}

TEST_F(ToolBarOnDisplay, TheSharedTipShowsTheHoveredButtonsTextAndGoesWithTheBarThatMadeIt) {
    auto first = MakeBar(400, 300);
    auto second = MakeBar(400, 500);
    first->Items().FindItem(100)->tip = "Rectangle";
    second->Items().FindItem(100)->tip = "Ellipse";

    MoveTo(*first, 414, 313);
    ASSERT_NE(CToolBarWindow::SharedToolTip(), nullptr);
    EXPECT_EQ(CToolBarWindow::SharedToolTip()->Text(), "Rectangle");
    MoveTo(*first, 470, 313);
    EXPECT_EQ(CToolBarWindow::SharedToolTip(), nullptr) << "a button without a tip text hides it";
    MoveTo(*first, 414, 313);
    ASSERT_NE(CToolBarWindow::SharedToolTip(), nullptr);

    // The first bar goes while its tip shows: the tip goes with it, and the next hover makes a new one.
    first.reset();
    EXPECT_EQ(CToolBarWindow::SharedToolTip(), nullptr);
    MoveTo(*second, 414, 513);
    ASSERT_NE(CToolBarWindow::SharedToolTip(), nullptr);
    EXPECT_EQ(CToolBarWindow::SharedToolTip()->Text(), "Ellipse");
    const unsigned before = second->inputs;
    XTestFakeMotionEvent(m_x, -1, 414, 700, CurrentTime);
    XSync(m_x, False);
    EXPECT_TRUE(harness.stepUntil([&] {
        return second->inputs > before && !CToolBarWindow::SharedToolTip();
    })) << "leaving the bar hides the tip";
    second.reset();
}

TEST_F(ToolBarOnDisplay, AHandlerThatDestroysTheBarsWindowOnItsCommandLeavesTheBarUntouched) {
    auto bar = MakeBar(400, 300);
    bar->Items().FindItem(102)->tip = "Close";
    listener.onMessage = [&bar](const RecordingToolWindow::Message& m) {
        if (m.message == kCommand && m.lParam == 102)
            bar->Destroy();
    };
    MoveTo(*bar, 470, 313);
    ASSERT_NE(CToolBarWindow::SharedToolTip(), nullptr);
    Button(*bar, true);
    const unsigned before = bar->inputs;
    XTestFakeButtonEvent(m_x, 1, False, CurrentTime);
    XSync(m_x, False);
    ASSERT_TRUE(harness.stepUntil([&] { return listener.Has(kCommand, 102); }));
    EXPECT_FALSE(bar->HasWindow());
    EXPECT_EQ(bar->inputs, before + 1);
    EXPECT_EQ(CToolBarWindow::SharedToolTip(), nullptr) << "the tip went with the window that made it";
    EXPECT_EQ(bar->Send(kLeftDown, 0, Point(42, 13)), 0);
    EXPECT_EQ(bar->Items().FindItem(101)->state, vqToolBar::kNormal);
}

TEST_F(ToolBarOnDisplay, TheFontSizeListStepsOnAClickAndReportsCommand400) {
    auto bar = MakeBar(400, 300);
    bar->AddComboBox();
    bar->SetComboItems({"8", "9", "10", "11", "12", "14", "16", "18", "20", "40"});
    EXPECT_TRUE(bar->SelectComboText("14"));
    EXPECT_EQ(bar->GetExtent().right, 84 + 50);
    bar->MoveTo(400, 300);
    ASSERT_NE(bar->Items().HitTest(100, 13), nullptr);
    bar->Send(kLeftDown, 0, Point(100, 13));
    bar->Send(kLeftUp, 0, Point(100, 13));
    ASSERT_NE(bar->GetComboText(), nullptr);
    EXPECT_EQ(*bar->GetComboText(), "16");
    EXPECT_TRUE(listener.Has(kCommand, vqToolBar::kComboId));
    EXPECT_FALSE(bar->SelectComboText("99"));
    EXPECT_EQ(bar->GetComboText(), nullptr);
}

TEST_F(ToolBarOnDisplay, ALayeredBarHasAWindowThatKeepsAlpha) {
    auto bar = std::make_unique<CToolBarWindow>();
    bar->SetLayered(true);
    ASSERT_TRUE(bar->Create(150, 150, nullptr));
    ASSERT_TRUE(harness.stepUntil([&] { return Viewable(*bar, 0, 0); }));
    XWindowAttributes attributes;
    ASSERT_TRUE(XGetWindowAttributes(m_x, bar->Window()->x11Window(), &attributes));
    EXPECT_EQ(attributes.depth, 32);
}

TEST_F(ToolBarOnDisplay, AttachTakesOverOnlyAVisibleWindowWhoseEventsThenReachTheNewObject) {
    RecordingToolWindow taker, missing;
    EXPECT_FALSE(taker.Attach(missing)) << "no window to take";
    RecordingToolWindow hidden;
    ASSERT_TRUE(hidden.Create(0, 100, 100, 20, 20, nullptr, 0));
    hidden.Window()->setVisible(false);
    EXPECT_FALSE(taker.Attach(hidden));
    EXPECT_TRUE(hidden.HasWindow());

    RecordingToolWindow shown;
    ASSERT_TRUE(shown.Create(0, 600, 600, 40, 40, nullptr, 0));
    EXPECT_TRUE(shown.Attach(shown)) << "its own window";
    ASSERT_TRUE(harness.stepUntil([&] { return Viewable(shown, 600, 600); }));
    ASSERT_TRUE(taker.Attach(shown));
    EXPECT_FALSE(shown.HasWindow());
    XTestFakeMotionEvent(m_x, -1, 610, 610, CurrentTime);
    XTestFakeButtonEvent(m_x, 1, True, CurrentTime);
    XTestFakeButtonEvent(m_x, 1, False, CurrentTime);
    XSync(m_x, False);
    ASSERT_TRUE(harness.stepUntil([&] { return taker.Has(kLeftUp, Point(10, 10)); }));
    EXPECT_TRUE(shown.messages.empty()) << "the window's events left its former object";
}

}  // namespace
