#include "os/MonotonicClock.h"

#include <time.h>

namespace os {

MonotonicClock::Reading MonotonicClock::now() {
    timespec value{};
    ::clock_gettime(CLOCK_MONOTONIC, &value);
    return {static_cast<int64_t>(value.tv_sec), static_cast<int32_t>(value.tv_nsec / 1000)};
}

int64_t MonotonicClock::milliseconds() {
    Reading reading = now();
    return reading.seconds * 1000 + reading.microseconds / 1000;
}

}  // namespace os
