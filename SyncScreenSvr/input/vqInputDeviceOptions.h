#pragma once

#include "SyncScreenSvr/input/vqInputBaseDeviceObject.h"

#include <climits>

// The option block of the screen capture devices. An offset of kNotGiven (or any whose size exceeds the
// captured width or height) counts as 0; a view size of 0 is not given.
struct vqScreenCaptureOptions {
    static constexpr int kNotGiven = INT_MAX;

    const AVClass* avClass;
    AVFormatContext* context;
    int frame_rate;
    int draw_cursor;
    int view_width;
    int view_height;
    int offset_x;
    int offset_y;
};

// The option block of the speaker loop-back device.
struct vqLoopBackOptions {
    const AVClass* avClass;
    AVFormatContext* context;
    int frame_rate;
};

namespace vqInputDeviceOptions {
// The classes "vqinput_avclass" with the screen table (frame_rate 12 in 10..50, draw_cursor 1, view size,
// offsets) and with the loop-back table (frame_rate 24 in 10..50).
const AVClass* screenCaptureClass();
const AVClass* loopBackClass();
}  // namespace vqInputDeviceOptions
