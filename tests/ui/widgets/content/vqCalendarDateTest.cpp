/*
 * Checks the calendar date type with named period kinds, in zones with and without summer time,
 * and with a replaceable source for the Spring Festival eve. The eve ends the first semester, so
 * it decides the semester, the school year's halves and the periods built on them. Years in a
 * built-in table use its eve, other years ask the registered service, and 14 February stands in
 * when no usable answer comes. The tests build dates from numbers or texts and compare them as
 * text or as plain year, month and day.
 */
#include "ui/widgets/content/vqCalendarDate.h"

#include "base/vqDateTime.h"
#include "runtime/vqTextTables.h"
#include "testing/ScopedTimeZone.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <ctime>
#include <memory>
#include <string>

// A day becomes its local midnight; a missing part gives 0.
TEST(CalendarDate, ToTimeIsLocalMidnightOrZero) {
    // No zone is set here. ToTime and localtime_r both use the zone the process runs in, so the
    // day has to come back whichever that is.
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

namespace {

struct Ymd {
    int year;
    int month;
    int day;
};

// Compares the three date parts only. Weekday, semester and school year are left out, so tests
// that care about them use Show or read the fields.
bool operator==(const vqCalendarDate& date, const Ymd& ymd) {
    return date.year == ymd.year && date.month == ymd.month && date.day == ymd.day;
}

// Puts the derived fields into the text as well, such as "2021-03-02 wd2 s1 y2020", so that one
// comparison covers them all.
std::string Show(const vqCalendarDate& date) {
    return date.ToString() + " wd" + std::to_string(date.weekday) + " s" + std::to_string(date.semester) + " y" +
           std::to_string(date.schoolYear);
}

// create takes the weekday from its caller, so it is worked out here from the same three numbers.
vqCalendarDate Day(int year, int month, int day) {
    return vqCalendarDate::create(year, month, day, vq_weekday_of(year, month, day));
}

// Gives the same eve for whatever year is asked and reports success even for a day that doesn't
// exist. Judging the answer is thus left to the calendar code.
struct FixedEve : vqSpringEveServices {
    bool FindSpringEve(int, int* month, int* day) override {
        *month = eveMonth;
        *day = eveDay;
        return true;
    }
    int eveMonth = 2;
    int eveDay = 5;
};

}  // namespace

// Texts, times and the week day and semester they carry, in the servers' zone.
TEST(CalendarDate, ConvertsTimesAndTexts) {
    vqtest::ScopedTimeZone zone("Asia/Shanghai");
    // February 2021 has 28 days, so its 30th rolls over to 2 March, a Tuesday in semester 1 of
    // school year 2020.
    struct Case {
        const char* text;
        const char* shown;
    } cases[] = {
        {"2021-02-30", "2021-03-02 wd2 s1 y2020"},
        {"2024-02-29", "2024-02-29 wd4 s1 y2023"},
        {"2023-12-31", "2023-12-31 wd0 s0 y2023"},
        {"2010-02-13", "2010-02-13 wd6 s0 y2009"},
        {"no digits", "0000-00-00 wd0 s0 y0"},
        {"", "0000-00-00 wd0 s0 y0"},
    };
    for (const Case& c : cases) {
        vqCalendarDate date;
        date.FromString(c.text);
        EXPECT_EQ(Show(date), c.shown) << c.text;
    }
    vqCalendarDate set = Day(2024, 5, 1);
    // Starting from a filled date shows that time 0 clears the derived fields too. The next check
    // is the way back: an unset date gives time 0.
    set.SetTime(0);
    EXPECT_EQ(Show(set), "0000-00-00 wd0 s0 y0");
    EXPECT_EQ(vqCalendarDate{}.ToTime(), 0);
    vqCalendarDate back;
    // A round trip through seconds must give the same day and build the weekday and semester anew.
    back.SetTime(Day(2024, 1, 15).ToTime());
    EXPECT_EQ(Show(back), "2024-01-15 wd1 s0 y2023");
}

// A winter day read in a zone with summer time stays that day, whenever it is converted.
TEST(CalendarDate, WinterDayInASummerTimeZoneKeepsItsDate) {
    // Berlin is one hour ahead of UTC in winter and two in summer. A January midnight worked out
    // with summer time would fall on 23:00 of the 14th.
    vqtest::ScopedTimeZone zone("Europe/Berlin");
    vqCalendarDate date;
    date.FromString("2024-01-15");
    EXPECT_EQ(date.ToString(), "2024-01-15");
    vqCalendarDate week;
    vqCalendarDate weekEnd;
    // The week holding the spring change starts on its Sunday.
    Day(2024, 3, 31).GetPeriod(&week, &weekEnd, vqCalendarDate::kWeek);
    EXPECT_EQ(week.ToString(), "2024-03-31");
    EXPECT_EQ(weekEnd.ToString(), "2024-04-06");
    // From midnight on 31 March to midnight on 2 April only 47 hours pass, as the clocks go
    // forward in between. Going back 48 hours in seconds would end on 30 March, so the week's
    // start has to be found by calendar days.
    Day(2024, 4, 2).GetPeriod(&week, &weekEnd, vqCalendarDate::kWeek);
    EXPECT_EQ(week.ToString(), "2024-03-31");
}

TEST(CalendarDate, NextDayAndMonthLengths) {
    struct Case {
        Ymd from;
        Ymd next;
    } cases[] = {
        {{2023, 12, 31}, {2024, 1, 1}},
        {{2023, 2, 28}, {2023, 3, 1}},
        {{2024, 2, 28}, {2024, 2, 29}},
        {{2024, 4, 30}, {2024, 5, 1}},
    };
    for (const Case& c : cases) {
        vqCalendarDate date{c.from.year, c.from.month, c.from.day};
        date.NextDay();
        EXPECT_TRUE(date == c.next) << date.ToString();
    }
    // Months 0 and 13 have no length and give 0. 1900 and 2000 show the century rule, by which
    // only multiples of 400 are leap years.
    struct Days {
        int year;
        int month;
        int days;
    } months[] = {{2024, 2, 29}, {2023, 2, 28}, {1900, 2, 28}, {2000, 2, 29}, {2023, 4, 30}, {2023, 13, 0},
                  {2023, 0, 0}};
    for (const Days& m : months)
        EXPECT_EQ(vqCalendarDate::DaysInMonthOf(m.year, m.month), m.days) << m.year << "-" << m.month;
    EXPECT_TRUE((vqCalendarDate{2000, 1, 1}).IsLeapYear());
    EXPECT_FALSE((vqCalendarDate{2100, 1, 1}).IsLeapYear());
}

// The semester turns the day after the Spring Festival eve and again on 1 September.
TEST(CalendarDate, SemesterFollowsTheEve) {
    // The eve of 2010 is 13 February and still counts as semester 0. 2030 is not in the table and
    // no service is registered by this test, so 14 February is its last day of semester 0.
    struct Case {
        Ymd date;
        int schoolYear;
        int semester;
    } cases[] = {
        {{2010, 2, 1}, 2009, 0},  {{2010, 2, 13}, 2009, 0}, {{2010, 2, 14}, 2009, 1},
        {{2010, 8, 31}, 2009, 1}, {{2010, 9, 1}, 2010, 0},  {{2010, 12, 31}, 2010, 0},
        {{2030, 2, 14}, 2029, 0}, {{2030, 2, 15}, 2029, 1},
    };
    for (const Case& c : cases) {
        const vqCalendarDate date = Day(c.date.year, c.date.month, c.date.day);
        EXPECT_EQ(date.schoolYear, c.schoolYear) << date.ToString();
        EXPECT_EQ(date.semester, c.semester) << date.ToString();
    }
    // November 2009 and 1 February 2010 share semester 0 of school year 2009. March 2010 has the
    // same school year but is in semester 1.
    vqCalendarDate first = Day(2010, 2, 1);
    vqCalendarDate sameTerm = Day(2009, 11, 2);
    vqCalendarDate nextTerm = Day(2010, 3, 1);
    vqCalendarDate unset;
    EXPECT_TRUE(first.IsSameSemester(&sameTerm));
    EXPECT_FALSE(first.IsSameSemester(&nextTerm));
    EXPECT_FALSE(first.IsSameSemester(&unset));
    EXPECT_FALSE(first.IsSameSemester(nullptr));
}

// A year the table does not hold asks the lunar calendar, and the table's years never do.
TEST(CalendarDate, YearsOutsideTheTableAskForTheirEve) {
    // Declared before the registration that refers to it, and so destroyed after it.
    FixedEve eve;
    vqServiceRegistration<vqSpringEveServices> registered(eve);
    EXPECT_EQ(vqCalendarDate::GetSpringEveDay(2027), 5);
    // The service names 5 February, so semester 1 of 2027 begins on the 6th.
    EXPECT_EQ(Day(2027, 2, 6).semester, 1);
    EXPECT_EQ(Day(2027, 2, 5).semester, 0);
    // The service would say 5 February here as well. Getting the 9th shows that the table comes
    // first.
    EXPECT_EQ(vqCalendarDate::GetSpringEveMonth(2024), 2);
    EXPECT_EQ(vqCalendarDate::GetSpringEveDay(2024), 9);
    EXPECT_EQ(vqCalendarDate::GetSpringEveDay(2009), 25);
    // Any real day is taken, the first of a month too; an answer that names no day gives 14 February.
    struct Answer {
        int month;
        int day;
        int takenMonth;
        int takenDay;
    } answers[] = {{2, 1, 2, 1}, {1, 31, 1, 31}, {2, 30, 2, 14}, {13, 1, 2, 14}, {0, 5, 2, 14}, {2, 0, 2, 14}};
    // The same year is asked again with a new answer each time, so an eve kept from an earlier
    // call would fail here.
    for (const Answer& a : answers) {
        eve.eveMonth = a.month;
        eve.eveDay = a.day;
        EXPECT_EQ(vqCalendarDate::GetSpringEveMonth(2031), a.takenMonth) << a.month << "-" << a.day;
        EXPECT_EQ(vqCalendarDate::GetSpringEveDay(2031), a.takenDay) << a.month << "-" << a.day;
    }
}

TEST(CalendarDate, SemesterTextFillsTheFormat) {
    auto tables = std::make_unique<rapidjson::Document>();
    tables->Parse(R"({"RscStrings": {"scorequery_semester_fmt": "%d-%d %s", "scorequery_semester_first": "first",
                      "scorequery_semester_second": "second"}})");
    vqSetTextTables(std::move(tables));
    // March 2024 is in the school year that began in 2023, so the text starts with 2023 and not
    // with the date's own year.
    EXPECT_EQ(Day(2024, 3, 20).GetSemesterText(), "2023-2024 second");
    EXPECT_EQ(Day(2024, 10, 1).GetSemesterText(), "2024-2025 first");
    vqSetTextTables(nullptr);
}

