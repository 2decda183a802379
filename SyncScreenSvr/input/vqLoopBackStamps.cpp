#include "SyncScreenSvr/input/vqLoopBackStamps.h"

extern "C" {
#include <libavutil/mathematics.h>
}

#include <cstdlib>

int64_t vqLoopBackStamps::stamp(int64_t nowUs, int frames) {
    if (frames <= 0) {
        // Reads between two deliveries of the sound server find nothing; only a pause longer than the
        // buffer's two intervals ends the run.
        if (next_ != 0 && nowUs - lastSoundUs_ > 2 * intervalUs_) {
            next_ = 0;
        }
        return -1;
    }
    int64_t t = av_rescale(nowUs + intervalUs_, sampleRate_, 1000000);
    if (next_ == 0 || std::llabs(t - next_) > sampleRate_) {
        next_ = t;
    }
    lastSoundUs_ = nowUs;
    int64_t pts = next_;
    next_ += frames;
    return pts;
}
