/*
 * Keeps a calendar date in plain fields and does its arithmetic on 64-bit integers, so a result is
 * range-checked before it is narrowed and stored. Changes to the date go through placeDate, which
 * recomputes the weekday and then the term and school year; setTime fills the fields from the
 * local clock conversion and applies the same term rule. Writing the public fields directly skips
 * that step. The day, week and term queries build on these operations, working on copies so that
 * the date itself stays unchanged.
 */
#include "ui/common/vqDateObject.h"

#include "base/vqClock.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <iterator>

namespace {

constexpr int kMinYear = 1;
constexpr int kMaxYear = 9999;

// The eve of the lunar new year closes the first term; other years close it on 14 February.
struct TermChange {
    int month;
    int day;
};
constexpr int kFirstTableYear = 2007;
// Indexed by year minus kFirstTableYear, so entries must stay consecutive: the 20 entries cover
// 2007 to 2026, and 2024 is index 17, 9 February.
constexpr TermChange kTermChanges[] = {
    {2, 17}, {2, 6}, {1, 25}, {2, 13}, {2, 2}, {1, 22}, {2, 9}, {1, 30}, {2, 18}, {2, 7},
    {1, 27}, {2, 15}, {2, 4}, {1, 24}, {2, 11}, {1, 31}, {1, 21}, {2, 9}, {1, 28}, {2, 16},
};
constexpr TermChange kDefaultTermChange{2, 14};

TermChange termChange(int year) {
    const int index = year - kFirstTableYear;
    if (index < 0 || index >= static_cast<int>(std::size(kTermChanges)))
        return kDefaultTermChange;
    return kTermChanges[index];
}

bool leapYear(int64_t year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysOfMonth(int64_t year, int month) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // An invalid month yields 0 days, which also keeps the array index in bounds.
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && leapYear(year) ? 29 : kDays[month - 1];
}

bool yearInRange(int64_t year) {
    return year >= kMinYear && year <= kMaxYear;
}

// Days since 1 March of year 0 in the proleptic Gregorian calendar, and back.
int64_t dayNumber(int64_t y, int m, int d) {
    // Years are counted from March, which puts the leap day at the end of the year and lets one
    // formula give the days before every month. 1 March 2024 has era 5, year of era 24 and day of
    // year 0, giving 5 * 146097 + 8766 = 739251.
    y -= m <= 2 ? 1 : 0;
    // Integer division truncates toward zero, so negative years are shifted first to round down;
    // the year within the era then stays in 0 to 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yearOfEra = y - era * 400;
    const int64_t dayOfYear = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra;
}

void civilDate(int64_t number, int64_t* y, int* m, int* d) {
    const int64_t era = (number >= 0 ? number : number - 146096) / 146097;
    const int64_t dayOfEra = number - era * 146097;
    // The corrections take out the leap days before dividing by 365. Day 1460 of an era is 29
    // February: (1460 - 1) / 365 gives year 3, where a plain division would already give 4.
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Months counted from March: 0 to 9 are March to December, 10 and 11 are January and February
    // of the next civil year.
    const int64_t mp = (5 * dayOfYear + 2) / 153;
    *d = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    *m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    *y = yearOfEra + era * 400 + (*m <= 2 ? 1 : 0);
}

// The width of a run of length L: multiples of 4 pad to four digits, two more to two, odd ones not at all.
const char* numberFormat(size_t runLength) {
    switch (runLength % 4) {
    case 0:
        return "%04d";
    case 2:
        return "%02d";
    default:
        return "%d";
    }
}

// Every run of the letter is replaced, but the first run alone sets the width for all of them. The
// inserted text holds only digits and perhaps a minus sign, so later passes for other letters
// cannot match it.
void replaceRuns(std::string& text, char letter, int value) {
    const size_t first = text.find(letter);
    if (first == std::string::npos)
        return;
    size_t runEnd = first;
    while (runEnd < text.size() && text[runEnd] == letter)
        ++runEnd;
    char printed[16];
    std::snprintf(printed, sizeof printed, numberFormat(runEnd - first), value);
    std::string result;
    result.reserve(text.size() + 8);
    for (size_t i = 0; i < text.size();) {
        if (text[i] != letter) {
            result += text[i++];
            continue;
        }
        while (i < text.size() && text[i] == letter)
            ++i;
        result += printed;
    }
    text.swap(result);
}

}  // namespace

