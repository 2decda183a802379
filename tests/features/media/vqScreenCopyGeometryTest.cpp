/*
 * Checks the arithmetic that places the screen copy tool's selection, tips, drawer and panel,
 * without opening a window. Tables of cases go through functions that take points, sizes and the
 * screen, so no case depends on another. Tips and the drawer are placed in two steps: one function
 * lists candidate areas in order of preference, and PickPlace takes the first that fits the given
 * size.
 */
#include "features/media/tools/vqScreenCopyGeometry.h"

#include <gtest/gtest.h>

namespace {

using namespace vqScreenCopyGeometry;

const os::ScreenRect kScreen{0, 0, 1920, 1080};

TEST(ScreenCopyGeometry, DragWithARatioKeepsItOnTheCursorsSide) {
    struct Case {
        Point cursor;
        float ratio;
        Point expected;
    } cases[] = {
        {{700, 100}, 2.0f, {700, 400}},   // 200 right, any distance up: 100 above the press
        {{700, 900}, 2.0f, {700, 600}},   // below the press
        {{300, 650}, 2.0f, {300, 600}},   // left and below
        {{700, 100}, 0.0f, {700, 100}},   // free
        {{700, 100}, -3.0f, {700, 100}},  // a page's nonsense ratios are free too
        {{700, 100}, 1e9f, {700, 100}},
    };
    // The horizontal distance decides and the height follows: 200 across at ratio 2 gives 100, put
    // above the press (500 - 100 = 400) or below it (600), whichever side the cursor is on.
    for (const Case& c : cases) {
        EXPECT_EQ(DragPoint({500, 500}, c.cursor, c.ratio), c.expected) << c.ratio;
    }
    const os::ScreenRect selection = Normalised({500, 500}, DragPoint({500, 500}, {700, 5}, 2.0f));
    EXPECT_EQ(selection, (os::ScreenRect{500, 400, 700, 500}));
}

// The straight-line distance has to exceed ten: 7 and 7 make about 9.9 and are no selection, while
// 8 and 8 make about 11.3 and are one.
TEST(ScreenCopyGeometry, TenPixelsOrLessIsNoSelection) {
    EXPECT_FALSE(IsDragSelection({100, 100}, {110, 100}));
    EXPECT_FALSE(IsDragSelection({100, 100}, {107, 107}));
    EXPECT_TRUE(IsDragSelection({100, 100}, {111, 100}));
    EXPECT_TRUE(IsDragSelection({100, 100}, {92, 92}));
}

TEST(ScreenCopyGeometry, TheDragTipTakesTheFirstAreaThatFits) {
    struct Case {
        Point press, current;
        Point expected;
    } cases[] = {
        {{500, 500}, {800, 700}, {505, 455}},  // room above the press
        {{500, 20}, {800, 700}, {395, 25}},    // no room above: left of the press
        {{5, 20}, {800, 700}, {5, 705}},       // nor left: below the current point
        {{5, 20}, {1900, 1070}, {10, 25}},     // full screen: inside, at the press
    };
    // The 100 x 40 tip keeps 5 from the press: above it y is 500 - 5 - 40 = 455, left of it x is
    // 500 - 5 - 100 = 395.
    for (const Case& c : cases) {
        Point place;
        ASSERT_TRUE(PickPlace(DragTipAreas(c.press, c.current, kScreen, 100, 40), 100, 40, &place));
        EXPECT_EQ(place, c.expected) << c.press.x << "," << c.press.y;
    }
    Point place{1, 2};
    EXPECT_FALSE(PickPlace(DragTipAreas({0, 0}, {0, 0}, {0, 0, 50, 50}, 100, 40), 100, 40, &place));
    EXPECT_EQ(place, (Point{1, 2})) << "a tip that fits nowhere stays";
}

TEST(ScreenCopyGeometry, TheDrawerAndTipNeverCoverTheSelectionWhileThereIsRoom) {
    const int width = 262, height = 52;
    struct Case {
        os::ScreenRect panel;
        bool inside;
    } cases[] = {
        {{400, 300, 900, 700}, false},   {{400, 1000, 900, 1040}, false}, {{0, 0, 1920, 1080}, true},
        {{1500, 200, 1915, 600}, false}, {{0, 100, 300, 500}, false},
    };
    // Below the second panel only 1080 - 1040 = 40 pixels remain, too few for the drawer's 52, so
    // another side has to serve.
    for (const Case& c : cases) {
        Point drawer, tip;
        ASSERT_TRUE(PickPlace(DrawerAreas(c.panel, kScreen, width, height), width, height, &drawer));
        ASSERT_TRUE(PickPlace(PanelTipAreas(c.panel, kScreen, 150, 40), 150, 40, &tip));
        const os::ScreenRect drawerRect{drawer.x, drawer.y, drawer.x + width, drawer.y + height};
        const os::ScreenRect tipRect{tip.x, tip.y, tip.x + 150, tip.y + 40};
        if (c.inside) {
            // An intersection equal to the rectangle itself means that it lies wholly inside the
            // other.
            EXPECT_EQ(drawerRect.intersected(c.panel), drawerRect);
            EXPECT_EQ(tipRect.intersected(c.panel), tipRect);
        } else {
            EXPECT_TRUE(drawerRect.intersected(c.panel).isEmpty()) << c.panel.left << "," << c.panel.top;
            EXPECT_TRUE(tipRect.intersected(c.panel).isEmpty()) << c.panel.left << "," << c.panel.top;
        }
        EXPECT_EQ(drawerRect.intersected(kScreen), drawerRect) << "on the screen";
    }
}

// The tip keeps 40 from the cursor and each axis flips on its own: at x 1900 it goes to 1900 - 40
// - 80 = 1780, while y 100 still has room and gives 140.
TEST(ScreenCopyGeometry, TheTipNearTheBottomRightCornerGoesAboveAndLeft) {
    EXPECT_EQ(TipNearCursor({100, 100}, 80, 30, 1920, 1080), (Point{140, 140}));
    EXPECT_EQ(TipNearCursor({1900, 1070}, 80, 30, 1920, 1080), (Point{1780, 1000}));
    EXPECT_EQ(TipNearCursor({1900, 100}, 80, 30, 1920, 1080), (Point{1780, 140}));
}

TEST(ScreenCopyGeometry, HitZonesOfThePanel) {
    struct Case {
        int x, y;
        Zone zone;
    } cases[] = {
        {0, 0, kTopLeft},    {199, 0, kTopRight}, {0, 99, kBottomLeft}, {199, 99, kBottomRight},
        {5, 50, kLeft},      {100, 5, kTop},      {195, 50, kRight},    {100, 95, kBottom},
        {100, 50, kCaption}, {10, 10, kCaption},  {189, 89, kCaption},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PanelHitZone(c.x, c.y, 200, 100), c.zone) << c.x << "," << c.y;
    }
}

