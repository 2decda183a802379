/*
 * Checks a calendar date object: its derived weekday, term and school year, its text form, its
 * arithmetic, its conversion to and from seconds, and the periods and day words worked out from
 * it. The clock is pinned by the fixture, so a default-made date is the same moment in each test,
 * and the cases then move it with setDate, which leaves the time of day alone. Most tests run a
 * table of cases and compare dates as text, so a failure prints readable values. Operations that
 * can fail must leave the object exactly as it was, derived fields included.
 */
#include "ui/common/vqDateObject.h"

#include "testing/PinnedLocalTime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// Friday 2024-02-09 08:05:03 in the servers' zone.
constexpr int64_t kFriday = 1707437103;
// The pinned clock takes a function, not a value; this one gives the same second at each call.
int64_t fridayNow() {
    return kFriday;
}

struct Ymd {
    int year;
    int month;
    int day;
};

std::string ymd(const vqDateObject& date) {
    return date.format("yyyy-MM-dd");
}

// Pads like the yyyy-MM-dd pattern, so the two strings can be compared directly even for year 1,
// which is 0001-01-01 in both.
std::string text(Ymd value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", value.year, value.month, value.day);
    return buf;
}

class DateObject : public ::testing::Test {
protected:
    // Every field, so a failed operation can be shown to change none of them.
    static std::string all(const vqDateObject& d) {
        char buf[128];
        std::snprintf(buf, sizeof buf, "%d-%d-%d %d:%d:%d w%d t%d s%d", d.year, d.month, d.day, d.hour, d.minute,
                      d.second, d.weekday, d.term, d.schoolYear);
        return buf;
    }
    // ASSERT_TRUE needs a function returning void, and its failure leaves only this helper: the
    // calling test goes on with the date unchanged.
    static void setDay(vqDateObject& date, Ymd value) {
        ASSERT_TRUE(date.setDate(value.year, value.month, value.day)) << text(value);
    }

    // Has to be in place before a date is made, as the default constructor reads the current time.
    // Being a fixture member, it is built ahead of the test body.
    vqtest::PinnedLocalTime pinned{fridayNow};
};

TEST_F(DateObject, WeekdayTermAndSchoolYearFollowTheDate) {
    // Weekdays count from Sunday as 0 to Saturday as 6.
    EXPECT_EQ(6, vqDateObject::calcWeekday(2000, 1, 1));
    EXPECT_EQ(4, vqDateObject::calcWeekday(2024, 2, 29));
    EXPECT_EQ(0, vqDateObject::calcWeekday(2024, 2, 11));

    // A school year is named after the year of its 1 September, so 2024-08-31 still belongs to
    // 2023. Term 0 starts that day; the first day of term 1 differs from year to year: 22 January
    // in 2023, 10 February in 2024, 15 February in 2030. The pairs sit on both sides of these
    // borders.
    const struct {
        Ymd date;
        int schoolYear;
        int term;
    } cases[] = {
        {{2024, 2, 9}, 2023, 0},  {{2024, 2, 10}, 2023, 1}, {{2024, 9, 1}, 2024, 0},  {{2024, 8, 31}, 2023, 1},
        {{2030, 2, 14}, 2029, 0}, {{2030, 2, 15}, 2029, 1}, {{2023, 1, 21}, 2022, 0}, {{2023, 1, 22}, 2022, 1},
    };
    for (const auto& c : cases) {
        vqDateObject date;
        setDay(date, c.date);
        EXPECT_EQ(c.schoolYear, date.schoolYear) << text(c.date);
        EXPECT_EQ(c.term, date.term) << text(c.date);
        EXPECT_EQ(vqDateObject::calcWeekday(c.date.year, c.date.month, c.date.day), date.weekday);
    }
}