struct vqDateObject::Fields {
    // fields() and assign() must agree on the order of these values; a new field of the date has
    // to be added to both.
    int values[9];
};

vqDateObject* vqDateObject::create() {
    auto* date = new vqDateObject();
    date->autorelease();
    return date;
}

vqDateObject::vqDateObject() {
    setNow();
}

vqDateObject::~vqDateObject() {
    clear();
}

vqDateObject::Fields vqDateObject::fields() const {
    return {{year, month, day, hour, minute, second, weekday, term, schoolYear}};
}

void vqDateObject::assign(const Fields& saved) {
    year = saved.values[0];
    month = saved.values[1];
    day = saved.values[2];
    hour = saved.values[3];
    minute = saved.values[4];
    second = saved.values[5];
    weekday = saved.values[6];
    term = saved.values[7];
    schoolYear = saved.values[8];
}

void vqDateObject::clear() {
    // A value-initialised Fields is all zeros, so the time of day, weekday and term are wiped
    // along with the date.
    assign(Fields{});
}

void vqDateObject::setNow() {
    setTime(vq_now());
}

void vqDateObject::setTime(int64_t t) {
    tm local{};
    const time_t value = static_cast<time_t>(t);
    // The year is widened before 1900 is added, so the range check itself cannot overflow.
    if (t <= 0 || localtime_r(&value, &local) == nullptr || !yearInRange(int64_t{local.tm_year} + 1900)) {
        clear();
        return;
    }
    year = local.tm_year + 1900;
    month = local.tm_mon + 1;
    day = local.tm_mday;
    hour = local.tm_hour;
    minute = local.tm_min;
    second = local.tm_sec;
    weekday = local.tm_wday;
    applyTermRule();
}

int64_t vqDateObject::getTime() const {
    // Local 1 January 1970 can lie before the epoch in zones east of UTC, so that whole day
    // reports 0, the value setTime reads as empty.
    if (isEmpty() || year < 1970 || (year == 1970 && month == 1 && day == 1))
        return 0;
    // mktime may normalise the structure it is given, so it works on a local copy and the object
    // keeps its fields.
    tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;  // the date's own daylight-saving state, not today's
    const time_t value = mktime(&local);
    return value == static_cast<time_t>(-1) ? 0 : static_cast<int64_t>(value);
}

bool vqDateObject::setDate(int y, int m, int d) {
    // Everything is checked before the first write, so a refused date changes nothing. The time of
    // day is kept on success too.
    if (!yearInRange(y) || m < 1 || m > 12 || d < 1 || d > daysOfMonth(y, m))
        return false;
    placeDate(y, m, d);
    return true;
}

void vqDateObject::placeDate(int y, int m, int d) {
    // The three date fields must be stored before applyTermRule, which reads them.
    year = y;
    month = m;
    day = d;
    weekday = calcWeekday(y, m, d);
    applyTermRule();
}

bool vqDateObject::addYears(int n) {
    // Adding nothing succeeds even on an empty date; add() relies on this when some of its amounts
    // are 0.
    if (n == 0)
        return true;
    const int64_t newYear = int64_t{year} + n;
    if (isEmpty() || !yearInRange(newYear))
        return false;
    int m = month;
    int d = day;
    const int length = daysOfMonth(newYear, m);
    // Only February changes length between years, so the month can move from 2 to 3 at most: 29
    // February 2024 plus one year is 1 March 2025.
    if (d > length) {  // 29 February into a common year
        d -= length;
        ++m;
    }
    placeDate(static_cast<int>(newYear), m, d);
    return true;
}

bool vqDateObject::addMonths(int n) {
    if (n == 0)
        return true;
    if (isEmpty())
        return false;
    // The date becomes a count of months from year 0, and the division below rounds down, so the
    // month stays in 1 to 12 even when the count is negative. January 2023 plus 1 is 24277, which
    // splits into year 2023 and month 2.
    const int64_t months = int64_t{year} * 12 + (month - 1) + n;
    int64_t y = months >= 0 ? months / 12 : (months - 11) / 12;
    int m = static_cast<int>(months - y * 12) + 1;
    int d = day;
    const int length = daysOfMonth(y, m);
    if (d > length) {  // 31 January + 1 month is 3 March in a common year
        d -= length;
        if (++m > 12) {
            m = 1;
            ++y;
        }
    }
    if (!yearInRange(y))
        return false;
    placeDate(static_cast<int>(y), m, d);
    return true;
}

