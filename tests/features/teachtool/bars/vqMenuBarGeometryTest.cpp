/*
 * Checks the arithmetic that places teaching-tool bars, using plain rectangles and points with no
 * window or display. The menu bar part covers item layout, drag limits and where a submenu opens.
 * The side bar part follows a toggle from its docked place to the open bar and back, feeding each
 * result into the next call. Right and bottom edges are exclusive throughout. Most tests run a
 * table of cases under SCOPED_TRACE, so a failure names its case.
 */
#include "features/teachtool/bars/vqMenuBarGeometry.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace vqSideBarGeometry;

const vqBarRect kWork{0, 0, 1280, 1000};

// The margin of 10 goes around and between the items, and a hidden item takes neither space nor
// margin. Five items of 40 in one row need 5 * 40 + 6 * 10 = 260 by 40 + 20 = 60; with one hidden
// the width is 4 * 40 + 5 * 10 = 210. Two per row makes three rows: 110 by 160.
TEST(MenuBarGeometry, LaysItemsOutInRowsOrAColumn) {
    const struct Case {
        int perRow;
        int hiddenIndex;  // -1: none hidden
        int width;
        int height;
    } cases[] = {
        {9999, -1, 260, 60},
        {1, -1, 60, 260},
        {9999, 2, 210, 60},
        {2, -1, 110, 160},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.perRow);
        // Built anew for each case, since the layout writes into the items and a hidden flag must
        // not carry over.
        std::vector<vqBarItemBox> items(5, vqBarItemBox{40, 40});
        if (c.hiddenIndex >= 0)
            items[c.hiddenIndex].hidden = true;
        vqBarPoint size = LayoutBarItems(items, 10, c.perRow);
        EXPECT_EQ(size.x, c.width);
        EXPECT_EQ(size.y, c.height);
    }
    // A column gives each row its own item's height; a row centres smaller items in the tallest.
    std::vector<vqBarItemBox> mixed{{40, 20}, {40, 40}};
    EXPECT_EQ(LayoutBarItems(mixed, 0, 1).y, 60);
    EXPECT_EQ(mixed[1].y, 20);
    EXPECT_EQ(LayoutBarItems(mixed, 0, 9999).y, 40);
    // (40 - 20) / 2 = 10.
    EXPECT_EQ(mixed[0].y, 10);
}

// The bar is 100 by 40 and starts at 200,300. Without a clamp its corner stops at minus half its
// size on the left and top, and at the far edge less half its size less 1 on the right and bottom.
TEST(MenuBarGeometry, DragsStayInTheirBounds) {
    // One pixel high, so 500 is the only y it admits; the exclusive right edge of 801 makes 800
    // the largest x.
    const vqBarRect along{100, 500, 801, 501};
    const struct Case {
        int dx;
        int dy;
        const vqBarRect* clamp;
        int x;
        int y;
    } cases[] = {
        {50, 60, nullptr, 250, 360},
        {-1000, -1000, nullptr, -50, -20},  // half the bar may leave the work area
        {5000, 5000, nullptr, 1280 - 50 - 1, 1000 - 20 - 1},
        {50, 60, &along, 250, 500},  // a clamp rectangle keeps the bar on its line
        {-5000, 0, &along, 100, 500},
        {5000, 0, &along, 800, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        vqBarPoint corner = ClampBarDrag({200, 300}, c.dx, c.dy, 100, 40, c.clamp, kWork);
        EXPECT_EQ(corner.x, c.x);
        EXPECT_EQ(corner.y, c.y);
    }
}

TEST(MenuBarGeometry, SubMenusOpenBesideTheItemInsideTheWorkArea) {
    // Relative to the bar's corner: its centre is at 30,130, so beside a bar with top 200 a
    // submenu 100 high starts at 200 + 130 - 50 = 280. The gap to the bar is 8.
    const vqBarRect item{0, 100, 60, 160};
    const struct Case {
        vqBarRect bar;
        int side;
        bool column;
        int x;
        int y;
    } cases[] = {
        {{0, 200, 60, 600}, 3, true, 68, 200 + 130 - 50},
        {{1220, 200, 1280, 600}, 3, true, 1280 - 200, 280},  // clamped at the right edge
        {{1220, 200, 1280, 600}, 1, true, 1220 - 200 - 8, 280},
        {{400, 900, 800, 960}, 1, false, 330, 900 - 100 - 8},
        {{400, 900, 800, 960}, 4, false, 330, 1000 - 100},  // below would leave the bottom
        {{0, 0, 60, 600}, 1, true, 0, 80},                  // left of the left edge
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bar.left << "," << c.bar.top << " side " << c.side);
        vqBarPoint place;
        ASSERT_TRUE(SubMenuPlace(c.bar, item, 200, 100, c.side, c.column, kWork, &place));
        EXPECT_EQ(place.x, c.x);
        EXPECT_EQ(place.y, c.y);
    }
    // An unknown side must be refused without writing to the output point.
    vqBarPoint untouched{7, 7};
    EXPECT_FALSE(SubMenuPlace(cases[0].bar, item, 200, 100, 5, true, kWork, &untouched));
    EXPECT_EQ(untouched.x, 7);
}

