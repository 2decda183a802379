/*
 * Finds the day before the lunar new year by asking ICU for noon on the first day of the first
 * lunar month and stepping back one day. A small table of fixed dates is searched first, so ICU is
 * not opened for the years listed there. Both calendars use the same China time zone, and the
 * outputs are written only when the function returns true.
 */
#include "features/scores/vqChineseCalendarEve.h"

#include <unicode/ucal.h>

#include <memory>

namespace {

// The Chinese calendar's extended year of a Gregorian year's lunar new year.
constexpr int kExtendedYearOffset = 2637;
constexpr double kDayMillis = 86400000.0;
constexpr int kNoonHour = 12;
constexpr UChar kChinaZone[] = u"Asia/Shanghai";

struct CloseCalendar {
    void operator()(UCalendar* calendar) const { ucal_close(calendar); }
};
using Calendar = std::unique_ptr<UCalendar, CloseCalendar>;

Calendar Open(const char* locale, UCalendarType type) {
    UErrorCode status = U_ZERO_ERROR;
    // The -1 tells ICU that the zone id is null-terminated. The handle goes into its owner before
    // the status is looked at, so each way out closes it.
    Calendar calendar(ucal_open(kChinaZone, -1, locale, type, &status));
    return U_FAILURE(status) ? nullptr : std::move(calendar);
}

// The calendar's approximation puts the new moons of these years on the wrong side of midnight in China;
// their published eves stand instead.
struct PublishedEve {
    int year;
    int month;
    int day;
};
constexpr PublishedEve kPublishedEves[] = {{2027, 2, 5}, {2030, 2, 2}};

}  // namespace

bool vqChineseCalendarEve::FindSpringEve(int year, int* month, int* day) {
    if (!month || !day || year < 1 || year > 9999)
        return false;
    for (const PublishedEve& eve : kPublishedEves) {
        if (eve.year == year) {
            *month = eve.month;
            *day = eve.day;
            return true;
        }
    }
    Calendar lunar = Open("zh@calendar=chinese", UCAL_DEFAULT);
    Calendar solar = Open("en@calendar=gregorian", UCAL_GREGORIAN);
    if (!lunar || !solar)
        return false;
    UErrorCode status = U_ZERO_ERROR;
    ucal_clear(lunar.get());
    // For 2024 this sets the extended year 4661.
    ucal_set(lunar.get(), UCAL_EXTENDED_YEAR, year + kExtendedYearOffset);
    // ICU counts months from 0, so 0 is the first lunar month, and the cleared leap flag below
    // picks the regular month.
    ucal_set(lunar.get(), UCAL_MONTH, 0);
    ucal_set(lunar.get(), UCAL_IS_LEAP_MONTH, 0);
    ucal_set(lunar.get(), UCAL_DATE, 1);
    // Noon lies far from either midnight, so taking off exactly 24 hours lands on the previous day
    // even across a small clock shift.
    ucal_set(lunar.get(), UCAL_HOUR_OF_DAY, kNoonHour);
    const UDate newYear = ucal_getMillis(lunar.get(), &status);
    if (U_FAILURE(status))
        return false;
    ucal_setMillis(solar.get(), newYear - kDayMillis, &status);
    const int eveYear = ucal_get(solar.get(), UCAL_YEAR, &status);
    // January reads as 0 here, hence the + 1. ICU calls do nothing once status holds a failure, so
    // one check after the three reads is enough.
    const int eveMonth = ucal_get(solar.get(), UCAL_MONTH, &status) + 1;
    const int eveDay = ucal_get(solar.get(), UCAL_DATE, &status);
    if (U_FAILURE(status) || eveYear != year)
        return false;
    *month = eveMonth;
    *day = eveDay;
    return true;
}
