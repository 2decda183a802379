#include "features/teachtool/desktop/CWinForDraw.h"

#include "engine/core/CCArray.h"
#include "features/teachtool/desktop/vqDesktopBar.h"
#include "features/teachtool/menu/CTeachToolMenu.h"
#include "features/teachtool/settings/CTTDrawInfo.h"
#include "os/gtk/GtkLayeredWindow.h"
#include "os/gtk/GtkSession.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "testing/VirtualDisplay.h"
#include "ui/drawing/board/CDrawPainter.h"
#include "ui/drawing/board/CDrawPanelWin.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/shape.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Pointer = os::GtkLayeredWindow::Pointer;

// The teaching-tool menu's desktop drawing window on a virtual display without a window manager.
class DesktopDrawing : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        std::string why;
        if (!vqtest::VirtualDisplay::ensure(&why))
            GTEST_SKIP() << why;
        ASSERT_TRUE(os::GtkSession::start());
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
        launch(app, "{}");
        signIn(app, vqtest::SessionUser::teacher(1001).inClass(500));
        menu = new CTeachToolMenu();
    }
    void TearDown() override {
        if (menu) {
            menu->Close();
            menu->release();
        }
        if (display)
            XCloseDisplay(display);
    }
    CWinForDraw* window() { return menu->GetDrawWindow(); }
    unsigned strokes() { return window()->GetPanel()->Strokes()->count(); }
    // A drag of the left button across the screen, as the teacher's hand does it.
    void drag(int x0, int y0, int x1, int y1) {
        XTestFakeMotionEvent(display, -1, x0, y0, CurrentTime);
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        for (int i = 1; i <= 8; ++i)
            XTestFakeMotionEvent(display, -1, x0 + (x1 - x0) * i / 8, y0 + (y1 - y0) * i / 8, CurrentTime);
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
        XSync(display, False);
    }
    bool gtkUntil(const std::function<bool()>& done) {
        return harness.stepUntil([&] {
            os::GtkSession::step();
            return done();
        });
    }
    // How many rectangles the window takes the pointer in.
    int inputRectangles() {
        int count = 0;
        int ordering = 0;
        XSync(display, False);
        XRectangle* rectangles =
            XShapeGetRectangles(display, window()->GetWindow()->x11Window(), ShapeInput, &count, &ordering);
        if (rectangles)
            XFree(rectangles);
        return count;
    }
    // Whether the window's outline holds the screen point (the window lies at the origin).
    bool covers(int x, int y) {
        int count = 0;
        int ordering = 0;
        XSync(display, False);
        XRectangle* rectangles = XShapeGetRectangles(display, window()->GetWindow()->x11Window(),
                                                     ShapeBounding, &count, &ordering);
        bool inside = false;
        for (int i = 0; i < count; ++i)
            inside = inside || (x >= rectangles[i].x && x < rectangles[i].x + rectangles[i].width &&
                                y >= rectangles[i].y && y < rectangles[i].y + rectangles[i].height);
        if (rectangles)
            XFree(rectangles);
        return inside;
    }
    // Whether another program could take the pointer now.
    bool othersMayGrab() {
        const int result = XGrabPointer(display, DefaultRootWindow(display), False, ButtonPressMask,
                                        GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
        if (result == GrabSuccess)
            XUngrabPointer(display, CurrentTime);
        XSync(display, False);
        return result == GrabSuccess;
    }

    vqtest::TestAppBase app;
    Display* display = nullptr;
    CTeachToolMenu* menu = nullptr;
};