bool vqDateObject::addDays(int n) {
    if (n == 0)
        return true;
    if (isEmpty())
        return false;
    int64_t y = 0;
    int m = 0;
    int d = 0;
    // Going through the day number lets n cross any number of months and years in either direction
    // without a loop.
    civilDate(dayNumber(year, month, day) + n, &y, &m, &d);
    if (!yearInRange(y))
        return false;
    placeDate(static_cast<int>(y), m, d);
    return true;
}

bool vqDateObject::add(int years, int months, int days) {
    // Each step stores its result, so a later failure has to be undone from this snapshot. The
    // order affects the result: 31 January 2023 plus one month and one day goes to 1 February,
    // then 1 March, whereas months first would end on 4 March.
    const Fields saved = fields();
    if (addDays(days) && addMonths(months) && addYears(years))
        return true;
    assign(saved);
    return false;
}

vqDateObject* vqDateObject::copyFrom(const vqDateObject& other) {
    assign(other.fields());
    return this;
}

bool vqDateObject::isLeapYear(int y) const {
    const int which = y != 0 ? y : year;
    return which != 0 && leapYear(which);
}

int vqDateObject::getDaysOfMonth(int y, int m) const {
    return daysOfMonth(y != 0 ? y : year, m != 0 ? m : month);
}

int vqDateObject::calcWeekday(int y, int m, int d) {
    // Zeller's congruence, moved so that 0 is Sunday.
    int64_t yy = y;
    int64_t mm = m;
    // January and February count as months 13 and 14 of the previous year.
    if (mm < 3) {
        mm += 12;
        --yy;
    }
    const int64_t k = yy % 100;
    const int64_t j = yy / 100;
    // 1 January 2024 uses month 13 of 2023: 0 + 36 + 23 + 5 + 5 - 40 = 29, and 29 % 7 = 1, a
    // Monday.
    const int64_t w = d - 1 + (26 * (mm + 1)) / 10 + k + k / 4 + j / 4 - 2 * j;
    const int64_t weekdayValue = w % 7;
    // The sum can be negative and % keeps the sign: 1 March 2000 gives -25, remainder -4, and
    // adding 7 makes it 3, a Wednesday.
    return static_cast<int>(weekdayValue < 0 ? weekdayValue + 7 : weekdayValue);
}

int vqDateObject::getTermChangeMonth(int y) {
    return termChange(y).month;
}

int vqDateObject::getTermChangeDay(int y) {
    return termChange(y).day;
}

void vqDateObject::applyTermRule() {
    if (isEmpty())
        return;
    // term is 0 in the first term and 1 in the second, and schoolYear is the year whose September
    // opened it. 9 February 2024 is term 0 of 2023, 10 February is term 1 of 2023, and 1 September
    // is term 0 of 2024.
    term = 0;
    schoolYear = year;
    if (month >= 9)
        return;
    schoolYear = year - 1;
    term = inSecondTerm() ? 1 : 0;
}

bool vqDateObject::inSecondTerm() const {
    const TermChange change = termChange(year);
    // The comparison is strict because the change day itself still belongs to the first term.
    return month < 9 && (month > change.month || (month == change.month && day > change.day));
}

bool vqDateObject::isSameDay(const vqDateObject& other) const {
    return year == other.year && month == other.month && day == other.day;
}

const char* vqDateObject::dayWordFrom(const vqDateObject& reference) const {
    if (isSameDay(reference))
        return "@vqdate_today";
    vqDateObject other;
    // addDays fails at the ends of the calendar and on an empty reference; the && then keeps the
    // unshifted copy from being compared.
    if (other.copyFrom(reference)->addDays(-1) && isSameDay(other))
        return "@vqdate_yesterday";
    if (other.copyFrom(reference)->addDays(1) && isSameDay(other))
        return "@vqdate_tomorrow";
    return nullptr;
}

bool vqDateObject::isToday() const {
    // The constructor already sets the object to the current time.
    vqDateObject now;
    return isSameDay(now);
}

bool vqDateObject::isYesterday() const {
    vqDateObject now;
    return now.addDays(-1) && isSameDay(now);
}

