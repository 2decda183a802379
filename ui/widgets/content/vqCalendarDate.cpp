#include "ui/widgets/content/vqCalendarDate.h"

#include "base/vqClock.h"
#include "runtime/vqTextTables.h"

#include <cstdio>
#include <ctime>

namespace {

constexpr int kFirstTableYear = 2007;
constexpr int kLastTableYear = 2026;
constexpr int kDefaultEveMonth = 2;
constexpr int kDefaultEveDay = 14;
constexpr int kFirstSemesterMonth = 9;
constexpr int kNoonHour = 12;

// Month and day of each year's eve, 2007 to 2026.
constexpr int kEveTable[][2] = {
    {2, 17}, {2, 6},  {1, 25}, {2, 13}, {2, 2},  {1, 22}, {2, 9},  {1, 30}, {2, 18}, {2, 7},
    {1, 27}, {2, 15}, {2, 4},  {1, 24}, {2, 11}, {1, 31}, {1, 21}, {2, 9},  {1, 28}, {2, 16},
};

bool IsLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

struct Eve {
    int month = kDefaultEveMonth;
    int day = kDefaultEveDay;
};

Eve EveOf(int year) {
    Eve eve;
    if (year >= kFirstTableYear && year <= kLastTableYear) {
        eve.month = kEveTable[year - kFirstTableYear][0];
        eve.day = kEveTable[year - kFirstTableYear][1];
        return eve;
    }
    int month = 0;
    int day = 0;
    if (GetSpringEveServices().FindSpringEve(year, &month, &day) && month >= 1 && month <= 12 && day >= 1 &&
        day <= vqCalendarDate::DaysInMonthOf(year, month)) {
        eve.month = month;
        eve.day = day;
    }
    return eve;
}

bool AfterEve(int year, int month, int day) {
    const Eve eve = EveOf(year);
    return month > eve.month || (month == eve.month && day > eve.day);
}

// Noon of the day moved by a number of calendar days, so a daylight-saving change never shifts the date.
int64_t NoonPlusDays(const vqCalendarDate& date, int days) {
    struct tm local {};
    local.tm_year = date.year - 1900;
    local.tm_mon = date.month - 1;
    local.tm_mday = date.day + days;
    local.tm_hour = kNoonHour;
    local.tm_isdst = -1;
    const time_t time = mktime(&local);
    return time == static_cast<time_t>(-1) ? 0 : static_cast<int64_t>(time);
}

void SetDay(vqCalendarDate* out, int year, int month, int day) {
    out->year = year;
    out->month = month;
    out->day = day;
}

void SetDayAfterEve(vqCalendarDate* out, int year) {
    const Eve eve = EveOf(year);
    SetDay(out, year, eve.month, eve.day);
    out->NextDay();
}

int SchoolYearOf(const vqCalendarDate& date) {
    return date.month >= kFirstSemesterMonth ? date.year : date.year - 1;
}

}  // namespace

vqCalendarDate vqCalendarDate::create(int year, int month, int day, int weekday) {
    vqCalendarDate date;
    SetDay(&date, year, month, day);
    date.weekday = weekday;
    date.UpdateSemester();
    return date;
}

