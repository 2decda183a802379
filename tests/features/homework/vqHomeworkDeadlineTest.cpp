/*
 * Pins the local clock to chosen days and checks the deadline that SetDefaultDeadline writes:
 * 08:00 on the next day, or on Monday when that day falls on a weekend.
 */
#include "features/homework/record/vqHomeworkDeadline.h"

#include "testing/PinnedLocalTime.h"
#include "ui/common/vqDateObject.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// The pinned clock takes a plain function pointer, which cannot carry state, so the current time
// lives in a global that each case sets before asking for a deadline.
int64_t g_now = 0;
int64_t Now() {
    return g_now;
}

TEST(HomeworkDeadline, NextSchoolDayAtEight) {
    vqtest::PinnedLocalTime pinned(&Now);
    constexpr int64_t kDay = 86400;
    // From Tuesday 2023-03-28, 15:30 in the servers' zone.
    const int64_t tuesday = vqtest::PinnedLocalTime::kTodayStart + 15 * 3600 + 30 * 60;
    struct Case {
        int fromTuesday;
        const char* expected;
    };
    // Friday 2023-03-31 plus one day is a Saturday, so the deadline moves on to Monday 2023-04-03,
    // the same as from Saturday and Sunday.
    const Case cases[] = {
        {-2, "2023-03-27 08:00:00"},  // Sunday
        {-1, "2023-03-28 08:00:00"},  // Monday
        {0, "2023-03-29 08:00:00"},
        {2, "2023-03-31 08:00:00"},   // Thursday
        {3, "2023-04-03 08:00:00"},   // Friday, into the next month
        {4, "2023-04-03 08:00:00"},   // Saturday
        {5, "2023-04-03 08:00:00"},   // Sunday
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fromTuesday);
        g_now = tuesday + c.fromTuesday * kDay;
        vqDateObject date;
        SetDefaultDeadline(&date);
        EXPECT_EQ(date.format("yyyy-MM-dd hh:mm:ss"), c.expected);
    }
}

}  // namespace
