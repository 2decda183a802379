#include "SyncScreenSvr/media/vqRenderTiming.h"

#include <algorithm>

vqRenderTiming vqRenderTiming::decide(int64_t now, int64_t pts, int64_t durationUs) {
    vqRenderTiming timing;
    int64_t duration = durationUs > 0 ? durationUs : kNoDurationUs;
    if (pts < now - kWindowUs) {
        timing.drop = true;
        return timing;
    }
    int64_t diff = now - pts;
    int64_t wait = 0;
    if (diff > -kWindowUs && diff < kWindowUs) {
        wait = (duration - diff * duration / kWindowUs) / 1000;
    } else if (diff < 0) {
        wait = std::max<int64_t>(3 * duration / 1000, 300);
    } else {
        timing.skipDraw = true;
    }
    timing.waitMs = static_cast<int>(std::clamp<int64_t>(wait, 0, kMaxWaitMs));
    return timing;
}
