#pragma once

#include "os/ScreenRect.h"

struct vqScreenCaptureOptions;

// A rectangle of a capture target, in its pixels.
using vqCaptureRect = os::ScreenRect;

namespace vqCaptureArea {
// The area of a width x height target that the options choose: an offset beyond the target counts as 0,
// a missing view size follows the target's aspect ratio (and is written back into the options), the view
// is limited to the target and the result cut to it. Never scaled; may be empty.
vqCaptureRect choose(int width, int height, vqScreenCaptureOptions* options);
}  // namespace vqCaptureArea
