#include "features/classmoments/FormatPublishTime.h"

#include <cstdio>
#include <ctime>

std::string FormatPublishTime(const std::string& text, long long now) {
    int year = 0, month = 0, day = 0, hours = 0, minutes = 0;
    if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d", &year, &month, &day, &hours, &minutes) < 3)
        return text;
    const time_t seconds = static_cast<time_t>(now);
    struct tm local {};
    localtime_r(&seconds, &local);
    char out[48];
    if (year == local.tm_year + 1900 && month == local.tm_mon + 1 && day == local.tm_mday)
        std::snprintf(out, sizeof(out), "%02d:%02d", hours, minutes);
    else if (year == local.tm_year + 1900)
        std::snprintf(out, sizeof(out), "%02d-%02d %02d:%02d", month, day, hours, minutes);
    else
        std::snprintf(out, sizeof(out), "%04d-%02d-%02d", year, month, day);
    return out;
}
