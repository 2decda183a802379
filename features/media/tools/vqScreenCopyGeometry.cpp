/*
 * Works out positions in plain integers, with no window calls. The three area functions list
 * candidate areas in order of preference, and PickPlace takes the first with enough room, so
 * reordering a list changes where a window lands. A dragged selection goes through DragPoint,
 * IsDragSelection and Normalised. The selected panel then goes through PanelHitZone, whose zone
 * tells ConstrainPanel which edges may move.
 */
#include "features/media/tools/vqScreenCopyGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vqScreenCopyGeometry {

namespace {

os::ScreenRect Span(int left, int top, int right, int bottom) {
    return os::ScreenRect{left, top, right, bottom};
}

}  // namespace

// The 10 spare pixels cover the 5-pixel gap the area functions leave on either side. The
// comparison is strict, so a window 100 wide needs an area of at least 111. On false, *place is
// untouched.
bool PickPlace(const std::vector<Area>& areas, int width, int height, Point* place) {
    for (const Area& area : areas) {
        if (area.area.width() > width + 10 && area.area.height() > height + 10) {
            *place = area.place;
            return true;
        }
    }
    return false;
}

// The order is above the press, left of it, below the current point, right of it, then inside the
// selection. With the press at (100, 200), a tip 20 high goes to (105, 175), its bottom 5 pixels
// above the press.
std::vector<Area> DragTipAreas(Point p, Point c, const os::ScreenRect& w, int width, int height) {
    return {
        {Span(p.x, w.top, w.right, p.y), {p.x + 5, p.y - height - 5}},
        {Span(w.left, p.y, p.x, c.y), {p.x - width - 5, p.y + 5}},
        {Span(w.left, c.y, c.x, w.bottom), {w.left + 5, c.y + 5}},
        {Span(c.x, p.y, w.right, c.y), {c.x + 5, p.y + 5}},
        {Span(p.x, p.y, c.x, c.y), {p.x + 5, p.y + 5}},
    };
}

std::vector<Area> PanelTipAreas(const os::ScreenRect& p, const os::ScreenRect& w, int width, int height) {
    return {
        {Span(p.left, w.top, w.right, p.top), {p.left + 5, p.top - height - 5}},
        {Span(w.left, p.top, p.left, w.bottom), {p.left - width - 5, p.top + 5}},
        {Span(p.right, p.top, w.right, w.bottom), {p.right + 5, p.top + 5}},
        {Span(p.left, p.bottom, w.right, w.bottom), {p.left + 5, p.bottom + 5}},
        {p, {p.left + 5, p.top + 5}},
    };
}

// Unlike PanelTipAreas this prefers the space below, right-aligned to the panel, and tries the
// panel's inside before the space above. With the panel's right at 500 and bottom at 300, a bar
// 200 wide goes to (295, 305).
std::vector<Area> DrawerAreas(const os::ScreenRect& p, const os::ScreenRect& w, int width, int height) {
    return {
        {Span(w.left, p.bottom, p.right, w.bottom), {p.right - width - 5, p.bottom + 5}},
        {Span(p.left, p.bottom, w.right, w.bottom), {p.left + 5, p.bottom + 5}},
        {p, {p.right - width - 5, p.bottom - height - 5}},
        {Span(w.left, w.top, p.right, p.top), {p.right - width - 5, p.top - height - 5}},
        {Span(p.left, w.top, w.right, p.top), {p.left + 5, p.top - height - 5}},
    };
}

Point TipNearCursor(Point cursor, int width, int height, int screenWidth, int screenHeight) {
    Point place{cursor.x + 40, cursor.y + 40};
    // Each axis flips on its own. On a screen 1920 wide with the cursor at 1900, a tip 100 wide
    // would end at 2040, so it starts at 1760.
    if (place.x + width > screenWidth)
        place.x = cursor.x - width - 40;
    if (place.y + height > screenHeight)
        place.y = cursor.y - height - 40;
    return place;
}

Point DragPoint(Point press, Point cursor, float aspectRatio) {
    // Ratios from a page are not trusted: anything not finite or absurdly large counts as free.
    if (!(aspectRatio > 0.01f) || !std::isfinite(aspectRatio) || aspectRatio > 1e4f)
        return cursor;
    // With ratio 2, press (100, 100) and cursor (200, 40), the rise is 50 and the result (200,
    // 50).
    const int rise = static_cast<int>(std::abs(cursor.x - press.x) / aspectRatio);
    return {cursor.x, cursor.y < press.y ? press.y - rise : press.y + rise};
}

