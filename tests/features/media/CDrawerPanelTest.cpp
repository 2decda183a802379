#include "features/media/tools/CDrawerPanel.h"

#include "os/ScreenRect.h"

#include <gtest/gtest.h>

namespace {

// Outside drawing mode a press on an edge or a corner drags only the sides it touches; the caption moves
// the whole panel.
TEST(DrawerPanelPositioning, AnEdgeOrCornerDragsOnlyItsOwnSides) {
    const os::ScreenRect start{100, 100, 500, 400};
    struct Case {
        const char* what;
        int x, y;    // the press
        int dx, dy;  // the drag
        os::ScreenRect expected;
    } cases[] = {
        {"bottom edge", 300, 398, 10, 50, {100, 100, 500, 450}},
        {"top edge", 300, 102, 10, -30, {100, 70, 500, 400}},
        {"left edge", 102, 250, -40, 20, {60, 100, 500, 400}},
        {"right edge", 498, 250, 40, 20, {100, 100, 540, 400}},
        {"bottom-left corner", 100, 399, -20, 30, {80, 100, 500, 430}},
        {"bottom-right corner", 499, 399, 20, 30, {100, 100, 520, 430}},
        {"top-left corner", 100, 100, -20, -30, {80, 70, 500, 400}},
        {"top-right corner", 499, 100, 20, -30, {100, 70, 520, 400}},
        {"caption", 300, 250, 15, 25, {115, 125, 515, 425}},
    };
    for (const Case& c : cases) {
        CDrawerPanel panel(start, {0, 0, 1920, 1080}, 0.0f);
        ASSERT_FALSE(panel.DrawingMode());
        panel.BeginShape(c.x, c.y, 1, 20, 0);
        panel.ExtendShape(c.x + c.dx, c.y + c.dy);
        panel.EndShape(c.x + c.dx, c.y + c.dy);
        const os::ScreenRect got = panel.Rect();
        EXPECT_EQ(got.left, c.expected.left) << c.what;
        EXPECT_EQ(got.top, c.expected.top) << c.what;
        EXPECT_EQ(got.right, c.expected.right) << c.what;
        EXPECT_EQ(got.bottom, c.expected.bottom) << c.what;
    }
}

}  // namespace
