#pragma once

#include <algorithm>

namespace os {

// A rectangle of screen pixels, right and bottom exclusive.
struct ScreenRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool isEmpty() const { return right <= left || bottom <= top; }
    // The common part; an empty rectangle at the origin when there is none.
    ScreenRect intersected(const ScreenRect& other) const {
        ScreenRect out{std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                       std::min(bottom, other.bottom)};
        return out.isEmpty() ? ScreenRect{} : out;
    }
    bool operator==(const ScreenRect&) const = default;
};

}  // namespace os