// Work area 1280 by 1000 at 10,20. On side 1 the toggle is centred at 20 + (1000 - 72) / 2 = 484,
// and the inner bar is centred on it at 484 - (500 - 72) / 2 = 270. Opening pushes the toggle
// inwards by the inner bar's thickness of 60.
TEST(SideBarGeometry, DocksOpensAndClosesOnItsEdge) {
    const vqBarRect work{10, 20, 1290, 1020};
    const int tw = 24, th = 72, iw = 60, ih = 500;
    const struct Case {
        int side;
        int dockedX;
        int dockedY;
        int innerX;
        int innerY;
        int openX;
        int openY;
    } cases[] = {
        {1, 10, 20 + 464, 10, 484 - 214, 70, 484},
        {2, 1290 - 24, 484, 1290 - 60, 270, 1290 - 60 - 24, 484},
        {3, 10 + 604, 20, 614 - 214, 20, 614, 20 + 60},
        {4, 614, 1020 - 24, 400, 1020 - 60, 614, 1020 - 60 - 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        // Sides 3 and 4 are the top and bottom edges, where toggle and inner bar lie flat, so
        // widths and heights swap.
        const bool row = c.side >= 3;
        const int w = row ? 72 : tw, h = row ? 24 : th, innerW = row ? ih : iw, innerH = row ? iw : ih;
        vqBarPoint docked = DockedToggle(c.side, work, w, h);
        EXPECT_EQ(docked.x, c.dockedX);
        EXPECT_EQ(docked.y, c.dockedY);
        vqBarPoint inner, opened;
        OpenPlaces(c.side, work, docked, w, h, innerW, innerH, &inner, &opened);
        EXPECT_EQ(inner.x, c.innerX);
        EXPECT_EQ(inner.y, c.innerY);
        EXPECT_EQ(opened.x, c.openX);
        EXPECT_EQ(opened.y, c.openY);
        vqBarPoint closed = ClosedToggle(c.side, work, opened, w, h);
        EXPECT_EQ(closed.x, docked.x) << "the toggle comes back to where it docked";
        EXPECT_EQ(closed.y, docked.y);
    }
    EXPECT_FALSE(IsSide(0));
    EXPECT_FALSE(IsSide(5));
}

// A bottom toggle moves only along the bottom edge, and only so far that the inner bar centred on it
// stays inside the work area.
TEST(SideBarGeometry, ABottomToggleKeepsTheInnerBarInTheWorkArea) {
    const int tw = 72, th = 24, iw = 500, ih = 60;
    vqBarPoint toggle = DockedToggle(4, kWork, tw, th);
    // The inner bar starts (500 - 72) / 2 = 214 left of the toggle, so the toggle's x has to stay
    // between 214 and 1280 - 500 + 214 = 994.
    vqBarRect limits = ToggleDragLimits(4, kWork, toggle, tw, th, iw, ih);
    for (int dx : {-5000, -300, 0, 300, 5000}) {
        for (int dy : {-400, 0, 400}) {
            SCOPED_TRACE(testing::Message() << dx << "," << dy);
            vqBarPoint moved = ClampBarDrag(toggle, dx, dy, tw, th, &limits, kWork);
            EXPECT_EQ(moved.y, toggle.y) << "never off the bottom edge";
            vqBarPoint inner, opened;
            OpenPlaces(4, kWork, moved, tw, th, iw, ih, &inner, &opened);
            EXPECT_GE(inner.x, kWork.left);
            EXPECT_LE(inner.x + iw, kWork.right);
        }
    }
}

}  // namespace
