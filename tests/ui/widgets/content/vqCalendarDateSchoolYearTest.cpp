/*
 * Checks the calendar date type through ParseString, Create, SetFromTime and SetToday, and the
 * periods and semester texts drawn from a date. A school year starts on 1 September and carries
 * that year's number. Semester 0 runs up to and including a boundary date in January or February,
 * and semester 1 runs from the next day to 31 August. The fixture pins the time zone, while the
 * last test takes its day from an injected clock. An unset date is shown as 0000-00-00.
 */
#include "ui/widgets/content/vqCalendarDate.h"

#include "runtime/vqTextTables.h"
#include "testing/PinnedLocalTime.h"
#include "testing/ScopedTimeZone.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <ctime>
#include <memory>
#include <string>

namespace {

// Text that can't be read gives the unset date, so callers compare the result instead of testing
// for an error.
vqCalendarDate Parsed(const char* text) {
    vqCalendarDate date;
    date.ParseString(text);
    return date;
}

std::string Ymd(const vqCalendarDate& date) {
    return date.ToString();
}

class SchoolYearDate : public ::testing::Test {
protected:
    // Lives as long as the fixture object, so both the date code and localtime_r in a test body
    // work in this zone.
    vqtest::ScopedTimeZone zone{"Asia/Shanghai"};
};

}  // namespace

// A day becomes its local midnight; a missing part gives 0.
TEST_F(SchoolYearDate, ToTimeIsLocalMidnightOrZero) {
    const int64_t time = vqCalendarDate{2026, 12, 31}.ToTime();
    const time_t seconds = static_cast<time_t>(time);
    struct tm local {};
    localtime_r(&seconds, &local);
    EXPECT_EQ(local.tm_year + 1900, 2026);
    EXPECT_EQ(local.tm_mon + 1, 12);
    EXPECT_EQ(local.tm_mday, 31);
    EXPECT_EQ(local.tm_hour, 0);
    EXPECT_EQ(local.tm_min, 0);
    for (vqCalendarDate missing :
         {vqCalendarDate{0, 1, 1}, vqCalendarDate{2026, 0, 1}, vqCalendarDate{2026, 1, 0}})
        EXPECT_EQ(missing.ToTime(), 0);
}

// Weekdays count from Sunday as 0. For 2023 the boundary is 21 January: that day is semester 0 of
// school year 2022, and 22 January is semester 1 of the same school year.
TEST_F(SchoolYearDate, SemesterFollowsTheYearsBoundaryDate) {
    struct Case {
        const char* date;
        int schoolYear;
        int semester;
        int weekday;
    } cases[] = {
        {"2024-02-09", 2023, 0, 5},  // the boundary itself still belongs to the first semester
        {"2024-02-10", 2023, 1, 6}, {"2030-02-14", 2029, 0, 4},  // a year outside the table uses 14 February
        {"2030-02-15", 2029, 1, 5}, {"2023-09-01", 2023, 0, 5}, {"2024-08-31", 2023, 1, 6},
        {"2023-01-21", 2022, 0, 6}, {"2023-01-22", 2022, 1, 0}, {"2006-02-15", 2005, 1, 3},
    };
    for (const Case& c : cases) {
        const vqCalendarDate date = Parsed(c.date);
        EXPECT_EQ(date.schoolYear, c.schoolYear) << c.date;
        EXPECT_EQ(date.semester, c.semester) << c.date;
        EXPECT_EQ(date.weekday, c.weekday) << c.date;
        // Create is given the weekday but must work out the semester and school year itself, with
        // the same result as parsing.
        const vqCalendarDate made = vqCalendarDate::Create(date.year, date.month, date.day, date.weekday);
        EXPECT_EQ(made.semester, c.semester) << c.date;
        EXPECT_EQ(made.schoolYear, c.schoolYear) << c.date;
    }
}

