#pragma once

#include "ui/common/vqUiClock.h"

#include <cstdint>

// Pins the screens' millisecond clock for one test and lets it step by hand.
class UiTestClock {
public:
    UiTestClock() {
        SetUiNowMsSource(&Now);
        s_now = kStart;
    }
    ~UiTestClock() { SetUiNowMsSource(nullptr); }
    UiTestClock(const UiTestClock&) = delete;
    UiTestClock& operator=(const UiTestClock&) = delete;

    void advance(int64_t ms) { s_now += ms; }
    int64_t now() const { return s_now; }

private:
    static constexpr int64_t kStart = 1'800'000'000'000;
    static int64_t Now() { return s_now; }
    static inline int64_t s_now = kStart;
};