bool IsDragSelection(Point press, Point current) {
    const double dx = current.x - press.x, dy = current.y - press.y;
    // Comparing squares avoids a root, and doubles keep them from overflowing. An offset of (6, 8)
    // gives exactly 100 and is not yet a selection.
    return dx * dx + dy * dy > 100.0;
}

os::ScreenRect Normalised(Point a, Point b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

Zone PanelHitZone(int x, int y, int width, int height) {
    // Corners are tested before edges because a corner point also passes both edge tests. In a
    // panel too narrow for two strips, left wins over right.
    const bool left = x < 10, top = y < 10, right = x >= width - 10, bottom = y >= height - 10;
    if (left && top)
        return kTopLeft;
    if (right && top)
        return kTopRight;
    if (left && bottom)
        return kBottomLeft;
    if (right && bottom)
        return kBottomRight;
    if (left)
        return kLeft;
    if (top)
        return kTop;
    if (right)
        return kRight;
    if (bottom)
        return kBottom;
    return kCaption;
}

Placement ConstrainPanel(Placement next, Zone zone, float aspectRatio, const os::ScreenRect& bounds) {
    // Zero stands for a free shape; a ratio that is not finite or is above 10000 ends up here too.
    const double ratio = std::isfinite(aspectRatio) && aspectRatio <= 1e4f ? aspectRatio : 0.0;
    // A hair over the quotient, so that 480 / (4 / 3) in floats still gives 360.
    const auto heightFor = [ratio](int width) { return static_cast<int>(width / ratio + 1e-4); };
    const auto widthFor = [ratio](int height) { return static_cast<int>(height * ratio + 1e-4); };
    Placement out = next;
    // These are the requested edges, taken before the ratio changes the size; the shifts further
    // down measure against them.
    const int right = next.x + next.cx, bottom = next.y + next.cy;
    if (zone != kCaption && ratio > 0.0001) {
        if (zone == kLeft || zone == kRight || zone == kTopLeft || zone == kTopRight || zone == kBottomLeft ||
            zone == kBottomRight) {
            const int cy = heightFor(out.cx);
            // Moving y by the height's change keeps the bottom edge still. At ratio 2, a 400 x 100
            // request from the top left becomes 400 high by ratio only in width: its height grows
            // to 200 and y drops by 100.
            if (zone == kLeft || zone == kTopLeft || zone == kTopRight)
                out.y -= cy - out.cy;
            out.cy = cy;
        } else {
            // Top and bottom edges drive the height, so here the width follows. Dragging the top
            // moves x as well, which holds the right edge.
            const int cx = widthFor(out.cy);
            if (zone == kTop)
                out.x -= cx - out.cx;
            out.cx = cx;
        }
    }
    // A panel pushed past an edge is moved back whole before anything is cut: x 1900 and width 100
    // in bounds ending at 1920 give x 1820.
    if (right > bounds.right)
        out.x -= right - bounds.right;
    if (bottom > bounds.bottom)
        out.y -= bottom - bounds.bottom;
    // The lower limit is 0 rather than bounds.left, so bounds is expected to start at the origin.
    out.x = std::max(out.x, 0);
    out.y = std::max(out.y, 0);
    if (out.x + out.cx > bounds.right)
        out.cx = bounds.right - out.x;
    // The height loses whichever is larger, the part below bounds or the part the cut width no
    // longer supports. At ratio 2, a 1000 x 500 panel in 800 x 600 bounds is cut to width 800,
    // then loses 100 to become 800 x 400.
    int excess = out.y + out.cy - bounds.bottom;
    if (ratio > 0.001)
        excess = std::max(excess, out.cy - heightFor(out.cx));
    if (excess > 0)
        out.cy -= excess;
    // A height cut above can leave the width too large. This step only narrows, so it cannot push
    // the panel out again.
    if (ratio > 0.001 && out.cx > widthFor(out.cy))
        out.cx = widthFor(out.cy);
    return out;
}

}  // namespace vqScreenCopyGeometry
