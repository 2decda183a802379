/*
 * Works out bar positions from integers and rectangles alone, keeping no state between calls.
 * Limits are passed around as rectangles of allowed corners, the form ClampBarDrag takes, with
 * right and bottom one past the last allowed value. The side switches treat an unknown side like
 * one of the known ones, so IsSide is the check to make beforehand.
 */
#include "features/teachtool/bars/vqMenuBarGeometry.h"

#include <algorithm>

namespace {

constexpr int kSubMenuGap = 8;

// A clamp rectangle holds the corner from left/top up to one pixel before right/bottom.
vqBarRect Span(int minX, int maxX, int minY, int maxY) {
    // When there is no room (max below min) the span shrinks to the single position min: Span(0,
    // -5, 0, 10) gives {0, 0, 1, 11}.
    return {minX, minY, std::max(minX, maxX) + 1, std::max(minY, maxY) + 1};
}

}  // namespace

vqBarPoint LayoutBarItems(std::vector<vqBarItemBox>& items, int spacing, int itemsPerRow) {
    const int s = spacing;
    const int n = itemsPerRow;
    int maxW = 0;
    int maxH = 0;
    for (const vqBarItemBox& item : items)
        if (!item.hidden) {
            // Hidden items count neither for the cell size nor for the placing below, and their x
            // and y keep their old values.
            maxW = std::max(maxW, item.width);
            maxH = std::max(maxH, item.height);
        }
    int x = s;
    int y = s;
    int count = 0;
    int rowHeight = 0;
    int widest = 0;
    // The row limit is a width: room for n items as wide as the widest. With spacing 4, widest 40
    // and n 3 it is 4 + 44 * 3 = 136. It is computed in long long so that a very large n does not
    // overflow.
    const long long rowEnd = s + static_cast<long long>(s + maxW) * n;
    for (vqBarItemBox& item : items) {
        if (item.hidden)
            continue;
        // Testing count keeps the first item of a row where it is, so a break never leaves an
        // empty row behind.
        if (count > 0 && x + item.width + s > rowEnd) {
            // x already stands one spacing past the last item, so it is the row's full width with
            // the right margin.
            widest = std::max(widest, x);
            y += s + (n == 1 ? rowHeight : maxH);
            x = s;
            count = 0;
            rowHeight = 0;
        }
        const int cell = n == 1 ? item.height : maxH;
        item.x = x;
        // Items lower than their cell are centred in it: height 20 in a cell of 32 moves down by
        // 6.
        item.y = y + (cell - item.height) / 2;
        ++count;
        rowHeight = std::max(rowHeight, cell);
        x += item.width + s;
    }
    // With no shown item the size is just the margins, s wide and 2 * s high.
    return {std::max(widest, x), y + s + rowHeight};
}

vqBarPoint ClampBarDrag(vqBarPoint atPress, int dx, int dy, int width, int height, const vqBarRect* clamp,
                        const vqBarRect& work) {
    // Without a clamp, a bar 100 wide and work.right 1920 let x run from -50 to 1869.
    vqBarRect bounds =
        clamp ? *clamp : vqBarRect{-width / 2, -height / 2, work.right - width / 2, work.bottom - height / 2};
    vqBarPoint corner{atPress.x + dx, atPress.y + dy};
    // The lower bound is applied last, so left and top win if the rectangle is empty.
    corner.x = std::max(bounds.left, std::min(corner.x, bounds.right - 1));
    corner.y = std::max(bounds.top, std::min(corner.y, bounds.bottom - 1));
    return corner;
}

