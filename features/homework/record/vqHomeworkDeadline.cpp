/*
 * Sets the caller's date to now, moves it on by a weekday table, then overwrites the time of day.
 */
#include "features/homework/record/vqHomeworkDeadline.h"

#include "ui/common/vqDateObject.h"

namespace {

// Days to the next school day, Sunday first.
constexpr int kDaysToNextSchoolDay[] = {1, 1, 1, 1, 1, 3, 2};
constexpr int kStartHour = 8;

}  // namespace

void SetDefaultDeadline(vqDateObject* date) {
    if (!date)
        return;
    date->setNow();
    // Friday is index 5 and adds 3 days.
    const int weekday = date->weekday;
    if (weekday >= 0 && weekday < 7)
        date->addDays(kDaysToNextSchoolDay[weekday]);
    date->hour = kStartHour;
    date->minute = 0;
    date->second = 0;
}
