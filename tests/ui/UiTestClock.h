#pragma once

#include "ui/common/vqUiClock.h"

#include <cstdint>

// Pins the screens' millisecond clocks (the time of day and the steady counter) for one test and lets
// them step by hand.
class UiTestClock {
public:
    UiTestClock() {
        SetUiNowMsSource(&Now);
        SetUiSteadyMsSource(&Steady);
        s_now = kStart;
        s_steady = kSteadyStart;
    }
    ~UiTestClock() {
        SetUiNowMsSource(nullptr);
        SetUiSteadyMsSource(nullptr);
    }
    UiTestClock(const UiTestClock&) = delete;
    UiTestClock& operator=(const UiTestClock&) = delete;

    void advance(int64_t ms) {
        s_now += ms;
        s_steady += ms;
    }
    // The user sets the time of day: only the wall clock jumps.
    void setTimeOfDay(int64_t ms) { s_now = ms; }
    int64_t now() const { return s_now; }

private:
    static constexpr int64_t kStart = 1'800'000'000'000;
    static constexpr int64_t kSteadyStart = 5'000;
    static int64_t Now() { return s_now; }
    static int64_t Steady() { return s_steady; }
    static inline int64_t s_now = kStart;
    static inline int64_t s_steady = kSteadyStart;
};
