#include "ui/widgets/content/vqCalendarDate.h"

#include <ctime>

int64_t vqCalendarDate::ToTime() const {
    if (year <= 0 || month <= 0 || day <= 0)
        return 0;
    struct tm local {};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_isdst = -1;
    const time_t time = mktime(&local);
    return time == static_cast<time_t>(-1) ? 0 : static_cast<int64_t>(time);
}
