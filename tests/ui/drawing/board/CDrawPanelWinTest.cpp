/*
 * Checks the desktop panel's picture as raw cairo pixels, then the same picture shown in a GTK
 * window and the outline that window takes from it. Touches go in with y up from the bottom, while
 * At reads rows from the top, so on the 60 high panel y 50 is found at row 10. Cleared pixels hold
 * alpha 1 rather than 0, and the tests compare against that word. The window tests need a display,
 * skip themselves without one, and detach the window before it is destroyed.
 */
#include "ui/drawing/board/CDrawPanelWin.h"

#include "os/gtk/GtkLayeredWindow.h"
#include "os/gtk/GtkSession.h"
#include "testing/EngineHarness.h"
#include "testing/ScopedSourceResources.h"
#include "testing/VirtualDisplay.h"

#include <X11/Xlib.h>
#include <X11/extensions/shape.h>
#include <gdk/gdk.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

using cocos2d::CCSize;

namespace {

// The desktop panel's picture without a window: cairo's ARGB32 words, rows from the top.
class DrawPanelWin : public ::testing::Test {
protected:
    void SetUp() override {
        panel = CDrawPanelWin::create();
        panel->retain();
        painter = CDrawPainter::create();
        painter->m_colour = cocos2d::ccc3(0, 0, 255);
        panel->SetPainter(painter);
        panel->SetSize(CCSize(100, 60));
    }
    void TearDown() override { panel->release(); }

    void Stroke(float y) {
        painter->m_nTime += 40;
        panel->TouchBegan(20, y);
        for (int x = 30; x <= 80; x += 10) {
            painter->m_nTime += 40;
            panel->TouchMoved(static_cast<float>(x), y);
        }
        panel->TouchEnded(80, y);
    }
    // The word at (x, row) with the row counted from the top.
    uint32_t At(int x, int row) {
        uint32_t word;
        // Rows are Stride() bytes apart, which need not be width x 4. Copying the bytes avoids
        // reading them through a pointer of another type.
        std::memcpy(&word, panel->Pixels() + row * panel->Stride() + x * 4, 4);
        return word;
    }

    vqtest::EngineHarness engine;
    vqtest::ScopedSourceResources resources;
    CDrawPanelWin* panel = nullptr;
    CDrawPainter* painter = nullptr;
};

}  // namespace

TEST_F(DrawPanelWin, StartsWithEveryPixelAtAlphaOneAndStampsFromTheTop) {
    // The picture is made by the first drawing, so there are no pixels to read before it and At
    // must not be called.
    EXPECT_EQ(panel->Pixels(), nullptr);
    Stroke(50);  // ten units below the top edge
    ASSERT_NE(panel->Pixels(), nullptr);
    EXPECT_EQ(At(5, 55), 0x01000000u);
    EXPECT_EQ(At(95, 0), 0x01000000u);
    const uint32_t inked = At(50, 10);
    // The word is alpha, red, green, blue from the high byte down, so the shift by 24 leaves alpha
    // and the low byte is blue.
    EXPECT_GT(inked >> 24, 200u);
    EXPECT_GT(inked & 0xFF, 200u);          // blue
    EXPECT_EQ((inked >> 16) & 0xFF, 0u);    // no red
    EXPECT_EQ(At(50, 50), 0x01000000u);
    for (int row = 0; row < 60; ++row)
        for (int x = 0; x < 100; ++x)
            ASSERT_NE(At(x, row) >> 24, 0u) << x << "," << row;
}

TEST_F(DrawPanelWin, ErasesToAlphaOneAndTintsThePenOncePerColour) {
    Stroke(30);
    Stroke(20);
    // Two strokes in one colour share one tinted pen; the change to red adds the second.
    EXPECT_EQ(panel->TintCount(), 1);
    painter->m_colour = cocos2d::ccc3(255, 0, 0);
    Stroke(40);
    EXPECT_EQ(panel->TintCount(), 2);
    EXPECT_GT((At(50, 20) >> 16) & 0xFF, 200u);  // red at y 40

    painter->m_nMode = CDrawPainter::kEraser;
    painter->m_eraserSize = CCSize(10, 40);
    painter->m_nTime += 40;
    panel->TouchBegan(45, 30);
    painter->m_nTime += 40;
    panel->TouchMoved(55, 30);
    // Erasing puts back the starting word, not zero. The eraser cleared x 40 to 60, so the ink at
    // 25 stays.
    EXPECT_EQ(At(50, 30), 0x01000000u);
    EXPECT_GT(At(25, 30) >> 24, 200u);
    panel->ClearRect(30, 10, 20, 50);
    EXPECT_EQ(At(25, 30), 0x01000000u);
    EXPECT_GT(At(70, 30) >> 24, 200u);
}

