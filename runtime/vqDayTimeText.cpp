/*
 * Turns a time into a day part and a clock part, choosing the day part by comparing it with the
 * current time.
 */
#include "runtime/vqDayTimeText.h"

#include "base/vqClock.h"
#include "base/vqDateTime.h"
#include "runtime/vqTextTables.h"

#include <cstdio>
#include <ctime>

namespace {

constexpr int64_t kDaySeconds = 86400;

}  // namespace

std::string FormatDayTimeText(int64_t time) {
    const std::time_t seconds = static_cast<std::time_t>(time);
    std::tm local{};
    if (!localtime_r(&seconds, &local))
        return std::string();
    const int64_t now = vq_now();
    std::string day;
    // Times that are neither today nor yesterday, future ones included, get the written date.
    if (vq_is_same_day(time, now)) {
        day = GetRscString("@labeltxt_common_today", "");
    } else if (vq_is_same_day(time, now - kDaySeconds)) {
        day = GetRscString("@labeltxt_common_yestoday", "");
    } else {
        // Room for any year an int holds, so no compiler sees a cut.
        char date[40];
        // tm_year counts from 1900 and tm_mon from 0, so 126 and 11 print as 2026-12.
        std::snprintf(date, sizeof date, "%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
        day = date;
    }
    char clock[32];
    std::snprintf(clock, sizeof clock, "%d:%02d", local.tm_hour, local.tm_min);
    return day + " " + clock;
}
