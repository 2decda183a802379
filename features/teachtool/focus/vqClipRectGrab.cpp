/*
 * Turns a press on a rectangle into a zone number, and a drag of that zone into a new rectangle,
 * without keeping any state. ZoneAt sorts the press into a 3 x 3 grid; the small helpers say which
 * edges a zone moves, so a corner moves two and Drag limits each by itself. Drag works from the
 * starting rectangle and the whole offset, not from the last result.
 */
#include "features/teachtool/focus/vqClipRectGrab.h"

#include <algorithm>

namespace {

bool HasLeft(int zone) {
    return zone == 1 || zone == 3 || zone == 6;
}
bool HasRight(int zone) {
    return zone == 2 || zone == 4 || zone == 7;
}
bool HasBottom(int zone) {
    return zone == 3 || zone == 4 || zone == 8;
}
bool HasTop(int zone) {
    return zone == 1 || zone == 2 || zone == 5;
}

}  // namespace

int vqClipRectGrab::ZoneAt(const cocos2d::CCRect& rect, const cocos2d::CCPoint& point, float m) {
    const float x0 = rect.origin.x;
    const float y0 = rect.origin.y;
    const float w = rect.size.width;
    const float h = rect.size.height;
    if (point.x < x0 - m || point.x > x0 + w + m || point.y < y0 - m || point.y > y0 + h + m)
        return kNone;
    // The left and bottom tests come first, so they win on a rectangle narrower than two margins.
    // With x0 100, w 200 and m 10, x 105 gives column 0, 200 gives 1 and 295 gives 2.
    const int column = point.x < x0 + m ? 0 : point.x > x0 + w - m ? 2 : 1;
    const int row = point.y < y0 + m ? 0 : point.y > y0 + h - m ? 2 : 1;
    // Columns left, middle, right; rows bottom, middle, top.
    static constexpr int kZones[3][3] = {{3, 6, 1}, {8, kMove, 5}, {4, 7, 2}};
    return kZones[column][row];
}

cocos2d::CCRect vqClipRectGrab::Drag(int zone, const cocos2d::CCRect& start, float dx, float dy,
                                     const cocos2d::CCSize& bounds, const cocos2d::CCSize& minSize) {
    const float x0 = start.origin.x;
    const float y0 = start.origin.y;
    const float right0 = x0 + start.size.width;
    const float top0 = y0 + start.size.height;
    if (zone == kMove) {
        // std::clamp needs its upper limit to be no less than the lower, hence the inner max; a
        // rectangle wider than the bounds stays at 0.
        const float x = std::clamp(x0 + dx, 0.f, std::max(0.f, bounds.width - start.size.width));
        const float y = std::clamp(y0 + dy, 0.f, std::max(0.f, bounds.height - start.size.height));
        return cocos2d::CCRect(x, y, start.size.width, start.size.height);
    }
    float left = x0, right = right0, bottom = y0, top = top0;
    // The opposite edge stands still. With right0 300 and a minimum width of 50, a drag to 280
    // stops at 250.
    if (HasLeft(zone))
        left = std::clamp(x0 + dx, 0.f, std::max(0.f, right0 - minSize.width));
    // The upper limit is raised to the lower one when they cross, so the minimum size wins over
    // the bounds.
    if (HasRight(zone))
        right = std::clamp(right0 + dx, x0 + minSize.width, std::max(x0 + minSize.width, bounds.width));
    if (HasBottom(zone))
        bottom = std::clamp(y0 + dy, 0.f, std::max(0.f, top0 - minSize.height));
    if (HasTop(zone))
        top = std::clamp(top0 + dy, y0 + minSize.height, std::max(y0 + minSize.height, bounds.height));
    return cocos2d::CCRect(left, bottom, right - left, top - bottom);
}
