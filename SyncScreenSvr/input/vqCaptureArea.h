#pragma once

struct vqScreenCaptureOptions;

// A rectangle of a capture target, in its pixels.
struct vqCaptureRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool isEmpty() const { return right <= left || bottom <= top; }
    vqCaptureRect intersected(const vqCaptureRect& other) const;
    bool operator==(const vqCaptureRect&) const = default;
};

namespace vqCaptureArea {
// The area of a width x height target that the options choose: an offset beyond the target counts as 0,
// a missing view size follows the target's aspect ratio (and is written back into the options), the view
// is limited to the target and the result cut to it. Never scaled; may be empty.
vqCaptureRect choose(int width, int height, vqScreenCaptureOptions* options);
}  // namespace vqCaptureArea