void vqCalendarDate::SetTime(int64_t time) {
    *this = vqCalendarDate{};
    if (time <= 0)
        return;
    const time_t seconds = static_cast<time_t>(time);
    struct tm local {};
    if (!localtime_r(&seconds, &local))
        return;
    SetDay(this, local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    weekday = local.tm_wday;
    UpdateSemester();
}

void vqCalendarDate::SetToday() {
    SetTime(vq_now());
}

int64_t vqCalendarDate::ToTime() const {
    if (year <= 0 || month <= 0 || day <= 0)
        return 0;
    struct tm local {};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    // The C library decides daylight saving for the date itself, not for the present moment.
    local.tm_isdst = -1;
    const time_t time = mktime(&local);
    return time == static_cast<time_t>(-1) ? 0 : static_cast<int64_t>(time);
}

std::string vqCalendarDate::ToString() const {
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

void vqCalendarDate::FromString(const char* text) {
    int parts[3] = {year, month, day};
    if (!text || std::sscanf(text, "%4d-%2d-%2d", &parts[0], &parts[1], &parts[2]) <= 0) {
        *this = vqCalendarDate{};
        return;
    }
    SetDay(this, parts[0], parts[1], parts[2]);
    SetTime(ToTime());
}

bool vqCalendarDate::IsLeapYear() const {
    return IsLeap(year);
}

int vqCalendarDate::DaysInMonthOf(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    if (month == 2 && IsLeap(year))
        return 29;
    return kDays[month - 1];
}

void vqCalendarDate::NextDay() {
    ++day;
    if (day > DaysInMonth()) {
        day = 1;
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
}

void vqCalendarDate::UpdateSemester() {
    if (!IsSet())
        return;
    semester = 0;
    schoolYear = year;
    if (month >= kFirstSemesterMonth)
        return;
    schoolYear = year - 1;
    semester = AfterEve(year, month, day) ? 1 : 0;
}

bool vqCalendarDate::IsSameSemester(const vqCalendarDate* other) {
    if (!other || !other->IsSet())
        return false;
    vqCalendarDate that = *other;
    that.UpdateSemester();
    UpdateSemester();
    return schoolYear == that.schoolYear && semester == that.semester;
}

std::string vqCalendarDate::GetSemesterText() const {
    const char* word = GetRscString(semester == 1 ? "@scorequery_semester_second" : "@scorequery_semester_first", "");
    std::string text;
    FormatRscString(&text, "@scorequery_semester_fmt", schoolYear, schoolYear + 1, word);
    return text;
}

void vqCalendarDate::GetPeriod(vqCalendarDate* start, vqCalendarDate* end, int kind) const {
    if (!IsSet())
        return;
    const int schoolYearOfDate = SchoolYearOf(*this);
    switch (kind) {
        case kWeek:
            if (start)
                start->SetTime(NoonPlusDays(*this, -weekday));
            if (end)
                end->SetTime(NoonPlusDays(*this, 6 - weekday));
            return;
        case kLastSevenDays:
            if (start)
                start->SetTime(NoonPlusDays(*this, -6));
            if (end)
                *end = *this;
            return;
        case kMonth:
            if (start) {
                *start = *this;
                start->day = 1;
            }
            if (end) {
                *end = *this;
                end->day = DaysInMonth();
            }
            return;
        case kSinceMonthAgo:
            if (start) {
                *start = *this;
                start->month = month == 1 ? 12 : month - 1;
                start->year = month == 1 ? year - 1 : year;
                if (start->day > start->DaysInMonth())
                    start->day = start->DaysInMonth();
            }
            if (end)
                *end = *this;
            return;
        case kCalendarYear:
            if (start) {
                *start = *this;
                SetDay(start, year, 1, 1);
            }
            if (end) {
                *end = *this;
                SetDay(end, year, 12, 31);
            }
            return;
        case kSinceYearAgo:
            if (start) {
                *start = *this;
                start->year = year - 1;
                if (start->day > start->DaysInMonth())
                    start->day = start->DaysInMonth();
            }
            if (end)
                *end = *this;
            return;
        case kSemester: {
            if (!start || !end)
                return;
            if (month < kFirstSemesterMonth && AfterEve(year, month, day)) {
                SetDayAfterEve(start, year);
                SetDay(end, year, 8, 31);
            } else {
                const Eve eve = EveOf(schoolYearOfDate + 1);
                SetDay(start, schoolYearOfDate, kFirstSemesterMonth, 1);
                SetDay(end, schoolYearOfDate + 1, eve.month, eve.day);
            }
            return;
        }
        case kSincePreviousSemester:
            if (start) {
                if (month >= kFirstSemesterMonth)
                    SetDayAfterEve(start, year);
                else if (AfterEve(year, month, day))
                    SetDay(start, year - 1, kFirstSemesterMonth, 1);
                else
                    SetDayAfterEve(start, year - 1);
            }
            if (end)
                *end = *this;
            return;
        case kSchoolYear:
            if (!start || !end)
                return;
            SetDay(start, schoolYearOfDate, kFirstSemesterMonth, 1);
            SetDay(end, schoolYearOfDate + 1, 8, 31);
            return;
        case kSincePreviousSchoolYear:
            if (start)
                SetDay(start, schoolYearOfDate - 1, kFirstSemesterMonth, 1);
            if (end)
                *end = *this;
            return;
        default:
            if (start)
                *start = vqCalendarDate{};
            if (end)
                *end = vqCalendarDate{};
            return;
    }
}

int vqCalendarDate::GetSpringEveMonth(int year) {
    return EveOf(year).month;
}

int vqCalendarDate::GetSpringEveDay(int year) {
    return EveOf(year).day;
}
