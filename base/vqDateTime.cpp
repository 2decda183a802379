#include "base/vqDateTime.h"

#include "base/vqClock.h"
#include "base/vqDateWords.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {

constexpr int64_t kDay = 86400;

const char* const kShortWeekdays[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const kLongWeekdays[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                      "Thursday", "Friday", "Saturday"};
const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

bool toLocal(int64_t time, tm* out) {
    const time_t seconds = static_cast<time_t>(time);
    return localtime_r(&seconds, out) != nullptr;
}

// Local calendar fields back to seconds; isDst -1 lets the zone rules decide.
int64_t fromLocal(tm fields, int isDst = -1) {
    fields.tm_isdst = isDst;
    return static_cast<int64_t>(std::mktime(&fields));
}

int64_t localSeconds(int year, int month0, int day, int hour, int minute, int second, int isDst = -1) {
    tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month0;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    return fromLocal(fields, isDst);
}

int64_t atClock(int64_t time, int hour, int minute, int second) {
    tm local{};
    if (!toLocal(time, &local)) {
        return 0;
    }
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    return fromLocal(local);
}

int64_t startOfDay(int64_t time) {
    return atClock(time, 0, 0, 0);
}

int64_t endOfDay(int64_t time) {
    return atClock(time, 23, 59, 59);
}

bool sameDate(const tm& a, const tm& b) {
    return a.tm_year == b.tm_year && a.tm_mon == b.tm_mon && a.tm_mday == b.tm_mday;
}

const char* periodOf(int hour, const vqDateWords& words) {
    const size_t period = hour <= 5 ? 0 : hour <= 10 ? 1 : hour <= 12 ? 2 : hour <= 18 ? 3 : 4;
    return words.periods[period].c_str();
}

int twelveHour(int hour) {
    return hour > 12 ? hour - 12 : hour;
}

__attribute__((format(printf, 2, 3))) void appendText(char* buf, const char* format, ...) {
    const size_t used = std::strlen(buf);
    va_list args;
    va_start(args, format);
    std::vsnprintf(buf + used, kVqDateTextSize - used, format, args);
    va_end(args);
}

// The hour and minute, after the period of the day on a 12-hour clock unless the words have no periods.
void appendClock(char* buf, const tm& local, bool twentyFourHour, const vqDateWords& words) {
    if (twentyFourHour || words.TwentyFourHourClock())
        appendText(buf, "%02d:%02d", local.tm_hour, local.tm_min);
    else
        appendText(buf, "%s%02d:%02d", periodOf(local.tm_hour, words), twelveHour(local.tm_hour),
                   local.tm_min);
}

void writeFullDate(char* buf, const tm& local, const vqDateWords& words) {
    buf[0] = '\0';
    if (words.NumericDates())
        appendText(buf, "%d-%d-%d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    else
        appendText(buf, "%d%s %d%s %d%s", local.tm_year + 1900, words.year.c_str(), local.tm_mon + 1,
                   words.month.c_str(), local.tm_mday, words.day.c_str());
}

// The year, month and day the parts ask for, each followed by its word, or joined by "-".
void appendDateParts(char* buf, const tm& local, int parts, bool dashes, const vqDateWords& words) {
    const struct {
        int bit;
        int value;
        const std::string& word;
    } fields[] = {{1, local.tm_year + 1900, words.year},
                  {2, local.tm_mon + 1, words.month},
                  {4, local.tm_mday, words.day}};
    bool first = true;
    for (const auto& field : fields) {
        if ((parts & field.bit) == 0)
            continue;
        if (dashes)
            appendText(buf, first ? "%d" : "-%d", field.value);
        else
            appendText(buf, "%d%s", field.value, field.word.c_str());
        first = false;
    }
}

void writeShortYearDate(char* buf, const tm& local) {
    appendText(buf, "%d-%d-%d", (local.tm_year + 1900) % 100, local.tm_mon + 1, local.tm_mday);
}

int findName(const char* const* names, int count, const char* text, size_t length) {
    for (int i = 0; i < count; ++i) {
        if (std::strlen(names[i]) == length && std::strncmp(names[i], text, length) == 0) {
            return i;
        }
    }
    return -1;
}

int monthIndex(const char* name) {
    return std::strlen(name) < 3 ? -1 : findName(kMonths, 12, name, 3);
}

// A number read like atoi, clamped so that a long digit run cannot overflow; end gets where it stopped.
int readNumber(const char* text, const char** end) {
    char* stop = nullptr;
    const long value = std::strtol(text, &stop, 10);
    *end = stop;
    return value > 100000 ? 100000 : value < -100000 ? -100000 : static_cast<int>(value);
}

int64_t httpDateWithWeekday(const char* afterComma) {
    int day = 0, year = 0, hour = 0, minute = 0, second = 0;
    char month[4] = {};
    if (std::sscanf(afterComma, "%2d %3s %4d %2d:%2d:%2d ", &day, month, &year, &hour, &minute, &second) !=
            6 ||
        monthIndex(month) < 0) {
        return 0;
    }
    int64_t result = localSeconds(year, monthIndex(month), day, hour, minute, second);
    if (std::strlen(afterComma) > 21) {
        const char* end = nullptr;
        const int zone = readNumber(afterComma + 21, &end);
        result += static_cast<int64_t>(zone / 100 * 60 + zone % 100) * 60;
    }
    return result;
}

int64_t httpDateWithLongWeekday(const char* afterComma) {
    int day = 0, year = 0, hour = 0, minute = 0, second = 0;
    char month[4] = {};
    if (std::sscanf(afterComma, "%2d-%3s-%2d %2d:%2d:%2d GMT", &day, month, &year, &hour, &minute, &second) !=
            6 ||
        monthIndex(month) < 0) {
        return 0;
    }
    return localSeconds(1900 + year, monthIndex(month), day, hour, minute, second);
}

int64_t asctimeDate(const char* text) {
    const char* space = std::strchr(text, ' ');
    if (space == nullptr || findName(kShortWeekdays, 7, text, static_cast<size_t>(space - text)) < 0) {
        return 0;
    }
    const char* monthStart = space + std::strspn(space, " ");
    const size_t monthLength = std::strcspn(monthStart, " ");
    const int month = findName(kMonths, 12, monthStart, monthLength);
    int day = 0, hour = 0, minute = 0, second = 0, year = 0;
    if (month < 0 || std::sscanf(monthStart + monthLength, "%2d %2d:%2d:%2d %4d", &day, &hour, &minute,
                                 &second, &year) != 5) {
        return 0;
    }
    return localSeconds(year, month, day, hour, minute, second);
}

}  // namespace

void vq_format_date_time(char* buf, const int64_t* time, bool withTime) {
    buf[0] = '\0';
    tm local{};
    if (!toLocal(time ? *time : vq_now(), &local)) {
        return;
    }
    appendText(buf, "%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    if (withTime) {
        appendText(buf, " %02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
    }
}

void vq_format_date(char* buf, int64_t time, int parts) {
    buf[0] = '\0';
    tm local{};
    if (!toLocal(time, &local)) {
        return;
    }
    const auto words = vq_date_words();
    appendDateParts(buf, local, parts, (parts & 0x400) != 0 || words->NumericDates(), *words);
    if (parts & 8) {
        appendText(buf, buf[0] ? "(%s)" : "%s", words->weekdays[static_cast<size_t>(local.tm_wday)].c_str());
    }
    if (parts & 0x10) {
        appendText(buf, buf[0] ? " %02d" : "%02d", local.tm_hour);
    }
    if (parts & 0x20) {
        appendText(buf, buf[0] ? ":%02d" : "%02d", local.tm_min);
    }
    if (parts & 0x40) {
        appendText(buf, buf[0] ? ":%02d" : "%02d", local.tm_sec);
    }
}

void vq_format_day_label(char* buf, const int64_t* time) {
    tm local{};
    tm today{};
    const int64_t now = vq_now();
    if (time == nullptr || !toLocal(*time, &local) || !toLocal(now, &today)) {
        return;
    }
    const auto words = vq_date_words();
    if (*time > now) {
        writeFullDate(buf, local, *words);
        return;
    }
    const int64_t distance = endOfDay(now) - *time;
    const std::string* word = distance < kDay       ? &words->today
                              : distance < 2 * kDay ? &words->yesterday
                              : distance < 3 * kDay ? &words->dayBeforeYesterday
                                                    : nullptr;
    buf[0] = '\0';
    if (word != nullptr) {
        appendText(buf, "%s", word->c_str());
    } else if (words->NumericDates() && local.tm_year == today.tm_year) {
        appendText(buf, "%d-%d", local.tm_mon + 1, local.tm_mday);
    } else if (local.tm_year == today.tm_year && local.tm_mon == today.tm_mon) {
        appendText(buf, "%d%s", local.tm_mday, words->day.c_str());
    } else if (local.tm_year == today.tm_year) {
        appendText(buf, "%d%s %d%s", local.tm_mon + 1, words->month.c_str(), local.tm_mday,
                   words->day.c_str());
    } else {
        writeFullDate(buf, local, *words);
    }
}

void vq_format_relative_time(char* buf, const int64_t* time, bool appendTime, bool twentyFourHour) {
    buf[0] = '\0';
    tm local{};
    tm today{};
    const int64_t now = vq_now();
    if (time == nullptr || !toLocal(*time, &local) || !toLocal(now, &today)) {
        return;
    }
    const auto words = vq_date_words();
    char clock[kVqDateTextSize] = "";
    appendClock(clock, local, twentyFourHour, *words);
    if (sameDate(local, today)) {
        appendText(buf, "%s", clock);
        return;
    }
    const int64_t distance = startOfDay(now) - *time;
    if (distance > 0 && distance < kDay) {
        appendText(buf, "%s", words->yesterday.c_str());
    } else if (distance > 0 && distance < 2 * kDay) {
        appendText(buf, "%s", words->dayBeforeYesterday.c_str());
    } else {
        writeShortYearDate(buf, local);
    }
    if (appendTime) {
        appendText(buf, " %s", clock);
    }
}

void vq_format_short_date_time(char* buf, const int64_t* time) {
    buf[0] = '\0';
    tm local{};
    tm today{};
    if (time == nullptr || !toLocal(*time, &local) || !toLocal(vq_now(), &today)) {
        return;
    }
    if (!sameDate(local, today) && local.tm_year == today.tm_year) {
        appendText(buf, "%d-%d ", local.tm_mon + 1, local.tm_mday);
    } else if (!sameDate(local, today)) {
        writeShortYearDate(buf, local);
        appendText(buf, " ");
    }
    appendText(buf, "%02d:%02d", local.tm_hour, local.tm_min);
}

void vq_format_period_time(char* buf, const int64_t* time) {
    buf[0] = '\0';
    tm local{};
    if (time == nullptr || !toLocal(*time, &local)) {
        return;
    }
    appendClock(buf, local, false, *vq_date_words());
}

std::string vq_format_post_time(const std::string& text, int64_t now) {
    int year = 0, month = 0, day = 0, hours = 0, minutes = 0;
    if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d", &year, &month, &day, &hours, &minutes) < 3)
        return text;
    const time_t seconds = static_cast<time_t>(now);
    struct tm local {};
    localtime_r(&seconds, &local);
    char out[kVqDateTextSize];
    if (year == local.tm_year + 1900 && month == local.tm_mon + 1 && day == local.tm_mday)
        std::snprintf(out, sizeof(out), "%02d:%02d", hours, minutes);
    else if (year == local.tm_year + 1900)
        std::snprintf(out, sizeof(out), "%02d-%02d %02d:%02d", month, day, hours, minutes);
    else
        std::snprintf(out, sizeof(out), "%04d-%02d-%02d", year, month, day);
    return out;
}

void vq_format_time_left(char* buf, int64_t deadline) {
    buf[0] = '\0';
    const int32_t seconds = static_cast<int32_t>(deadline - vq_now());
    const int32_t days = seconds / 86400;
    const auto words = vq_date_words();
    const auto& units = words->units;
    if (seconds < 60) {
        appendText(buf, "%d%s", seconds, units[0].c_str());
    } else if (seconds < 3600) {
        appendText(buf, "%d%s", seconds / 60, units[1].c_str());
    } else if (seconds < 86400) {
        appendText(buf, "%d%s", seconds / 3600, units[2].c_str());
    } else if (days < 30) {
        appendText(buf, "%d%s", days, units[3].c_str());
    } else if (days < 360) {
        appendText(buf, "%d%s", days / 30, units[4].c_str());
    } else {
        appendText(buf, "%d%s", days / 360, units[5].c_str());
    }
}

const char* vq_weekday_name(int weekday) {
    // The name stays valid on this thread until its next call, whatever the text tables do meanwhile.
    thread_local std::shared_ptr<const vqDateWords> held;
    held = vq_date_words();
    return weekday >= 0 && weekday < 7 ? held->weekdays[static_cast<size_t>(weekday)].c_str() : "";
}

int vq_weekday_of(int year, int month, int day) {
    // Sakamoto's method on the proleptic Gregorian calendar.
    static const int kOffsets[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    if (month < 1 || month > 12) {
        return -1;
    }
    const int y = month < 3 ? year - 1 : year;
    const int weekday = (y + y / 4 - y / 100 + y / 400 + kOffsets[month - 1] + day) % 7;
    return weekday < 0 ? weekday + 7 : weekday;
}

bool vq_is_leap_year(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int vq_days_in_month(int year, int month0) {
    if (month0 < 0 || month0 > 11) {
        return 0;
    }
    if (month0 == 1) {
        return vq_is_leap_year(year) ? 29 : 28;
    }
    return (month0 == 3 || month0 == 5 || month0 == 8 || month0 == 10) ? 30 : 31;
}

int64_t vq_day_start(int64_t time) {
    return startOfDay(time);
}

void vq_day_range(int64_t time, int64_t* start, int64_t* end) {
    if (start != nullptr) {
        *start = startOfDay(time);
    }
    if (end != nullptr) {
        *end = endOfDay(time);
    }
}

void vq_week_range(int64_t time, int64_t* start, int64_t* end) {
    tm local{};
    if (!toLocal(time, &local)) {
        return;
    }
    if (start != nullptr) {
        *start = startOfDay(time - local.tm_wday * kDay);
    }
    if (end != nullptr) {
        *end = endOfDay(time + (6 - local.tm_wday) * kDay);
    }
}

void vq_month_range(int64_t time, int64_t* start, int64_t* end) {
    tm local{};
    if (!toLocal(time, &local)) {
        return;
    }
    if (start != nullptr) {
        *start = startOfDay(time - (local.tm_mday - 1) * kDay);
    }
    if (end != nullptr) {
        const int days = vq_days_in_month(local.tm_year + 1900, local.tm_mon);
        *end = endOfDay(time + (days - local.tm_mday) * kDay);
    }
}

bool vq_is_same_day(int64_t a, int64_t b) {
    const int64_t apart = a > b ? static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b))
                                : static_cast<int64_t>(static_cast<uint64_t>(b) - static_cast<uint64_t>(a));
    if (apart < 0 || apart > kDay) {
        return false;
    }
    tm first{};
    tm second{};
    return toLocal(a, &first) && toLocal(b, &second) && sameDate(first, second);
}

int vq_date_number(const int64_t* time) {
    tm local{};
    if (!toLocal(time ? *time : vq_now(), &local)) {
        return 20140214;
    }
    return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

int64_t vq_date_number_to_time(int yyyymmdd) {
    return localSeconds(yyyymmdd / 10000, yyyymmdd / 100 % 100 - 1, yyyymmdd % 100, 0, 0, 0);
}

int64_t vq_add_local_offset(int64_t time) {
    tm local{};
    return time == 0 || !toLocal(time, &local) ? time : time + local.tm_gmtoff;
}

int64_t vq_sub_local_offset(int64_t time) {
    tm local{};
    return time == 0 || !toLocal(time, &local) ? time : time - local.tm_gmtoff;
}

int64_t vq_parse_date_time(const char* text) {
    if (text == nullptr || *text == '\0') {
        return 0;
    }
    int numbers[6] = {};
    const char* at = text;
    for (int i = 0; i < 6; ++i) {
        if (i > 0) {
            while (*at != '\0' && (*at < '0' || *at > '9')) {
                ++at;
            }
            if (*at == '\0') {
                break;
            }
        }
        numbers[i] = readNumber(at, &at);
    }
    const int year = numbers[0] < 100 ? numbers[0] + 2000 : numbers[0];
    // Server texts are read as standard time.
    return localSeconds(year, numbers[1] - 1, numbers[2], numbers[3], numbers[4], numbers[5], 0);
}

int64_t vq_parse_json_date(const char* text) {
    const char* open = text ? std::strstr(text, "/Date(") : nullptr;
    const char* close = open ? std::strstr(open + 6, "+0800)") : nullptr;
    if (close == nullptr) {
        return 0;
    }
    const size_t length = static_cast<size_t>(close - (open + 6));
    const std::string digits(open + 6, length < 10 ? length : 10);
    return std::strtoll(digits.c_str(), nullptr, 10);
}

int64_t vq_parse_http_date(const char* text) {
    if (text == nullptr) {
        return 0;
    }
    const char* comma = std::strchr(text, ',');
    if (comma == nullptr) {
        return asctimeDate(text);
    }
    const size_t nameLength = static_cast<size_t>(comma - text);
    if (findName(kShortWeekdays, 7, text, nameLength) >= 0) {
        return httpDateWithWeekday(comma + 1);
    }
    if (findName(kLongWeekdays, 7, text, nameLength) >= 0) {
        return httpDateWithLongWeekday(comma + 1);
    }
    return 0;
}