TEST(ScreenCopyGeometry, ResizingKeepsTheRatioAndThePanelStaysOnTheScreen) {
    const float kFourThirds = 4.0f / 3.0f;
    struct Case {
        Placement next;
        Zone zone;
        float ratio;
        Placement expected;
    } cases[] = {
        {{100, 100, 480, 300}, kRight, kFourThirds, {100, 100, 480, 360}},    // wider: taller to keep 4:3
        {{100, 100, 400, 360}, kBottom, kFourThirds, {100, 100, 480, 360}},   // taller: wider
        {{100, 100, 400, 300}, kRight, 0.0f, {100, 100, 400, 300}},           // free
        {{1800, 100, 400, 300}, kCaption, 0.0f, {1520, 100, 400, 300}},       // moved off the right edge
        {{-50, -20, 400, 300}, kCaption, 0.0f, {0, 0, 400, 300}},             // off the top-left
        {{100, 900, 400, 300}, kCaption, kFourThirds, {100, 780, 400, 300}},  // off the bottom
        {{1000, 100, 1200, 300}, kRight, 0.0f, {720, 100, 1200, 300}},        // too wide: pushed back
        {{0, 0, 2400, 1300}, kBottomRight, 0.0f, {0, 0, 1920, 1080}},         // larger than the screen
    };
    // The dragged edge decides which side gives way: from the right the height becomes 480 / (4/3)
    // = 360, from the bottom the width becomes 360 x 4/3 = 480. A panel that fits the screen is
    // moved and not shrunk: 1200 wide at x 1000 goes back to 1920 - 1200 = 720.
    for (const Case& c : cases) {
        const Placement out = ConstrainPanel(c.next, c.zone, c.ratio, kScreen);
        EXPECT_EQ(out, c.expected) << c.next.x << "," << c.next.y << " " << c.next.cx << "x" << c.next.cy;
        EXPECT_GE(out.x, 0);
        EXPECT_LE(out.x + out.cx, kScreen.right);
        EXPECT_LE(out.y + out.cy, kScreen.bottom);
    }
}

}  // namespace