// The eve of 2009 is 25 January, so semester 1 of school year 2008 starts on the 26th. Both
// 2009-10-10 and 2010-02-10 lie in the semester after it, and their period since the previous
// semester starts on that same day.
TEST(CalendarDate, PeriodsOfEachKind) {
    vqtest::ScopedTimeZone zone("Asia/Shanghai");
    struct Case {
        Ymd date;
        int kind;
        const char* start;
        const char* end;
    } cases[] = {
        {{2024, 3, 3}, vqCalendarDate::kWeek, "2024-03-03", "2024-03-09"},
        {{2024, 3, 6}, vqCalendarDate::kWeek, "2024-03-03", "2024-03-09"},
        {{2024, 3, 3}, vqCalendarDate::kLastSevenDays, "2024-02-26", "2024-03-03"},
        {{2024, 2, 10}, vqCalendarDate::kMonth, "2024-02-01", "2024-02-29"},
        {{2023, 3, 31}, vqCalendarDate::kSinceMonthAgo, "2023-02-28", "2023-03-31"},
        {{2023, 1, 15}, vqCalendarDate::kSinceMonthAgo, "2022-12-15", "2023-01-15"},
        {{2023, 6, 15}, vqCalendarDate::kCalendarYear, "2023-01-01", "2023-12-31"},
        {{2024, 2, 29}, vqCalendarDate::kSinceYearAgo, "2023-02-28", "2024-02-29"},
        {{2024, 3, 20}, vqCalendarDate::kSemester, "2024-02-10", "2024-08-31"},
        {{2024, 1, 20}, vqCalendarDate::kSemester, "2023-09-01", "2024-02-09"},
        {{2023, 10, 1}, vqCalendarDate::kSemester, "2023-09-01", "2024-02-09"},
        {{2010, 2, 20}, vqCalendarDate::kSincePreviousSemester, "2009-09-01", "2010-02-20"},
        {{2010, 2, 10}, vqCalendarDate::kSincePreviousSemester, "2009-01-26", "2010-02-10"},
        {{2009, 10, 10}, vqCalendarDate::kSincePreviousSemester, "2009-01-26", "2009-10-10"},
        {{2024, 3, 20}, vqCalendarDate::kSchoolYear, "2023-09-01", "2024-08-31"},
        {{2024, 10, 1}, vqCalendarDate::kSchoolYear, "2024-09-01", "2025-08-31"},
        {{2024, 3, 20}, vqCalendarDate::kSincePreviousSchoolYear, "2022-09-01", "2024-03-20"},
        {{2024, 3, 20}, 10, "0000-00-00", "0000-00-00"},
    };
    for (const Case& c : cases) {
        // A date no row expects, so an output that was not written shows up. Kind 10 must
        // overwrite it with the unset date.
        vqCalendarDate start = Day(1999, 1, 1);
        vqCalendarDate end = Day(1999, 1, 1);
        Day(c.date.year, c.date.month, c.date.day).GetPeriod(&start, &end, c.kind);
        EXPECT_EQ(start.ToString(), c.start) << "kind " << c.kind << " on " << c.date.year << "-" << c.date.month;
        EXPECT_EQ(end.ToString(), c.end) << "kind " << c.kind << " on " << c.date.year << "-" << c.date.month;
    }
    // The kinds that need both ends leave a lone output as it was; an unset date fills nothing.
    for (int kind : {vqCalendarDate::kSemester, vqCalendarDate::kSchoolYear}) {
        vqCalendarDate start = Day(1999, 1, 1);
        Day(2024, 3, 20).GetPeriod(&start, nullptr, kind);
        EXPECT_EQ(start.ToString(), "1999-01-01") << kind;
    }
    vqCalendarDate start = Day(1999, 1, 1);
    // The month period can do with one output, so here it is the unset date alone that keeps start
    // unchanged.
    vqCalendarDate{}.GetPeriod(&start, nullptr, vqCalendarDate::kMonth);
    EXPECT_EQ(start.ToString(), "1999-01-01");
}
