#include "SyncScreenSvr/media/vqAudioFraming.h"

int vqAudioFraming::join(int64_t pts) {
    if (pts_ == 0) {
        pts_ = pts;
    } else if (pts < pts_) {
        pts_ = pts;
        filled_ = 0;
    } else if (pts_ + filled_ > pts) {
        filled_ = static_cast<int>(pts - pts_);
    }
    return filled_;
}

bool vqAudioFraming::takeFrame(int64_t* pts) {
    if (pts_ == 0 || filled_ <= frameSize_) {
        return false;
    }
    *pts = pts_;
    pts_ += frameSize_;
    filled_ -= frameSize_;
    return true;
}
