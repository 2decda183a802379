/*
 * Tests the desktop menu bars and the side bar with its toggle, both by direct calls and by real X
 * input on the screen. Bars report to a BarEventLog as "code:id" strings: 2000 is an item click,
 * 2001 a request to close, 2002 a sub-menu opening, 3000 and 3001 the side bar opening and
 * closing. Most checks compare the whole log, so an extra, missing or reordered event fails them.
 * Tests that inject X events must let GTK run through gtkUntil() before the bar can react.
 */
#include "features/teachtool/bars/CTTMenuBar.h"

#include "features/teachtool/bars/CTTSideMenuBar.h"
#include "os/gtk/GtkLayeredWindow.h"
#include "tests/features/teachtool/bars/DesktopBarFixture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Pointer = vqDesktopBar::Pointer;

using vqtest::BarEventLog;

std::string Picture(const char* name) {
    return vqtest::BarPicture(name);
}

// Plain bars of five pictures, with the screen read back where the test looks.
class DesktopBars : public vqtest::DesktopBarFixture {
protected:
    void SetUp() override {
        DesktopBarFixture::SetUp();
        // A skip in the base SetUp() returns only from that call, so it is checked again here.
        // TearDown() still runs after a skip, with display null.
        if (IsSkipped())
            return;
        // A connection of the test's own, used to inject input and read the screen apart from
        // GTK's connection.
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
    }
    void TearDown() override {
        if (display)
            XCloseDisplay(display);
        DesktopBarFixture::TearDown();
    }
    // A bar of five pictures (ids 1 to 5), 10 pixels apart, at (x, y).
    CTTMenuBar* makeBar(int perRow, int x, int y) {
        CTTMenuBar* bar = keep(CTTMenuBar::create());
        EXPECT_TRUE(bar->Create(perRow, 1.0f));
        // Spacing and items are set before Layout(), which turns them into positions and the bar's
        // size.
        bar->SetSpacing(10);
        for (const char* name : {"board1", "book1", "beike1", "exam1", "homework1"})
            EXPECT_TRUE(bar->AddItem(static_cast<int>(bar->GetItems().size()) + 1, Picture(name), "", ""));
        bar->Layout();
        bar->MoveTo(x, y);
        return bar;
    }
    // The screen's colour at a point as 0xRRGGBB.
    uint32_t screenAt(int x, int y) {
        XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
        // A failed read gives 0, which matches neither colour the tests wait for, so a polling
        // caller simply tries again.
        if (!image)
            return 0;
        // The mask drops whatever the server keeps above the 24 colour bits.
        uint32_t pixel = static_cast<uint32_t>(XGetPixel(image, 0, 0)) & 0xFFFFFF;
        XDestroyImage(image);
        return pixel;
    }

    Display* display = nullptr;
};