bool vqDateObject::isTomorrow() const {
    vqDateObject now;
    return now.addDays(1) && isSameDay(now);
}

std::string vqDateObject::format(const std::string& pattern) const {
    std::string text = pattern;
    const struct {
        char letter;
        int value;
    } runs[] = {{'y', year}, {'M', month}, {'d', day}, {'h', hour}, {'m', minute}, {'s', second}};
    // Letters are case-sensitive, M for month and m for minute; other characters pass through.
    // "yyyy-M-dd" on 5 March 2024 gives "2024-3-05".
    for (const auto& run : runs)
        replaceRuns(text, run.letter, run.value);
    return text;
}

void vqDateObject::getPeriodRange(int type, vqDateObject* start, vqDateObject* end) const {
    // An empty date or a null end leaves both targets untouched, unlike an unknown type, which
    // clears them. Both targets must be objects other than this date, because its fields are read
    // again after start has been written.
    if (isEmpty() || start == nullptr || end == nullptr)
        return;
    const auto copyOf = [this](vqDateObject* target) { target->copyFrom(*this); };
    // Only the date of a "set" end changes; its time of day stays its own. An end beyond the calendar's
    // years is left empty.
    const auto place = [](vqDateObject* target, int y, int m, int d) {
        if (!target->setDate(y, m, d))
            target->clear();
    };
    // Stepping with addDays carries over a month end: the 2022 change day is 31 January, so the
    // second term starts on 1 February.
    const auto dayAfterTermChange = [&place](vqDateObject* target, int y) {
        const TermChange change = termChange(y);
        place(target, y, change.month, change.day);
        if (!target->addDays(1))
            target->clear();
    };
    const bool fromSeptember = month >= 9;
    switch (type) {
    case 1:
        copyOf(start);
        // Weeks run from Monday to Sunday. A Wednesday (3) goes back 2 days and forward 4; a
        // Sunday (0) goes back 6 and is its own end.
        start->addDays(weekday == 0 ? -6 : 1 - weekday);
        copyOf(end);
        end->addDays(weekday == 0 ? 0 : 7 - weekday);
        return;
    case 2:
        copyOf(start);
        start->addDays(-6);
        copyOf(end);
        return;
    case 3:
        copyOf(start);
        place(start, year, month, 1);
        copyOf(end);
        place(end, year, month, daysOfMonth(year, month));
        return;
    case 4: {
        copyOf(start);
        const int y = month == 1 ? year - 1 : year;
        const int m = month == 1 ? 12 : month - 1;
        // The day is clamped to the shorter month instead of carried over as addMonths does: 31
        // March 2023 starts at 28 February.
        place(start, y, m, std::min(day, daysOfMonth(y, m)));
        copyOf(end);
        return;
    }
    case 5:
        copyOf(start);
        place(start, year, 1, 1);
        copyOf(end);
        place(end, year, 12, 31);
        return;
    case 6:
        copyOf(start);
        place(start, year - 1, month, std::min(day, daysOfMonth(year - 1, month)));
        copyOf(end);
        return;
    case 7:
        // The second term ends on 31 August. The first spans two calendar years, so October 2023
        // gives 1 September 2023 to 9 February 2024.
        if (inSecondTerm()) {
            dayAfterTermChange(start, year);
            place(end, year, 8, 31);
        } else {
            place(start, fromSeptember ? year : year - 1, 9, 1);
            const int closingYear = fromSeptember ? year + 1 : year;
            place(end, closingYear, getTermChangeMonth(closingYear), getTermChangeDay(closingYear));
        }
        return;
    case 8:
        // From September on, the previous term is the second term of the same calendar year; in
        // the second term it began last September; before the change day it is last year's second
        // term.
        if (fromSeptember)
            dayAfterTermChange(start, year);
        else if (inSecondTerm())
            place(start, year - 1, 9, 1);
        else
            dayAfterTermChange(start, year - 1);
        copyOf(end);
        return;
    case 9:
        place(start, schoolYear, 9, 1);
        place(end, schoolYear + 1, 8, 31);
        return;
    case 10:
        // Before September the current school year began last year, so the previous one began two
        // years back: March 2024 gives 1 September 2022.
        place(start, fromSeptember ? year - 1 : year - 2, 9, 1);
        copyOf(end);
        return;
    default:
        start->clear();
        end->clear();
        return;
    }
}