TEST_F(DateObject, FormatsLetterRunsByTheirLength) {
    vqDateObject date;  // now: 2024-02-09 08:05:03
    // A single letter gives the number unpadded and a double one pads it to two digits, but yy
    // still gives the whole year. Other characters pass through as they are.
    const struct {
        const char* pattern;
        const char* expected;
    } cases[] = {
        {"yyyy-MM-dd hh:mm:ss", "2024-02-09 08:05:03"},
        {"M/d", "2/9"},
        {"yy", "2024"},
        {"dd.dd", "09.09"},
        {"yyyy/MM/dd hh:mm", "2024/02/09 08:05"},
        {"yyyy年M月", "2024年2月"},
        {"", ""},
        {"no run", "no run"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, date.format(c.pattern)) << c.pattern;
}

TEST_F(DateObject, SetAndMoveSucceedOrChangeNothing) {
    enum class Op { Set, Months, Days, Years, Add };
    // Years run from 1 to 9999, and a step beyond them fails. A day the target month lacks spills
    // into the next month: 2023-01-31 plus one month is 31 February, three days past the 28th, so
    // 3 March. Add moves days first, then months, then years: 2024-01-31 with 1, 1, 1 goes to 1
    // February, 1 March, then 2025-03-01; years first would end on 4 March.
    const struct {
        Ymd from;
        Op op;
        // Year, month and day for Set; years, months and days for Add; the other operations use
        // only a.
        int a, b, c;
        bool ok;
        Ymd expected;
    } cases[] = {
        {{2023, 3, 1}, Op::Set, 2023, 2, 29, false, {2023, 3, 1}},
        {{2023, 3, 1}, Op::Set, 2024, 2, 29, true, {2024, 2, 29}},
        {{2023, 3, 1}, Op::Set, 0, 1, 1, false, {2023, 3, 1}},
        {{2023, 3, 1}, Op::Set, 100000, 1, 1, false, {2023, 3, 1}},
        {{2023, 3, 1}, Op::Set, 2024, 13, 1, false, {2023, 3, 1}},
        {{2023, 3, 1}, Op::Set, 2024, 4, 31, false, {2023, 3, 1}},
        {{2023, 1, 31}, Op::Months, 1, 0, 0, true, {2023, 3, 3}},
        {{2024, 1, 31}, Op::Months, 1, 0, 0, true, {2024, 3, 2}},
        {{2023, 12, 15}, Op::Months, 12, 0, 0, true, {2024, 12, 15}},
        {{2024, 1, 15}, Op::Months, -1, 0, 0, true, {2023, 12, 15}},
        {{2020, 2, 29}, Op::Months, 12, 0, 0, true, {2021, 3, 1}},
        {{2024, 12, 31}, Op::Months, -13, 0, 0, true, {2023, 12, 1}},
        {{2024, 3, 31}, Op::Months, -2147483647, 0, 0, false, {2024, 3, 31}},
        {{9999, 12, 1}, Op::Months, 1, 0, 0, false, {9999, 12, 1}},
        {{2024, 3, 31}, Op::Days, 1, 0, 0, true, {2024, 4, 1}},
        {{2023, 3, 31}, Op::Days, -31, 0, 0, true, {2023, 2, 28}},
        {{2024, 1, 1}, Op::Days, -1, 0, 0, true, {2023, 12, 31}},
        {{2024, 1, 1}, Op::Days, 366, 0, 0, true, {2025, 1, 1}},
        {{2024, 1, 31}, Op::Days, 1, 0, 0, true, {2024, 2, 1}},
        {{1, 1, 1}, Op::Days, -1, 0, 0, false, {1, 1, 1}},
        {{2024, 1, 1}, Op::Days, 2147483647, 0, 0, false, {2024, 1, 1}},
        {{2024, 5, 6}, Op::Years, -2024, 0, 0, false, {2024, 5, 6}},
        {{2020, 2, 29}, Op::Years, 1, 0, 0, true, {2021, 3, 1}},
        {{2024, 5, 6}, Op::Years, 2147483647, 0, 0, false, {2024, 5, 6}},
        {{2024, 1, 31}, Op::Add, 1, 1, 1, true, {2025, 3, 1}},
        // The day step succeeds, the year step fails: the whole call is undone.
        {{2024, 1, 31}, Op::Add, -2024, 0, 1, false, {2024, 1, 31}},
    };
    for (const auto& c : cases) {
        vqDateObject date;
        setDay(date, c.from);
        const std::string before = all(date);
        bool ok = false;
        switch (c.op) {
        case Op::Set:
            ok = date.setDate(c.a, c.b, c.c);
            break;
        case Op::Months:
            ok = date.addMonths(c.a);
            break;
        case Op::Days:
            ok = date.addDays(c.a);
            break;
        case Op::Years:
            ok = date.addYears(c.a);
            break;
        case Op::Add:
            ok = date.add(c.a, c.b, c.c);
            break;
        }
        EXPECT_EQ(c.ok, ok) << text(c.from) << " op " << static_cast<int>(c.op) << " " << c.a;
        EXPECT_EQ(text(c.expected), ymd(date)) << text(c.from) << " op " << static_cast<int>(c.op) << " " << c.a;
        // A failed call is held to all nine fields, since the date text alone would miss a changed
        // weekday, term or school year.
        if (!c.ok)
            EXPECT_EQ(before, all(date));
        else
            EXPECT_EQ(vqDateObject::calcWeekday(date.year, date.month, date.day), date.weekday);
        EXPECT_EQ(8, date.hour) << "the time of day stays";
    }
}

TEST_F(DateObject, ConvertsToAndFromTimesAndEmptiesOnTimesItCannotShow) {
    vqDateObject date;
    EXPECT_EQ("2024-02-09 08:05:03", date.format("yyyy-MM-dd hh:mm:ss"));
    EXPECT_EQ(5, date.weekday);
    EXPECT_EQ(kFriday, date.getTime());

    // Zero, a negative time and one millions of years past 9999 all empty the object, and an empty
    // date refuses to move.
    const int64_t cleared[] = {0, -5, int64_t{1} << 50};
    for (int64_t t : cleared) {
        vqDateObject value;
        value.setTime(t);
        EXPECT_TRUE(value.isEmpty()) << t;
        EXPECT_EQ("0-0-0 0:0:0 w0 t0 s0", all(value)) << t;
        EXPECT_EQ(0, value.getTime());
        EXPECT_FALSE(value.addDays(1));
    }

    // Dates up to and including 1970-01-01 give 0, the same as an empty date, so a result of 0
    // does not tell them apart.
    const Ymd early[] = {{1970, 1, 1}, {1969, 12, 31}, {1, 1, 1}};
    for (const Ymd& value : early) {
        vqDateObject old;
        setDay(old, value);
        EXPECT_EQ(0, old.getTime()) << text(value);
    }
    // The last day of the range survives the round trip, which takes more than 32 bits of seconds.
    vqDateObject far;
    setDay(far, {9999, 12, 31});
    vqDateObject back;
    back.setTime(far.getTime());
    EXPECT_EQ("9999-12-31 08:05:03", back.format("yyyy-MM-dd hh:mm:ss"));
}

TEST_F(DateObject, ComparesWithToday) {
    vqDateObject date;
    EXPECT_TRUE(date.isToday());
    date.hour = 23;
    EXPECT_TRUE(date.isToday()) << "the time of day is not compared";
    ASSERT_TRUE(date.addDays(-1));
    EXPECT_TRUE(date.isYesterday());
    EXPECT_FALSE(date.isToday());
    // Two days on from yesterday, 8 February, is the 10th, tomorrow by the pinned clock.
    ASSERT_TRUE(date.addDays(2));
    EXPECT_TRUE(date.isTomorrow());
}

TEST_F(DateObject, NamesTheDaysNextToAReferenceAcrossMonthAndYearEnds) {
    struct Case {
        Ymd reference;
        Ymd date;
        const char* word;
    };
    const Case cases[] = {
        {{2024, 3, 1}, {2024, 2, 29}, "@vqdate_yesterday"},
        {{2023, 12, 31}, {2024, 1, 1}, "@vqdate_tomorrow"},
        {{2024, 1, 1}, {2024, 1, 1}, "@vqdate_today"},
        {{2024, 1, 1}, {2023, 12, 30}, nullptr},
        {{2024, 1, 1}, {2025, 1, 1}, nullptr},
    };
    for (const Case& c : cases) {
        vqDateObject reference;
        vqDateObject date;
        setDay(reference, c.reference);
        setDay(date, c.date);
        // The reference stays at 08:05, so 29 February 23:05 is only nine hours before 1 March,
        // yet it must count as yesterday: whole dates are compared, not elapsed time.
        date.hour = 23;
        const char* word = date.dayWordFrom(reference);
        // EXPECT_STREQ also accepts two null pointers as equal, which the cases without a word
        // need.
        EXPECT_STREQ(word, c.word) << text(c.reference) << " -> " << text(c.date);
    }
}

TEST_F(DateObject, GivesTheEndsOfNamedPeriods) {
    // Types 1, 3, 5, 7 and 9 give the whole Monday-to-Sunday week, month, year, term and school
    // year around the date. The rest end on the date itself: 2 covers seven days, 4 and 6 go back
    // a month and a year, 8 and 10 start with the previous term and the previous school year.
    // Going back here stops at the month's last day, 2024-03-31 to 2024-02-29, where addMonths
    // would spill over.
    const struct {
        Ymd date;
        int type;
        Ymd start;
        Ymd end;
    } cases[] = {
        {{2024, 2, 11}, 1, {2024, 2, 5}, {2024, 2, 11}},  {{2024, 2, 12}, 1, {2024, 2, 12}, {2024, 2, 18}},
        {{2024, 2, 14}, 2, {2024, 2, 8}, {2024, 2, 14}},  {{2024, 2, 14}, 3, {2024, 2, 1}, {2024, 2, 29}},
        {{2024, 3, 31}, 4, {2024, 2, 29}, {2024, 3, 31}}, {{2024, 1, 15}, 4, {2023, 12, 15}, {2024, 1, 15}},
        {{2024, 6, 3}, 5, {2024, 1, 1}, {2024, 12, 31}},  {{2024, 2, 29}, 6, {2023, 2, 28}, {2024, 2, 29}},
        {{2024, 2, 20}, 7, {2024, 2, 10}, {2024, 8, 31}}, {{2024, 2, 5}, 7, {2023, 9, 1}, {2024, 2, 9}},
        {{2024, 10, 1}, 7, {2024, 9, 1}, {2025, 1, 28}},  {{2024, 2, 20}, 8, {2023, 9, 1}, {2024, 2, 20}},
        {{2024, 10, 1}, 8, {2024, 2, 10}, {2024, 10, 1}}, {{2024, 2, 5}, 8, {2023, 1, 22}, {2024, 2, 5}},
        {{2024, 2, 20}, 9, {2023, 9, 1}, {2024, 8, 31}},  {{2024, 10, 1}, 9, {2024, 9, 1}, {2025, 8, 31}},
        {{2024, 2, 20}, 10, {2022, 9, 1}, {2024, 2, 20}}, {{2024, 10, 1}, 10, {2023, 9, 1}, {2024, 10, 1}},
    };
    for (const auto& c : cases) {
        vqDateObject date;
        setDay(date, c.date);
        vqDateObject start;
        vqDateObject end;
        start.hour = 1;
        date.getPeriodRange(c.type, &start, &end);
        EXPECT_EQ(text(c.start), ymd(start)) << "type " << c.type << " on " << text(c.date);
        EXPECT_EQ(text(c.end), ymd(end)) << "type " << c.type << " on " << text(c.date);
        EXPECT_EQ(vqDateObject::calcWeekday(start.year, start.month, start.day), start.weekday);
        EXPECT_EQ(vqDateObject::calcWeekday(end.year, end.month, end.day), end.weekday);
    }

    vqDateObject date;
    vqDateObject start;
    vqDateObject end;
    start.hour = 1;
    // Type 9 sets the start to 1 September and keeps its hour of 1; type 2 starts from a copy of
    // the date, so the pinned hour 8 replaces it.
    date.getPeriodRange(9, &start, &end);
    EXPECT_EQ(1, start.hour) << "a set end keeps its own time of day";
    date.getPeriodRange(2, &start, &end);
    EXPECT_EQ(8, start.hour) << "a copied end takes the date's time of day";

    // An unknown type empties both ends, unlike an empty date below, which leaves the given start
    // as it was.
    date.getPeriodRange(11, &start, &end);
    EXPECT_EQ("0-0-0 0:0:0 w0 t0 s0", all(start));
    EXPECT_EQ("0-0-0 0:0:0 w0 t0 s0", all(end));

    vqDateObject empty;
    empty.setTime(0);
    vqDateObject untouched;
    empty.getPeriodRange(3, &untouched, &end);
    EXPECT_EQ("2024-02-09", ymd(untouched)) << "an empty date gives no period";
}

}  // namespace
