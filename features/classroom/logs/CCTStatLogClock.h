#pragma once

#include <cstdint>

// The clock of the lesson statistics: this computer's time corrected by the lesson-statistics service's
// answer, so that every computer's records line up. The statistics log sets the offset once the service
// has told its time; until then it is 0.
class CCTStatLogClock {
public:
    // Unix seconds on the service's clock.
    static int64_t Now();
    static void SetOffset(int64_t seconds);
    static int64_t Offset();
};
