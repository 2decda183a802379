#pragma once

#include <cstdint>

// A day of a month calendar.
struct vqCalendarDate {
    int year = 0;
    int month = 0;
    int day = 0;

    // Local midnight of the day; 0 when a part is 0 or the day cannot be told.
    int64_t ToTime() const;
};
