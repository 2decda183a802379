#pragma once

#include "base/vqClock.h"
#include "ui/common/vqUiClock.h"

#include <cstdint>

namespace vqtest {

// While alive, "now" stands where the test puts it (seconds since 1970) and moves only when told; the steady
// counter of timed rules reads the same seconds as milliseconds.
class PinnedClock {
public:
    explicit PinnedClock(int64_t seconds) {
        now_ = seconds;
        vq_set_now_source([] { return now_; });
        SetUiSteadyMsSource([] { return now_ * 1000; });
    }
    ~PinnedClock() {
        vq_set_now_source(nullptr);
        SetUiSteadyMsSource(nullptr);
    }
    PinnedClock(const PinnedClock&) = delete;
    PinnedClock& operator=(const PinnedClock&) = delete;

    void advance(int64_t seconds) { now_ += seconds; }
    int64_t now() const { return now_; }

private:
    static inline int64_t now_ = 0;
};

}  // namespace vqtest
