/*
 * Converts between calendar dates and time values, and does date arithmetic by shifting a midnight
 * by whole days and reading the local date back. Midnight and DayStart both fix standard time, so
 * differences and steps are not bent by a clock change. The result depends on the process's time
 * zone.
 */
#include "features/rewards/signin/vqSignDate.h"

#include <algorithm>
#include <ctime>
#include <limits>

namespace {

constexpr int64_t kDay = 86400;
constexpr int64_t kWeek = 7 * kDay;

// Local midnight, in standard time, of the day that holds the time.
int64_t DayStart(int64_t time) {
    const auto at = static_cast<std::time_t>(time);
    std::tm local{};
    localtime_r(&at, &local);
    local.tm_hour = 0;
    local.tm_min = 0;
    local.tm_sec = 0;
    // With the flag at 0, mktime reads the fields as standard time; where summer time is one hour
    // ahead, the result shows as 01:00 on the same date, so FromTime still returns that day.
    local.tm_isdst = 0;
    return static_cast<int64_t>(std::mktime(&local));
}

// An int holds about 68 years of seconds; a plain cast of a larger difference could flip the sign
// that callers compare with 0.
int Held(int64_t seconds) {
    return static_cast<int>(std::clamp<int64_t>(seconds, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

}  // namespace

vqSignDate vqSignDate::FromTime(int64_t time) {
    const auto at = static_cast<std::time_t>(time);
    std::tm local{};
    localtime_r(&at, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

int64_t vqSignDate::Midnight() const {
    std::tm local{};
    // struct tm counts years from 1900 and months from 0; FromTime undoes both offsets.
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_isdst = 0;
    return static_cast<int64_t>(std::mktime(&local));
}

int vqSignDate::CompareMonth(const vqSignDate& a, const vqSignDate& b) {
    if (a.year == b.year && a.month == b.month)
        return 0;
    return Held(vqSignDate{a.year, a.month, 1}.Midnight() - vqSignDate{b.year, b.month, 1}.Midnight());
}

int vqSignDate::Compare(const vqSignDate& a, const vqSignDate& b) {
    if (a == b)
        return 0;
    return Held(a.Midnight() - b.Midnight());
}

void vqSignDate::PrevDay() {
    *this = FromTime(DayStart(Midnight() - kDay));
}

// The 28th of February 2024 becomes the 29th, because the month's length comes from the C library
// and not from this code.
void vqSignDate::NextDay() {
    int64_t next = 0;
    vqNextDayStart(Midnight(), &next);
    *this = FromTime(next);
}

void vqSignDate::PrevWeek() {
    *this = FromTime(DayStart(Midnight() - kWeek));
}

void vqSignDate::NextWeek() {
    int64_t next = 0;
    vqNextWeekStart(Midnight(), &next);
    *this = FromTime(next);
}

void vqNextDayStart(int64_t time, int64_t* out) {
    if (out)
        *out = DayStart(time + kDay);
}

void vqNextWeekStart(int64_t time, int64_t* out) {
    if (out)
        *out = DayStart(time + kWeek);
}
