/*
 * Takes a thousand readings between two samples of std::chrono::steady_clock and checks that they
 * never decrease and lie between those samples.
 */
#include "os/MonotonicClock.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using os::MonotonicClock;

int64_t toMicroseconds(MonotonicClock::Reading reading) {
    // Folds both fields into one count: 2 seconds and 5 microseconds give 2000005.
    return reading.seconds * 1000000 + reading.microseconds;
}

TEST(MonotonicClock, ReadingsNeverGoBackAndAgreeWithTheSteadyClock) {
    using namespace std::chrono;
    const int64_t before = duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
    int64_t previous = 0;
    for (int i = 0; i < 1000; ++i) {
        MonotonicClock::Reading reading = MonotonicClock::now();
        ASSERT_GE(reading.microseconds, 0);
        ASSERT_LT(reading.microseconds, 1000000);
        ASSERT_GE(toMicroseconds(reading), previous);
        previous = toMicroseconds(reading);
    }
    const int64_t after = duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
    // The loop has shown the readings to be ordered, so the last is the largest; the bounds hold
    // only if both clocks count from the same epoch.
    EXPECT_GE(previous, before);
    EXPECT_LE(previous, after);
    const int64_t milliseconds = MonotonicClock::milliseconds();
    EXPECT_GE(milliseconds, previous / 1000);
}

}  // namespace
