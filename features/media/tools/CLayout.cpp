/*
 * Works out an element's rectangles on demand from its anchor, caching nothing, so a change to an
 * anchor shows in the next call. The frame includes the margin, the box is the frame less margin
 * and the content is the box less padding. Each anchored call climbs through the anchor's content
 * rectangle, so anchors must stay alive and never form a loop.
 */
#include "features/media/tools/CLayout.h"

namespace {

os::ScreenRect Grown(const os::ScreenRect& rect, const CLayout::Edges& edges) {
    return {rect.left - edges.left, rect.top - edges.top, rect.right + edges.right,
            rect.bottom + edges.bottom};
}

os::ScreenRect Shrunk(const os::ScreenRect& rect, const CLayout::Edges& edges) {
    return {rect.left + edges.left, rect.top + edges.top, rect.right - edges.right,
            rect.bottom - edges.bottom};
}

}  // namespace

os::ScreenRect CLayout::GetFrameRect() const {
    if (!anchor)
        return Grown(rect, margin);
    const os::ScreenRect a = anchor->GetContentRect();
    if (mode == kOffsets) {
        // The element's own size plays no part here. In an anchor from 0 to 200, left 10 and right
        // 10 give 10 to 190, while left -30 gives 170.
        return {static_cast<int>((align.left >= 0 ? a.left : a.right) + align.left),
                static_cast<int>((align.top >= 0 ? a.top : a.bottom) + align.top),
                static_cast<int>((align.right >= 0 ? a.right : a.left) - align.right),
                static_cast<int>((align.bottom >= 0 ? a.bottom : a.top) - align.bottom)};
    }
    int freeWidth = a.width() - (rect.width() + margin.left + margin.right);
    int freeHeight = a.height() - (rect.height() + margin.top + margin.bottom);
    // With no room left the frame becomes the whole anchor content, so an oversized element is cut
    // down to it.
    freeWidth = freeWidth < 1 ? 0 : freeWidth;
    freeHeight = freeHeight < 1 ? 0 : freeHeight;
    // Width 60 with margins of 5 in 200 leaves 130 free; centred, the frame is 65 to 135 and the
    // box 70 to 130.
    return {a.left + static_cast<int>(align.left * freeWidth),
            a.top + static_cast<int>(align.top * freeHeight),
            a.right - static_cast<int>(align.right * freeWidth),
            a.bottom - static_cast<int>(align.bottom * freeHeight)};
}

os::ScreenRect CLayout::GetBoxRect() const {
    return anchor ? Shrunk(GetFrameRect(), margin) : rect;
}

os::ScreenRect CLayout::GetContentRect() const {
    return Shrunk(GetBoxRect(), padding);
}

void CLayout::AlignIn(float fx, float fy, const CLayout* anchorLayout) {
    mode = kFractions;
    anchor = anchorLayout;
    // The two shares add up to 1, which keeps the size: -0.25 gives 0.75 on the left and 0.25 on
    // the right.
    align.left = fx >= 0 ? fx : fx + 1;
    align.right = fx >= 0 ? 1 - fx : -fx;
    align.top = fy >= 0 ? fy : fy + 1;
    align.bottom = fy >= 0 ? 1 - fy : -fy;
}
