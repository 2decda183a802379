#pragma once

#include <cstdint>

// When a video render filter shows a frame against the graph's clock. Frames more than half a second
// behind are dropped; within half a second the wait before the next frame shrinks or grows with the
// frame's lateness; an early frame waits three durations, at least 300 ms; no wait exceeds 1 s.
struct vqRenderTiming {
    static constexpr int64_t kWindowUs = 500000;
    static constexpr int64_t kNoDurationUs = 20;
    static constexpr int kMaxWaitMs = 1000;

    bool drop = false;      // too late: the frame and the picture on show go
    bool skipDraw = false;  // exactly half a second late: taken but not drawn
    int waitMs = 0;

    // now and pts in microseconds; duration 0 counts as kNoDurationUs.
    static vqRenderTiming decide(int64_t now, int64_t pts, int64_t durationUs);
};