TEST_F(DesktopBars, APressIsAClickUntilItMovesMoreThanFivePixels) {
    CTTMenuBar* bar = makeBar(9999, 100, 100);
    bar->SetDraggable(true);
    // Five pictures of 64 pixels with a gap of 10 before, between and after them: 320 + 60 = 380.
    EXPECT_EQ(bar->GetRect().width(), 5 * 64 + 6 * 10);
    BarEventLog log;
    log.listen(bar);
    const struct Case {
        int dx;
        int dy;
        bool clicked;
        int left;
    } cases[] = {{0, 0, true, 100}, {5, -5, true, 100}, {6, 0, false, 106}, {0, -6, false, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        log.events.clear();
        // A drag case leaves the bar displaced, so every case starts from the same place.
        bar->MoveTo(100, 100);
        click(bar, 2, c.dx, c.dy);
        // The close request comes with clicks and drags alike; a click puts its 2000 event in
        // front of it.
        std::vector<std::string> expected{"2001:2"};
        if (c.clicked)
            expected.insert(expected.begin(), "2000:2");
        EXPECT_EQ(log.events, expected);
        EXPECT_EQ(bar->GetRect().left, c.left);
    }
}

TEST_F(DesktopBars, ADisabledItemFiresNothingButTellsThePicker) {
    CTTMenuBar* bar = makeBar(1, 100, 100);
    BarEventLog owner, picker;
    owner.listen(bar);
    menu->SetPickerEvent(&picker);
    ASSERT_TRUE(bar->SetItemState(3, CTTMenuItem::kDisabled));
    click(bar, 3);
    EXPECT_TRUE(owner.events.empty());
    // The picker gets 10000 plus the item's id, here 10000 + 3.
    EXPECT_EQ(picker.events, std::vector<std::string>{"picker:10003"});
    click(bar, 4);
    EXPECT_EQ(owner.events, (std::vector<std::string>{"2000:4", "2001:4"}));
    // The picker is a local object and the menu outlives it, so it must be detached before the
    // test returns.
    menu->SetPickerEvent(nullptr);
}

TEST_F(DesktopBars, SubMenusOpenCloseAndPassTheirClicksUp) {
    // One column is 64 + 2 * 10 = 84 pixels wide, so the bar's right side lies exactly at 1280.
    CTTMenuBar* bar = makeBar(1, 1280 - 84, 100);
    bar->SetSide(3);
    CTTMenuBar* sub = makeBar(9999, 0, 0);
    ASSERT_TRUE(bar->SetSubMenu(2, sub));
    ASSERT_TRUE(bar->SetSubMenu(3, makeBar(9999, 0, 0)));
    // Item 3 opens its sub-menu only while it is selected; item 2 keeps the default and opens on
    // the first click.
    bar->FindItem(3)->m_bSubMenuWhenSelected = true;
    BarEventLog log;
    log.listen(bar);

    click(bar, 2);
    EXPECT_EQ(bar->GetOpenSubMenu(), sub);
    EXPECT_FALSE(sub->IsHidden());
    // The sub-menu is 380 pixels wide, so it spans 900 to 1280.
    EXPECT_EQ(sub->GetRect().right, 1280) << "a right-edge bar's sub-menu stays on the screen";
    click(bar, 2);
    EXPECT_EQ(bar->GetOpenSubMenu(), nullptr) << "a second click closes it";
    EXPECT_TRUE(sub->IsHidden());
    // The first click gives 2002:2 and 2001:2, the second only 2001:2. Neither gives 2000, because
    // an item that opens a sub-menu reports no click of its own.
    EXPECT_EQ(log.events, (std::vector<std::string>{"2002:2", "2001:2", "2001:2"}));

    log.events.clear();
    click(bar, 3);
    EXPECT_EQ(log.events, (std::vector<std::string>{"2000:3", "2001:3"})) << "the owner selects it first";
    // The bar does not select the item by itself; the test does it here in the owner's place.
    bar->SetItemState(3, CTTMenuItem::kSelected);
    log.events.clear();
    click(bar, 3);
    EXPECT_EQ(log.events, (std::vector<std::string>{"2002:3", "2001:3"}));

    log.events.clear();
    // The pointer is taken now because GetOpenSubMenu() is null after the last click, while the
    // hiding still has to be watched.
    CTTMenuBar* open = bar->GetOpenSubMenu();
    ASSERT_NE(open, nullptr);
    open->KeepOpenOnClick(5);
    click(open, 5);
    EXPECT_EQ(log.events, std::vector<std::string>{"2000:5"})
        << "a sub-menu's click reaches the top bar's owner";
    click(open, 4);
    // Item 5 was told to keep the sub-menu open and gives its click alone; item 4 also closes the
    // sub-menu, which adds 2001:0.
    EXPECT_EQ(log.events, (std::vector<std::string>{"2000:5", "2000:4", "2001:0"}));
    EXPECT_EQ(bar->GetOpenSubMenu(), nullptr);
    // The bar forgets the sub-menu at once but hides it later, hence the wait. Closing it with a
    // second click on its item, as above, hides it immediately.
    EXPECT_TRUE(harness.stepUntil([&] { return open->IsHidden(); })) << "hidden a moment later";
}

TEST_F(DesktopBars, AClassTestRequestClicksTheOldExamItemFromTheResourceCentre) {
    CTTMenuBar* bar = makeBar(1, 100, 100);
    BarEventLog log;
    log.listen(bar);
    bar->OnClassTestRequest();
    // The request is reported as a click on id 3102 although this bar holds only the ids 1 to 5.
    EXPECT_EQ(log.events, std::vector<std::string>{"2000:3102"});
    EXPECT_EQ(log.fromResource, std::vector<bool>{true});
    // The mark is set only while the click is being reported, so an owner has to read it inside
    // its handler.
    EXPECT_EQ(GetGlobalParam("from_resource"), nullptr);
}

TEST_F(DesktopBars, ShowOnlyItemsShowsTheListInItsOrderAroundTheSameCentre) {
    CTTMenuBar* bar = makeBar(9999, 100, 100);
    vqBarRect before = bar->GetRect();
    bar->ShowOnlyItems({4, 2}, true);
    EXPECT_EQ(bar->GetItems()[0]->m_nId, 4);
    EXPECT_EQ(bar->FindItem(1)->m_nState, CTTMenuItem::kHidden);
    vqBarRect after = bar->GetRect();
    EXPECT_EQ(after.width(), 2 * 64 + 3 * 10);
    // The bar was 380 wide at 100, so its centre is 290; at 158 wide it must start at 211 to keep
    // it.
    EXPECT_EQ(after.left + after.width() / 2, before.left + before.width() / 2);
    EXPECT_LT(bar->FindItem(4)->m_nX, bar->FindItem(2)->m_nX);
    bar->ShowOnlyItems({}, false);
    for (CTTMenuItem* item : bar->GetItems())
        EXPECT_EQ(item->m_nState, CTTMenuItem::kHidden);
    // The point (15, 15) lies inside the first picture of a normal layout, which begins after the
    // 10 pixel gap; hidden items must not be hit there.
    EXPECT_EQ(bar->ItemAt(15, 15), nullptr);
}

// The bar on the screen: its pictures are painted where its items are, a real click reaches the owner
// and a real drag moves it.
TEST_F(DesktopBars, AShownBarIsPaintedClickedAndDraggedOnTheScreen) {
    CTTMenuBar* bar = makeBar(9999, 200, 300);
    bar->SetDraggable(true);
    ASSERT_TRUE(bar->SetItemState(2, CTTMenuItem::kSelected));
    CTTMenuItem* item = bar->FindItem(2);
    ASSERT_TRUE(bar->AddItem(6, Picture("board1"), Picture("board2"), ""));
    ASSERT_TRUE(bar->SetItemState(6, CTTMenuItem::kSelected));
    bar->Layout();
    BarEventLog log;
    log.listen(bar);
    bar->Show();
    CTTMenuItem* selected = bar->FindItem(6);
    // Item positions are relative to the bar, so the bar's own (200, 300) is added to get a point
    // on the screen.
    const int sx = 200 + selected->m_nX + 10, sy = 300 + selected->m_nY + selected->m_nHeight / 2;
    EXPECT_TRUE(gtkUntil([&] { return screenAt(sx, sy) == 0x2f7df6; })) << "the selected picture is painted";
    const int x = 200 + item->m_nX + 8, y = 300 + item->m_nY + item->m_nHeight / 2;
    EXPECT_TRUE(gtkUntil([&] { return screenAt(x, y) == 0xffffff; }))
        << "without a picture of its own: normal";

    // A screen number of -1 means the screen the pointer is on. The events are only queued here;
    // XSync() sends them and waits until the server has handled them.
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
    EXPECT_TRUE(gtkUntil([&] { return !log.events.empty(); }));
    EXPECT_EQ(log.events, (std::vector<std::string>{"2000:2", "2001:2"}));

    log.events.clear();
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    // The last step is at (100, 50) from the press, which takes the bar from (200, 300) to (300,
    // 350).
    for (int step = 1; step <= 5; ++step)
        XTestFakeMotionEvent(display, -1, x + 20 * step, y + 10 * step, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
    EXPECT_TRUE(gtkUntil([&] { return bar->GetRect().left == 300 && !bar->IsDragging(); }));
    EXPECT_EQ(bar->GetRect().top, 350);
    // The wait above ends on the bar's position, not on an event, so the close request may or may
    // not have arrived yet.
    EXPECT_TRUE(log.events.empty() || log.events == std::vector<std::string>{"2001:2"})
        << "no click after a drag";
}

// A bar that stays open however the focus goes.
struct StayingBar : CTTMenuBar {
    bool StaysOpenOnFocusLoss() override { return true; }
};

// The bar shown or pressed last holds the focus: a press anywhere else takes it and the bar asks to close,
// once; a press on the bar itself does not; a bar that stays open says nothing.
TEST_F(DesktopBars, APressElsewhereAsksTheBarWithTheFocusToClose) {
    auto pressAt = [&](int x, int y) {
        // A button event happens wherever the pointer is, so the motion must come first.
        XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
        XSync(display, False);
    };
    CTTMenuBar* bar = makeBar(9999, 200, 300);
    BarEventLog log;
    log.listen(bar);
    bar->Show();
    // If this press made the bar ask to close, the log below would hold two entries instead of
    // one.
    pressAt(202, 302);  // the bar's margin, no item
    pressAt(50, 50);
    ASSERT_TRUE(gtkUntil([&] { return !log.events.empty(); }));
    EXPECT_EQ(log.events, (std::vector<std::string>{"2001:0"}));

    // create() would build a plain CTTMenuBar, so the object is made with new, and autorelease()
    // hands that first reference to the pool.
    auto* staying = keep(new StayingBar());
    staying->autorelease();
    ASSERT_TRUE(staying->Create(9999, 1.0f));
    ASSERT_TRUE(staying->AddItem(1, Picture("board1"), "", ""));
    staying->Layout();
    staying->MoveTo(200, 500);
    BarEventLog stayingLog;
    stayingLog.listen(staying);
    staying->Show();
    pressAt(50, 50);
    CTTMenuBar* other = makeBar(9999, 200, 700);
    BarEventLog otherLog;
    otherLog.listen(other);
    other->Show();
    pressAt(60, 60);
    // Silence cannot be waited for. This bar's request comes from a later press, so once it is
    // here the earlier press has been handled and the empty log of the staying bar means
    // something.
    ASSERT_TRUE(gtkUntil([&] { return !otherLog.events.empty(); }));
    EXPECT_EQ(otherLog.events, (std::vector<std::string>{"2001:0"}));
    EXPECT_TRUE(stayingLog.events.empty());
    EXPECT_EQ(log.events.size(), 1u) << "the first bar had lost the focus already";
}

TEST_F(DesktopBars, ASideBarRefusesAnEdgeItDoesNotKnow) {
    for (int side : {0, 5}) {
        CTTSideMenuBar* bar = keep(CTTSideMenuBar::create());
        // The refusal has to come before a window is made, so a refused bar has none.
        EXPECT_FALSE(bar->Create(1.0f, side, Picture("leftopen"), Picture("leftclose")));
        EXPECT_EQ(bar->GetWindow(), nullptr);
    }
}

// Two toggle clicks open and close the bar and bring the toggle back; the inner bar's items reach the owner.
TEST_F(DesktopBars, TheToggleOpensAndClosesTheSideBar) {
    const struct Case {
        int side;
        const char* open;
        const char* close;
    } cases[] = {
        {1, "leftopen", "leftclose"}, {2, "rightopen", "rightclose"}, {4, "bottomopen", "bottomclose"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        CTTSideMenuBar* bar = keep(CTTSideMenuBar::create());
        ASSERT_TRUE(bar->Create(1.0f, c.side, Picture(c.open), Picture(c.close)));
        for (const char* name : {"board1", "book1", "beike1"})
            ASSERT_TRUE(bar->AddInnerItem(static_cast<int>(bar->GetInner()->GetItems().size()) + 1,
                                          Picture(name), "", ""));
        BarEventLog log;
        log.listen(bar);
        bar->Dock();
        bar->Show();
        // Opening may move the toggle, so its docked place is kept to check that closing brings it
        // back.
        vqBarRect docked = bar->GetRect();
        EXPECT_TRUE(bar->GetInner()->IsHidden());
        click(bar, CTTSideMenuBar::kOpenItem);
        EXPECT_TRUE(bar->IsOpen());
        EXPECT_FALSE(bar->GetInner()->IsHidden());
        vqBarRect inner = bar->GetInner()->GetRect();
        vqBarRect work = CTTMenuBar::WorkArea();
        // Indexed by side: left 1, right 2, bottom 4. Places 0 and 3 are fillers that no case
        // reads.
        const int edgeGap[] = {0, inner.left - work.left, work.right - inner.right, 0,
                               work.bottom - inner.bottom};
        EXPECT_EQ(edgeGap[c.side], 0) << "the inner bar lies against its edge";
        // A click on an inner item leaves the side bar open, so the close toggle can still be
        // clicked next.
        click(bar->GetInner(), 2);
        click(bar, CTTSideMenuBar::kCloseItem);
        EXPECT_FALSE(bar->IsOpen());
        EXPECT_TRUE(bar->GetInner()->IsHidden());
        EXPECT_EQ(bar->GetRect().left, docked.left);
        EXPECT_EQ(bar->GetRect().top, docked.top);
        // The toggle's own clicks are no item clicks, only the close requests that shut open sub-menus.
        EXPECT_EQ(log.events, (std::vector<std::string>{"3000:0", "2001:10090", "2000:2", "2001:2", "3001:0",
                                                        "2001:10091"}));
    }
}

// Dragged, a bottom toggle slides along the bottom edge and stops where the opened inner bar would leave
// the work area; the inner bar follows it.
TEST_F(DesktopBars, ABottomToggleSlidesAlongItsEdgeOnly) {
    CTTSideMenuBar* bar = keep(CTTSideMenuBar::create());
    ASSERT_TRUE(bar->Create(1.0f, 4, Picture("bottomopen"), Picture("bottomclose")));
    for (int id = 1; id <= 6; ++id)
        ASSERT_TRUE(bar->AddInnerItem(id, Picture("board1"), "", ""));
    bar->Dock();
    bar->Show();
    vqBarRect work = CTTMenuBar::WorkArea();
    vqBarRect docked = bar->GetRect();
    const int x = docked.left + 10, y = docked.top + 10;
    bar->OnPointer(Pointer::Press, x, y);
    // 3000 pixels is more than the width of the screen, so the toggle must be stopped on the way,
    // and the 400 pixels upwards must be dropped altogether.
    bar->OnPointer(Pointer::Move, x - 3000, y - 400);
    bar->OnPointer(Pointer::Release, x - 3000, y - 400);
    EXPECT_EQ(bar->GetRect().top, docked.top);
    EXPECT_FALSE(bar->IsOpen()) << "a drag is no click";
    click(bar, CTTSideMenuBar::kOpenItem);
    // The inner bar's place is read after opening, to show that it followed the toggle and still
    // fits in the work area.
    vqBarRect inner = bar->GetInner()->GetRect();
    EXPECT_GE(inner.left, work.left);
    EXPECT_EQ(inner.bottom, work.bottom);
    EXPECT_LT(bar->GetRect().left, docked.left);
}

}  // namespace
