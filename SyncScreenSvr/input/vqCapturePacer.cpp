#include "SyncScreenSvr/input/vqCapturePacer.h"

bool vqCapturePacer::due(int64_t now) {
    int64_t next = now + interval_;
    if (last_ == 0) {
        last_ = next;
    }
    if (next - last_ < interval_) {
        return false;
    }
    // Reads come some milliseconds late; stamping on the grid keeps the rate from sinking by that much.
    // A read more than an interval late starts the grid again.
    last_ = next - last_ < 2 * interval_ ? last_ + interval_ : next;
    return true;
}