bool SubMenuPlace(const vqBarRect& bar, const vqBarRect& itemBox, int subWidth, int subHeight, int side,
                  bool column, const vqBarRect& work, vqBarPoint* place) {
    if (side < 1 || side > 4)
        return false;
    int x = 0;
    int y = 0;
    if (column) {
        x = side >= 3 ? bar.right + kSubMenuGap : bar.left - subWidth - kSubMenuGap;
        // itemBox is relative to the bar, hence the added bar.top. Bar top 100, item top 40 and
        // height 20, sub-menu height 60: 100 + 40 + 10 - 30 = 120, level with the item's middle.
        y = bar.top + itemBox.top + itemBox.height() / 2 - subHeight / 2;
    } else {
        y = side == 2 || side == 4 ? bar.bottom + kSubMenuGap : bar.top - subHeight - kSubMenuGap;
        x = bar.left + itemBox.left + itemBox.width() / 2 - subWidth / 2;
    }
    // A sub-menu larger than the work area is aligned to its left or top edge, because max is
    // applied last.
    place->x = std::max(work.left, std::min(x, work.right - subWidth));
    place->y = std::max(work.top, std::min(y, work.bottom - subHeight));
    return true;
}

namespace vqSideBarGeometry {

bool IsSide(int side) {
    return side >= 1 && side <= 4;
}

vqBarPoint DockedToggle(int side, const vqBarRect& work, int tw, int th) {
    const int middleY = work.top + (work.height() - th) / 2;
    const int middleX = work.left + (work.width() - tw) / 2;
    switch (side) {
        case 1:
            return {work.left, middleY};
        case 2:
            return {work.right - tw, middleY};
        case 3:
            return {middleX, work.top};
        default:
            return {middleX, work.bottom - th};
    }
}

// Across the edge, minimum and maximum are equal, which leaves one allowed value there, so a drag
// moves the bar only along its edge.
vqBarRect InnerDragLimits(int side, const vqBarRect& work, int iw, int ih) {
    switch (side) {
        case 1:
            return Span(work.left, work.left, work.top, work.bottom - ih);
        case 2:
            return Span(work.right - iw, work.right - iw, work.top, work.bottom - ih);
        case 3:
            return Span(work.left, work.right - iw, work.top, work.top);
        default:
            return Span(work.left, work.right - iw, work.bottom - ih, work.bottom - ih);
    }
}

vqBarRect ToggleDragLimits(int side, const vqBarRect& work, vqBarPoint toggle, int tw, int th, int iw,
                           int ih) {
    // The ends are where the centred inner bar touches the work area. For work 0 to 1000, iw 300
    // and tw 60 the toggle's x runs from 120 to 820; at 820 the inner bar covers 700 to 1000.
    if (side == 3 || side == 4)
        return Span(work.left + (iw - tw) / 2, work.right - (iw + tw) / 2, toggle.y, toggle.y);
    return Span(toggle.x, toggle.x, work.top + (ih - th) / 2, work.bottom - (ih + th) / 2);
}

void OpenPlaces(int side, const vqBarRect& work, vqBarPoint toggle, int tw, int th, int iw, int ih,
                vqBarPoint* inner, vqBarPoint* openedToggle) {
    *openedToggle = toggle;
    // The inner bar starts half the size difference before the toggle, an odd difference rounded
    // up: ih 300 and th 60 put it 120 above. The toggle moves inwards by the inner bar's depth and
    // keeps its place along the edge.
    switch (side) {
        case 1:
            *inner = {work.left, toggle.y - (ih - th + 1) / 2};
            openedToggle->x = work.left + iw;
            break;
        case 2:
            *inner = {work.right - iw, toggle.y - (ih - th + 1) / 2};
            openedToggle->x = work.right - iw - tw;
            break;
        case 3:
            *inner = {toggle.x - (iw - tw + 1) / 2, work.top};
            openedToggle->y = work.top + ih;
            break;
        default:
            *inner = {toggle.x - (iw - tw + 1) / 2, work.bottom - ih};
            openedToggle->y = work.bottom - ih - th;
            break;
    }
}

// Undoes the inward shift of OpenPlaces by resetting only the coordinate across the edge, so a
// move along the edge made while open is kept.
vqBarPoint ClosedToggle(int side, const vqBarRect& work, vqBarPoint toggle, int tw, int th) {
    switch (side) {
        case 1:
            return {work.left, toggle.y};
        case 2:
            return {work.right - tw, toggle.y};
        case 3:
            return {toggle.x, work.top};
        default:
            return {toggle.x, work.bottom - th};
    }
}

}  // namespace vqSideBarGeometry
