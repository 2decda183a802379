#pragma once

#include "base/vqClock.h"

#include <cstdint>

namespace vqtest {

// While alive, "now" stands where the test puts it (seconds since 1970) and moves only when told.
class PinnedClock {
public:
    explicit PinnedClock(int64_t seconds) {
        now_ = seconds;
        vq_set_now_source([] { return now_; });
    }
    ~PinnedClock() { vq_set_now_source(nullptr); }
    PinnedClock(const PinnedClock&) = delete;
    PinnedClock& operator=(const PinnedClock&) = delete;

    void advance(int64_t seconds) { now_ += seconds; }
    int64_t now() const { return now_; }

private:
    static inline int64_t now_ = 0;
};

}  // namespace vqtest