// The pen writes where the drag goes; the mouse tool lets every click through; undo and redo follow the
// strokes; clear takes the window away, so an undo after it undoes nothing.
TEST_F(DesktopDrawing, ThePenWritesAndTheMouseLetsClicksThrough) {
    EXPECT_TRUE(menu->DoCommand(2000)) << "the mouse tool before any window";
    EXPECT_EQ(window(), nullptr);
    ASSERT_TRUE(menu->DoCommand(2001));
    ASSERT_NE(window(), nullptr);
    EXPECT_TRUE(window()->IsShown());
    ASSERT_TRUE(gtkUntil([&] { return window()->GetWindow()->x11Window() != 0; }));
    EXPECT_TRUE(gtkUntil([&] { return inputRectangles() > 0; }));
    drag(100, 100, 300, 200);
    ASSERT_TRUE(gtkUntil([&] { return strokes() == 1 && !window()->GetPanel()->CurrentStroke(); }));
    drag(100, 400, 300, 400);
    ASSERT_TRUE(gtkUntil([&] { return strokes() == 2 && !window()->GetPanel()->CurrentStroke(); }));

    ASSERT_TRUE(menu->DoCommand(2000));
    EXPECT_FALSE(window()->IsDrawing());
    // The toolkit sets the window's input shape on its own connection: wait until the server has it.
    EXPECT_TRUE(gtkUntil([&] { return inputRectangles() == 0; }))
        << "clicks fall through to the programs below";
    XWMHints* hints = XGetWMHints(display, window()->GetWindow()->x11Window());
    ASSERT_NE(hints, nullptr);
    EXPECT_TRUE((hints->flags & InputHint) && !hints->input) << "the window never takes the focus";
    XFree(hints);

    ASSERT_TRUE(menu->DoCommand(7005));
    EXPECT_EQ(strokes(), 1u);
    ASSERT_TRUE(menu->DoCommand(7006));
    EXPECT_EQ(strokes(), 2u);
    ASSERT_TRUE(menu->DoCommand(7007));
    EXPECT_EQ(window(), nullptr);
    ASSERT_TRUE(menu->DoCommand(7005));
    ASSERT_NE(window(), nullptr) << "a fresh window";
    EXPECT_EQ(strokes(), 0u);
    EXPECT_EQ(window()->GetPanel()->RedoList()->count(), 0u) << "nothing was undone";
}

// Without a compositor the window's outline is its strokes, so the desktop shows around them, and the pen
// and eraser hold the pointer by a grab only while they write.
TEST_F(DesktopDrawing, WithoutACompositorOnlyTheStrokesCoverTheDesktop) {
    menu->GetDrawInfo().m_nErase = 3;
    ASSERT_TRUE(menu->DoCommand(2001));
    ASSERT_TRUE(gtkUntil([&] { return window()->GetWindow()->x11Window() != 0; }));
    if (window()->GetWindow()->translucent())
        GTEST_SKIP() << "a compositor runs";
    EXPECT_TRUE(gtkUntil([&] { return !covers(250, 300) && !covers(5, 5); }))
        << "nothing drawn, nothing covered";
    EXPECT_TRUE(gtkUntil([&] { return !othersMayGrab(); })) << "the pen holds the pointer";

    drag(100, 300, 400, 300);
    ASSERT_TRUE(gtkUntil([&] { return strokes() == 1 && !window()->GetPanel()->CurrentStroke(); }));
    EXPECT_TRUE(gtkUntil([&] { return covers(250, 300) && covers(120, 300); })) << "the stroke shows";
    EXPECT_FALSE(covers(250, 340));
    EXPECT_FALSE(covers(600, 600));

    ASSERT_TRUE(menu->DoCommand(2002));
    drag(250, 250, 250, 350);
    ASSERT_TRUE(gtkUntil([&] { return strokes() == 2 && !window()->GetPanel()->CurrentStroke(); }));
    EXPECT_TRUE(gtkUntil([&] { return !covers(250, 300); })) << "the erased part lets the desktop through";
    EXPECT_TRUE(covers(120, 300));
    ASSERT_TRUE(menu->DoCommand(7005));
    EXPECT_TRUE(gtkUntil([&] { return covers(250, 300); })) << "undoing the eraser brings the stroke back";

    ASSERT_TRUE(menu->DoCommand(2000));
    EXPECT_TRUE(gtkUntil([&] { return othersMayGrab(); })) << "the mouse tool lets the pointer go";
    EXPECT_TRUE(covers(250, 300)) << "the strokes stay in sight";
    ASSERT_TRUE(menu->DoCommand(2001));
    EXPECT_TRUE(gtkUntil([&] { return !othersMayGrab(); }));
    window()->Show(false);
    EXPECT_TRUE(gtkUntil([&] { return othersMayGrab(); })) << "a hidden window holds nothing";
}

