#pragma once

#include <cstdint>

namespace os {

// Time that only moves forward, whatever happens to the wall clock.
class MonotonicClock {
public:
    struct Reading {
        int64_t seconds = 0;
        int32_t microseconds = 0;  // within the second, 0 to 999999
    };
    static Reading now();
    static int64_t milliseconds();
};

}  // namespace os
