/*
 * Holds a day as plain year, month and day fields, and derives the semester and filter ranges from
 * them. Epoch seconds are the hub: ParseString and the week ranges go through ToTime and
 * SetFromTime, so mktime and localtime_r do the normalising and supply the weekday. The semester
 * comes from ComputeSemester, which compares the day with the boundary table. SetDay and NextDay
 * change only the calendar fields, so semester and weekday must be worked out again where they
 * matter.
 */
#include "ui/widgets/content/vqCalendarDate.h"

#include "base/vqClock.h"
#include "runtime/vqTextTables.h"

#include <cctype>
#include <cstdio>
#include <ctime>

namespace {

constexpr int kFirstTableYear = 2007;
constexpr int kSecondsPerDay = 86400;
constexpr int kSixDays = 6 * kSecondsPerDay;

// The semester boundary of each year (month, day), from 2007 on; other years use 14 February.
constexpr int kBoundaries[][2] = {
    {2, 17}, {2, 6},  {1, 25}, {2, 13}, {2, 2},  {1, 22}, {2, 9},  {1, 30}, {2, 18}, {2, 7},
    {1, 27}, {2, 15}, {2, 4},  {1, 24}, {2, 11}, {1, 31}, {1, 21}, {2, 9},  {1, 28}, {2, 16},
};
constexpr int kDefaultBoundary[2] = {2, 14};

// The row is the year less 2007: 2024 gives row 17, 9 February. 2006 gives -1 and 2027 gives 20,
// both outside the 20 rows, so they get the default.
const int* BoundaryOf(int year) {
    const int index = year - kFirstTableYear;
    const int count = static_cast<int>(sizeof(kBoundaries) / sizeof(kBoundaries[0]));
    return index >= 0 && index < count ? kBoundaries[index] : kDefaultBoundary;
}

// An optionally signed number of at most width characters, as "%0Nd" reads it; false without a digit.
bool ReadNumber(const char*& p, int width, int* out) {
    // Leading spaces do not count towards the width, but a sign does: "-12" at width 2 reads as
    // -1.
    while (std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    bool negative = false;
    int used = 0;
    if (*p == '-' || *p == '+') {
        negative = *p == '-';
        ++p;
        ++used;
    }
    int value = 0;
    int digits = 0;
    for (; used < width && std::isdigit(static_cast<unsigned char>(*p)); ++p, ++used, ++digits)
        value = value * 10 + (*p - '0');
    *out = negative ? -value : value;
    return digits > 0;
}

}  // namespace

vqCalendarDate vqCalendarDate::Create(int year, int month, int day, int weekday) {
    // The weekday is stored as given, not checked against the date; only the semester is derived.
    vqCalendarDate date;
    date.year = year;
    date.month = month;
    date.day = day;
    date.weekday = weekday;
    date.ComputeSemester();
    return date;
}

int vqCalendarDate::BoundaryMonth(int year) {
    return BoundaryOf(year)[0];
}

int vqCalendarDate::BoundaryDay(int year) {
    return BoundaryOf(year)[1];
}

void vqCalendarDate::SetFromTime(int64_t time) {
    *this = vqCalendarDate();
    // The value is already cleared here, so this exit and the one after a failed conversion both
    // leave no date.
    if (time <= 0)
        return;
    const time_t seconds = static_cast<time_t>(time);
    struct tm local {};
    if (!localtime_r(&seconds, &local))
        return;
    year = local.tm_year + 1900;
    month = local.tm_mon + 1;
    day = local.tm_mday;
    weekday = local.tm_wday;
    ComputeSemester();
}

void vqCalendarDate::SetToday() {
    SetFromTime(vq_now());
}

int64_t vqCalendarDate::ToTime() const {
    // A negative part is refused too, so mktime is not asked to wrap a month of -2 into an earlier
    // year.
    if (year <= 0 || month <= 0 || day <= 0)
        return 0;
    struct tm local {};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    // A negative flag lets mktime decide whether daylight saving applies on that day; a fixed 0
    // would shift summer midnights by an hour.
    local.tm_isdst = -1;
    const time_t time = mktime(&local);
    return time == static_cast<time_t>(-1) ? 0 : static_cast<int64_t>(time);
}

std::string vqCalendarDate::ToString() const {
    // Three ints of up to 11 characters, two dashes and the terminator need 36 bytes, so 40 holds
    // even extreme values.
    char text[40];
    std::snprintf(text, sizeof(text), "%04d-%02d-%02d", year, month, day);
    return text;
}

void vqCalendarDate::ParseString(const std::string& text) {
    const char* p = text.c_str();
    int values[3] = {0, 0, 0};
    const int widths[3] = {4, 2, 2};
    for (int i = 0; i < 3; ++i) {
        // The first two numbers must be followed by a dash. "20240230" stops after 2024, which
        // leaves month and day 0, so ToTime gives 0 and the value is cleared.
        if (!ReadNumber(p, widths[i], &values[i]) || (i < 2 && *p++ != '-'))
            break;
    }
    year = values[0];
    month = values[1];
    day = values[2];
    SetFromTime(ToTime());
}

// The boundary day itself still belongs to the first semester, hence the strict comparison of
// days.
bool vqCalendarDate::IsAfterBoundary() const {
    const int boundaryMonth = BoundaryMonth(year);
    return month > boundaryMonth || (month == boundaryMonth && day > BoundaryDay(year));
}

// From September the school year is the calendar year; before that it is the year before. 9
// February 2024 gives 2023 and semester 0, 10 February gives 2023 and semester 1. Without a date
// the old results stay.
void vqCalendarDate::ComputeSemester() {
    if (!HoldsDate())
        return;
    semester = 0;
    schoolYear = year;
    if (month >= 9)
        return;
    schoolYear = year - 1;
    semester = IsAfterBoundary() ? 1 : 0;
}

bool vqCalendarDate::IsLeapYear() const {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// A month outside 1 to 12 has 0 days, so callers can use the result as a limit without a check of
// their own.
int vqCalendarDate::DaysInMonthOf(int year, int month) {
    if (month < 1 || month > 12)
        return 0;
    if (month == 2)
        return vqCalendarDate{year}.IsLeapYear() ? 29 : 28;
    return month == 4 || month == 6 || month == 9 || month == 11 ? 30 : 31;
}

int vqCalendarDate::DaysInMonth() const {
    return DaysInMonthOf(year, month);
}

void vqCalendarDate::NextDay() {
    if (++day <= DaysInMonth())
        return;
    day = 1;
    if (++month > 12) {
        month = 1;
        ++year;
    }
}

void vqCalendarDate::CopyFrom(const vqCalendarDate* other) {
    if (other)
        *this = *other;
}

bool vqCalendarDate::SameSemester(const vqCalendarDate* other) {
    if (!other || !other->HoldsDate())
        return false;
    // The semester is worked out on a copy, so the other date is not changed; this object's own
    // semester and school year are refreshed.
    vqCalendarDate theirs = *other;
    theirs.ComputeSemester();
    ComputeSemester();
    return schoolYear == theirs.schoolYear && semester == theirs.semester;
}

// Reads the stored semester and school year, so ComputeSemester must have run since the day last
// changed. School year 2023 passes 2023 and 2024 to the format.
std::string vqCalendarDate::GetSemesterText() const {
    std::string text;
    FormatRscString(
        &text, "@scorequery_semester_fmt", schoolYear, schoolYear + 1,
        GetRscString(semester == 0 ? "@scorequery_semester_first" : "@scorequery_semester_second", ""));
    return text;
}

void vqCalendarDate::SetDay(int newYear, int newMonth, int newDay) {
    year = newYear;
    month = newMonth;
    day = newDay;
}

void vqCalendarDate::GetPeriod(vqCalendarDate* from, vqCalendarDate* to, int kind) const {
    if (!HoldsDate())
        return;
    // Results are built in locals and written at the end, so from or to may point at this very
    // object.
    vqCalendarDate start = from ? *from : vqCalendarDate();
    vqCalendarDate end = to ? *to : vqCalendarDate();
    const int before = month < 9 ? 1 : 0;
    switch (kind) {
        case kWeek:
            // Weeks run from Sunday to Saturday and rely on the stored weekday: Wednesday, 3, goes
            // back three days and forward three.
            start.SetFromTime(ToTime() - int64_t{weekday} * kSecondsPerDay);
            end.SetFromTime(ToTime() + int64_t{6 - weekday} * kSecondsPerDay);
            break;
        case kLastSevenDays:
            // Six days back, because today counts as the seventh.
            start.SetFromTime(ToTime() - kSixDays);
            end = *this;
            break;
        case kMonth:
            start = *this;
            start.day = 1;
            end = *this;
            end.day = DaysInMonth();
            break;
        case kLastMonth:
            start = *this;
            if (--start.month < 1) {
                start.month = 12;
                --start.year;
            }
            // 31 March 2023 would become 31 February, so the day drops to 28.
            if (start.day > start.DaysInMonth())
                start.day = start.DaysInMonth();
            end = *this;
            break;
        case kYear:
            start = *this;
            start.SetDay(year, 1, 1);
            end = *this;
            end.SetDay(year, 12, 31);
            break;
        case kLastYear:
            start = *this;
            --start.year;
            // 29 February of a leap year has no day a year before: the month's last day stands in.
            if (start.day > start.DaysInMonth())
                start.day = start.DaysInMonth();
            end = *this;
            break;
        case kSemester:
            // Unlike the other kinds, this one needs both results; with one missing, neither is
            // written.
            if (!from || !to)
                return;
            if (before && IsAfterBoundary()) {
                start.SetDay(year, BoundaryMonth(year), BoundaryDay(year));
                // The second semester starts the day after the boundary; NextDay also carries over
                // a month end, as from 31 January 2022.
                start.NextDay();
                end.SetDay(year, 8, 31);
            } else {
                // In this branch a month past the boundary month can only be September or later,
                // so the semester began this year. In January it began the September before.
                const int first = BoundaryMonth(year) < month ? year : year - 1;
                start.SetDay(first, 9, 1);
                end.SetDay(first + 1, BoundaryMonth(first + 1), BoundaryDay(first + 1));
            }
            break;
        case kSincePreviousSemester:
            if (before && IsAfterBoundary()) {
                // In the second semester the previous one is the first of the same school year,
                // which began last September.
                start.SetDay(year - 1, 9, 1);
            } else {
                // In the first semester the previous one is last school year's second. Its
                // boundary lies in this year from September on, and in the year before for a
                // January date.
                const int boundaryYear = before ? year - 1 : year;
                start.SetDay(boundaryYear, BoundaryMonth(boundaryYear), BoundaryDay(boundaryYear));
                start.NextDay();
            }
            end.SetDay(year, month, day);
            break;
        case kSchoolYear:
            // March 2024 has before at 1 and gives 1 September 2023 to 31 August 2024; October
            // 2024 starts in 2024.
            start.SetDay(year - before, 9, 1);
            end.SetDay(year - before + 1, 8, 31);
            break;
        case kSincePreviousSchoolYear:
            start.SetDay(year - before - 1, 9, 1);
            end.SetDay(year, month, day);
            break;
        default:
            start = vqCalendarDate();
            end = vqCalendarDate();
            break;
    }
    if (from)
        *from = start;
    if (to)
        *to = end;
}