// Each press takes the pen kind, colour, width and eraser size of the settings.
TEST_F(DesktopDrawing, StrokesTakeTheSettingsOfThePress) {
    const struct {
        int code;
        float side;
    } erasers[] = {{1, 4}, {2, 8}, {3, 16}, {4, 32}, {5, 10000}, {0, 8}, {9, 8}};
    for (const auto& e : erasers) {
        SCOPED_TRACE(e.code);
        EXPECT_EQ(CTeachToolMenu::EraserSize(e.code), e.side);
    }
    CDrawPainter* painter = CDrawPainter::create();
    CTTDrawInfo& settings = menu->GetDrawInfo();
    settings.m_nErase = 5;
    settings.m_nColour = 6;
    ASSERT_TRUE(menu->DoCommand(2002));
    menu->PrepareDesktopStroke(painter);
    EXPECT_EQ(painter->m_nMode, CDrawPainter::kEraser);
    EXPECT_EQ(painter->m_eraserSize.width, 10000);
    EXPECT_EQ(painter->m_eraserSize.height, 10000);
    ASSERT_TRUE(menu->DoCommand(2001));
    menu->PrepareDesktopStroke(painter);
    EXPECT_EQ(painter->m_nMode, CDrawPainter::kPen);
    EXPECT_EQ(painter->m_colour.r, 234);
    EXPECT_EQ(painter->m_colour.g, 62);
    EXPECT_FLOAT_EQ(painter->m_fWidth, settings.GetPenWidth());
}

// A bar standing in for a teaching-tool bar in the top-left corner.
class CornerBar : public cocos2d::CCObject, public vqDesktopBar {
public:
    void OnForwardedPointer(Pointer phase, int x, int y) override {
        received.push_back(std::to_string(static_cast<int>(phase)) + "@" + std::to_string(x) + "," +
                           std::to_string(y));
    }
    bool OnHitTest(int event, void* out, void* point, void*) {
        if (event != CWinForDraw::kHitTest)
            return false;
        const int* at = static_cast<int*>(point);
        *static_cast<vqDesktopBar**>(out) = at[0] < 50 && at[1] < 50 ? this : nullptr;
        return true;
    }
    std::vector<std::string> received;
};

// A press on a bar goes to the bar with its whole drag, even where the drag leaves the bar, and draws
// nothing; a press elsewhere draws.
TEST_F(DesktopDrawing, APressOnABarGoesToTheBarWithItsDrag) {
    CWinForDraw* drawing = CWinForDraw::create();
    ASSERT_TRUE(drawing->Create(CDrawPainter::create(), 40, 40, 400, 300));
    CornerBar bar;
    drawing->SetHandler(&bar, event_selector(CornerBar::OnHitTest), nullptr);
    drawing->SetDrawing(true);
    const auto press = [&](int phase, int x, int y) { drawing->OnPointer(static_cast<int>(phase), x, y); };
    press(static_cast<int>(Pointer::Press), 10, 10);
    press(static_cast<int>(Pointer::Move), 120, 90);
    press(static_cast<int>(Pointer::Release), 200, 150);
    EXPECT_EQ(bar.received, (std::vector<std::string>{"0@10,10", "1@120,90", "2@200,150"}));
    EXPECT_EQ(drawing->GetPanel()->Strokes()->count(), 0u);

    press(static_cast<int>(Pointer::Press), 100, 100);
    press(static_cast<int>(Pointer::Move), 150, 120);
    press(static_cast<int>(Pointer::Release), 200, 150);
    EXPECT_EQ(bar.received.size(), 3u);
    EXPECT_EQ(drawing->GetPanel()->Strokes()->count(), 1u);

    drawing->SetDrawing(false);
    press(static_cast<int>(Pointer::Press), 100, 100);
    press(static_cast<int>(Pointer::Release), 200, 150);
    EXPECT_EQ(drawing->GetPanel()->Strokes()->count(), 1u) << "the mouse tool draws nothing";
    drawing->ClearHandler();
}

}  // namespace
