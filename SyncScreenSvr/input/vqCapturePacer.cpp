#include "SyncScreenSvr/input/vqCapturePacer.h"

bool vqCapturePacer::due(int64_t now) {
    int64_t next = now + interval_;
    if (last_ == 0) {
        last_ = next;
    }
    if (next - last_ < interval_) {
        return false;
    }
    last_ = next;
    return true;
}