TEST_F(DrawPanelWin, ShowsItsPictureInALayeredWindow) {
    std::string why;
    if (!vqtest::VirtualDisplay::ensure(&why))
        GTEST_SKIP() << why;
    ASSERT_TRUE(os::GtkSession::start());
    std::unique_ptr<os::GtkLayeredWindow> window = os::GtkLayeredWindow::show(10, 10, 120, 80);
    ASSERT_NE(window, nullptr);
    // Attaching takes the window's size: the panel grows from 100 x 60 to 120 x 80.
    ASSERT_TRUE(panel->AttachWindow(window.get()));
    EXPECT_EQ(panel->GetSize(), CCSize(120, 80));
    Stroke(40);
    for (int i = 0; i < 20; ++i)
        os::GtkSession::step();
    EXPECT_NE(window->x11Window(), 0ul);
    // The window is destroyed at the end of the test body but the panel only in TearDown, so the
    // panel must let go of it here.
    panel->AttachWindow(nullptr);
}

// Without a compositor the window takes the pixels at least half opaque and lets the rest through, as the
// strokes grow, an eraser takes some away, and the whole picture comes again.
TEST_F(DrawPanelWin, TheWindowsOutlineFollowsThePicturesOpaquePixels) {
    std::string why;
    if (!vqtest::VirtualDisplay::ensure(&why))
        GTEST_SKIP() << why;
    ASSERT_TRUE(os::GtkSession::start());
    std::unique_ptr<os::GtkLayeredWindow> window = os::GtkLayeredWindow::show(10, 10, 120, 80);
    ASSERT_NE(window, nullptr);
    window->setShapeFromAlpha(true);
    ASSERT_TRUE(panel->AttachWindow(window.get()));
    // A connection of the test's own, so the outline is read from the X server and not from what
    // GTK believes it set.
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    // Compares the window's bounding shape with the picture, pixel by pixel over 120 x 80. It uses
    // EXPECT, so a mismatch still lets the later stages run and the display be closed.
    auto outlineMatches = [&](const char* after) {
        os::GtkSession::step();
        // Waits until the server has handled GTK's requests; otherwise the other connection could
        // read the outline from before the change.
        gdk_display_sync(gdk_display_get_default());
        int count = 0, ordering = 0;
        XRectangle* rects = XShapeGetRectangles(display, window->x11Window(), ShapeBounding, &count, &ordering);
        // The server may split the shape into rectangles in any way, so they are joined into one
        // region before testing points. With no rectangles the region stays empty.
        cairo_region_t* outline = cairo_region_create();
        for (int i = 0; i < count; ++i) {
            const cairo_rectangle_int_t box{rects[i].x, rects[i].y, rects[i].width, rects[i].height};
            cairo_region_union_rectangle(outline, &box);
        }
        if (rects)
            XFree(rects);
        int wrong = 0;
        // Each pixel must be inside exactly when its alpha is 128 or more. Cleared pixels have
        // alpha 1 and so must be outside.
        for (int row = 0; row < 80; ++row)
            for (int x = 0; x < 120; ++x)
                wrong += cairo_region_contains_point(outline, x, row) != (At(x, row) >> 24 >= 128);
        cairo_region_destroy(outline);
        EXPECT_EQ(wrong, 0) << "pixels the outline gets wrong after " << after;
    };
    Stroke(40);
    Stroke(20);
    outlineMatches("two strokes");
    painter->m_nMode = CDrawPainter::kEraser;
    painter->m_eraserSize = CCSize(10, 40);
    painter->m_nTime += 40;
    // The eraser covers y 10 to 50 and x 40 to 60, so it cuts a gap through both strokes and the
    // outline has to shrink there.
    panel->TouchBegan(45, 30);
    painter->m_nTime += 40;
    panel->TouchMoved(55, 30);
    panel->TouchEnded(55, 30);
    outlineMatches("the eraser");
    panel->Redraw();
    outlineMatches("the whole picture drawn again");
    panel->Clear();
    outlineMatches("a clear");
    XCloseDisplay(display);
    panel->AttachWindow(nullptr);
}