// Days past a month's end roll over: 30 February 2024 is one day after the 29th and becomes 1
// March. A text with no day, a leading minus or one endless number gives the unset date.
TEST_F(SchoolYearDate, TextsAreReadAndNormalised) {
    struct Case {
        const char* text;
        const char* shown;
    } cases[] = {
        {"2024-03-05", "2024-03-05"},  {"2024-02-30", "2024-03-01"},           {"2023-12-32", "2024-01-01"},
        {"0000-00-00", "0000-00-00"},  {"not a date", "0000-00-00"},           {"", "0000-00-00"},
        {"2024-3", "0000-00-00"},  // no day
        {"-2024-01-01", "0000-00-00"}, {"99999999999999999999", "0000-00-00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Ymd(Parsed(c.text)), c.shown) << c.text;
    // Far out of range, yet read without overflow and normalised to a real day.
    const vqCalendarDate far = Parsed("9999-99-99");
    EXPECT_GE(far.month, 1);
    EXPECT_LE(far.month, 12);
    EXPECT_GE(far.day, 1);
    EXPECT_EQ(vqCalendarDate::Create(2024, 3, 5, 2).ToString(), "2024-03-05");
}

TEST_F(SchoolYearDate, TimesOutsideTheUsualRange) {
    vqCalendarDate date = Parsed("2024-05-10");
    // Zero means no time. It must also clear the weekday and school year left from 2024-05-10.
    date.SetFromTime(0);
    EXPECT_EQ(Ymd(date), "0000-00-00");
    EXPECT_EQ(date.weekday, 0);
    EXPECT_EQ(date.schoolYear, 0);
    date.SetFromTime(-2208988800);  // 1900
    EXPECT_EQ(Ymd(date), "0000-00-00");
    // 4102444800 is the start of 2100 in UTC. 400 days later is 5 February 2101, which is before
    // September and so still in school year 2100.
    date.SetFromTime(4102444800 + 86400 * 400);  // 2101
    EXPECT_EQ(date.year, 2101);
    EXPECT_EQ(date.schoolYear, 2100);
}

TEST_F(SchoolYearDate, NextDayAndMonthLengths) {
    struct Case {
        const char* date;
        const char* next;
    } cases[] = {
        {"2024-02-28", "2024-02-29"},
        {"2023-02-28", "2023-03-01"},
        {"2023-12-31", "2024-01-01"},
        {"2024-04-30", "2024-05-01"},
    };
    for (const Case& c : cases) {
        vqCalendarDate date = Parsed(c.date);
        const int weekday = date.weekday;
        date.NextDay();
        EXPECT_EQ(Ymd(date), c.next) << c.date;
        // 28 February 2024 is a Wednesday, and its 3 stays after the step to Thursday the 29th.
        // Code that needs the weekday after NextDay has to work it out again.
        EXPECT_EQ(date.weekday, weekday) << "the weekday is not recomputed";
    }
    // A century year is a leap year only if 400 divides it, so 2000 has 29 days in February and
    // 1900 has 28. A month outside 1 to 12 gives 0.
    EXPECT_EQ(vqCalendarDate::DaysInMonthOf(2000, 2), 29);
    EXPECT_EQ(vqCalendarDate::DaysInMonthOf(1900, 2), 28);
    EXPECT_EQ(vqCalendarDate::DaysInMonthOf(2024, 11), 30);
    EXPECT_EQ(vqCalendarDate::DaysInMonthOf(2024, 13), 0);
    EXPECT_EQ(vqCalendarDate::DaysInMonthOf(2024, 0), 0);
}

// Kinds 0, 2, 4, 6 and 8 are whole units: week from Sunday, month, year, semester, school year.
// Kinds 1, 3, 5, 7 and 9 end on the date itself and start six days, a month or a year back, or at
// the start of the previous semester or school year. Steps back are held to the month's end,
// unlike parsed texts: 31 March less a month is 29 February 2024, not 2 March.
TEST_F(SchoolYearDate, PeriodsOfEveryKind) {
    struct Case {
        const char* date;
        int kind;
        const char* from;
        const char* to;
    } cases[] = {
        // 2024-05-10 is a Friday, before 1 September and after the 2024 boundary (9 February).
        {"2024-05-10", 0, "2024-05-05", "2024-05-11"},
        {"2024-05-10", 1, "2024-05-04", "2024-05-10"},
        {"2024-05-10", 2, "2024-05-01", "2024-05-31"},
        {"2024-05-10", 3, "2024-04-10", "2024-05-10"},
        {"2024-05-10", 4, "2024-01-01", "2024-12-31"},
        {"2024-05-10", 5, "2023-05-10", "2024-05-10"},
        {"2024-05-10", 6, "2024-02-10", "2024-08-31"},
        {"2024-05-10", 7, "2023-09-01", "2024-05-10"},
        {"2024-05-10", 8, "2023-09-01", "2024-08-31"},
        {"2024-05-10", 9, "2022-09-01", "2024-05-10"},
        {"2024-05-10", 10, "0000-00-00", "0000-00-00"},
        {"2024-05-10", -1, "0000-00-00", "0000-00-00"},
        // From 1 September on.
        {"2024-10-10", 0, "2024-10-06", "2024-10-12"},
        {"2024-10-10", 3, "2024-09-10", "2024-10-10"},
        {"2024-10-10", 6, "2024-09-01", "2025-01-28"},
        {"2024-10-10", 7, "2024-02-10", "2024-10-10"},
        {"2024-10-10", 8, "2024-09-01", "2025-08-31"},
        {"2024-10-10", 9, "2023-09-01", "2024-10-10"},
        // Either side of the boundary.
        {"2024-02-09", 6, "2023-09-01", "2024-02-09"},
        {"2024-02-09", 7, "2023-01-22", "2024-02-09"},
        {"2024-02-10", 6, "2024-02-10", "2024-08-31"},
        {"2024-02-10", 7, "2023-09-01", "2024-02-10"},
        {"2024-01-05", 6, "2023-09-01", "2024-02-09"},
        // Month and year steps that land past a month's end.
        {"2024-03-31", 3, "2024-02-29", "2024-03-31"},
        {"2024-01-15", 3, "2023-12-15", "2024-01-15"},
        {"2024-02-29", 5, "2023-02-28", "2024-02-29"},
        {"2023-01-01", 0, "2023-01-01", "2023-01-07"},
    };
    for (const Case& c : cases) {
        const vqCalendarDate date = Parsed(c.date);
        // Both outputs start as a real date, which shows that an unknown kind writes the unset
        // date and does not just leave them alone.
        vqCalendarDate from = Parsed("2000-01-01");
        vqCalendarDate to = Parsed("2000-01-01");
        date.GetPeriod(&from, &to, c.kind);
        EXPECT_EQ(Ymd(from), c.from) << c.date << " kind " << c.kind;
        EXPECT_EQ(Ymd(to), c.to) << c.date << " kind " << c.kind;
    }
}

TEST_F(SchoolYearDate, PeriodsNeedADateAndWriteOnlyWhatIsAskedFor) {
    vqCalendarDate from = Parsed("2000-01-01");
    vqCalendarDate to = Parsed("2000-01-01");
    // A date with day 0 is incomplete, so nothing is written even with both outputs given.
    vqCalendarDate{2024, 5, 0}.GetPeriod(&from, &to, 8);
    EXPECT_EQ(Ymd(from), "2000-01-01");
    Parsed("2024-05-10").GetPeriod(nullptr, &to, 2);
    EXPECT_EQ(Ymd(to), "2024-05-31");
    // The semester and the school year need both ends.
    for (int kind : {6, 8}) {
        // Set back for each kind, as the month period above left 2024-05-31 in it.
        to = Parsed("2000-01-01");
        Parsed("2024-05-10").GetPeriod(nullptr, &to, kind);
        EXPECT_EQ(Ymd(to), "2000-01-01") << kind;
    }
}

// Both the school year and the semester have to match: 2024-02-09 is in school year 2023 too, but
// in its semester 0.
TEST_F(SchoolYearDate, SameSemesterAndItsText) {
    vqCalendarDate date = Parsed("2024-03-01");
    const vqCalendarDate sameTerm = Parsed("2024-08-31");
    const vqCalendarDate otherTerm = Parsed("2024-02-09");
    EXPECT_TRUE(date.SameSemester(&sameTerm));
    EXPECT_FALSE(date.SameSemester(&otherTerm));
    EXPECT_FALSE(date.SameSemester(nullptr));
    const vqCalendarDate empty;
    EXPECT_FALSE(date.SameSemester(&empty));

    auto tables = std::make_unique<rapidjson::Document>();
    tables->Parse(R"({"RscStrings":{"scorequery_semester_fmt":"%d-%d %s","scorequery_semester_first":"first",
                     "scorequery_semester_second":"second"}})");
    // Hands the tables over to global state. The format takes the school year, the year after it
    // and the semester's name.
    vqSetTextTables(std::move(tables));
    EXPECT_EQ(date.GetSemesterText(), "2023-2024 second");
    EXPECT_EQ(Parsed("2024-09-01").GetSemesterText(), "2024-2025 first");
    // Takes the global tables out again so that later tests don't read these texts.
    vqSetTextTables(nullptr);
}

TEST(CalendarDateToday, ComesFromTheInjectedClock) {
    // One hour into the pinned day, 28 March 2023. It lies after that year's boundary of 21
    // January, hence semester 1 of school year 2022.
    vqtest::PinnedLocalTime pinned([] { return vqtest::PinnedLocalTime::kTodayStart + 3600; });
    vqCalendarDate today;
    today.SetToday();
    EXPECT_EQ(Ymd(today), "2023-03-28");
    EXPECT_EQ(today.weekday, 2);
    EXPECT_EQ(today.semester, 1);
    EXPECT_EQ(today.schoolYear, 2022);
}
