#include "SyncScreenSvr/media/vqReferenceClock.h"

#include "SyncScreenSvr/core/vqSyncTime.h"

vqReferenceClock::vqReferenceClock(Mode mode)
    : wallReference_(vqSyncTime::monotonicMicros()), freeRunning_(mode == Mode::FreeRunning) {}

int64_t vqReferenceClock::time() const {
    if (paused_.load() || !freeRunning_) {
        return value_.load();
    }
    return vqSyncTime::monotonicMicros() - wallReference_.load() + value_.load();
}

void vqReferenceClock::pause() {
    if (paused_.exchange(true)) {
        return;
    }
    if (freeRunning_) {
        value_ += vqSyncTime::monotonicMicros() - wallReference_.load();
    }
}

void vqReferenceClock::run() {
    if (!paused_.load()) {
        return;
    }
    wallReference_ = vqSyncTime::monotonicMicros();
    paused_ = false;
}

void vqReferenceClock::setValue(int64_t value) {
    value_ = value;
    wallReference_ = vqSyncTime::monotonicMicros();
    paused_ = false;
}
