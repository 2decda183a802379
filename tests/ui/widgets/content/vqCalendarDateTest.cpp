#include "ui/widgets/content/vqCalendarDate.h"

#include <gtest/gtest.h>

#include <ctime>

// A day becomes its local midnight; a missing part gives 0.
TEST(CalendarDate, ToTimeIsLocalMidnightOrZero) {
    const int64_t time = vqCalendarDate{2026, 12, 31}.ToTime();
    const time_t seconds = static_cast<time_t>(time);
    struct tm local {};
    localtime_r(&seconds, &local);
    EXPECT_EQ(local.tm_year + 1900, 2026);
    EXPECT_EQ(local.tm_mon + 1, 12);
    EXPECT_EQ(local.tm_mday, 31);
    EXPECT_EQ(local.tm_hour, 0);
    EXPECT_EQ(local.tm_min, 0);
    for (vqCalendarDate missing :
         {vqCalendarDate{0, 1, 1}, vqCalendarDate{2026, 0, 1}, vqCalendarDate{2026, 1, 0}})
        EXPECT_EQ(missing.ToTime(), 0);
}
