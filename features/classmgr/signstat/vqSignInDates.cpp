/*
 * Reads the clock value once and derives the eight days from it; Text gives a day in the form the
 * requests take.
 */
#include "features/classmgr/signstat/vqSignInDates.h"

#include <cstdio>
#include <ctime>

std::string vqSignInDay::Text() const {
    char text[16] = {};
    std::snprintf(text, sizeof text, "%04u-%02u-%02u", static_cast<unsigned>(year),
                  static_cast<unsigned>(month), static_cast<unsigned>(day));
    return text;
}

vqSignInDay vqSignInDates::DaysBefore(int64_t now, int days) {
    const time_t seconds = static_cast<time_t>(now);
    struct tm local = {};
    localtime_r(&seconds, &local);
    // Noon of the day stays within the day whatever a daylight-saving change does to the hours.
    local.tm_mday -= days;
    local.tm_hour = 12;
    local.tm_min = local.tm_sec = 0;
    // Minus one has mktime work out daylight saving for the new date.
    local.tm_isdst = -1;
    // Normalises the fields: one day before 1 March 2023 is day 0 of March, which becomes 28
    // February.
    mktime(&local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

vqSignInDates::vqSignInDates(int64_t now) {
    for (int i = 0; i < kDays - 1; ++i)
        m_days[i] = DaysBefore(now, i);
    m_days[kDays - 1] = DaysBefore(now, kMonthBack);
}
