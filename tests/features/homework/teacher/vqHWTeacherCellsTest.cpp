/*
 * Checks four static helpers of vqHWTeacherCells against tables of inputs and expected results.
 * Each test walks its table in one loop and uses EXPECT, so a wrong case prints its input and the
 * rest still run. Deadline texts depend on the global text tables and the time zone, which are
 * therefore set for that test's scope only.
 */
#include "features/homework/teacher/vqHWTeacherCells.h"

#include "base/vqJson.h"
#include "testing/ScopedTimeZone.h"
#include "base/vqTextTableCodec.h"
#include "runtime/vqTextTables.h"

#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>

namespace {

// Text tables made from JSON text for one test.
class Tables {
public:
    explicit Tables(const char* json) {
        std::string bytes(json);
        // The parser gets the scrambled form, so a test can write its texts as readable JSON.
        vqScrambleTextTable(&bytes);
        vqSetTextTables(vqParseTextTables(bytes));
    }
    // Takes the global tables away again, so no later test reads this one's texts.
    ~Tables() { vqSetTextTables(nullptr); }
};

// Seconds (UTC, the test runs in UTC) of a date and time.
int64_t At(int year, int month, int day, int hour, int minute) {
    // Zeroed fields leave the seconds at 0. Years count from 1900 and months from 0, so June 2026
    // is 126 and 5.
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    return static_cast<int64_t>(timegm(&tm));
}

std::unique_ptr<vqJson> Parse(const char* text) {
    auto json = std::make_unique<vqJson>();
    EXPECT_TRUE(json->parse(text));
    return json;
}

}  // namespace

TEST(TeacherHomeworkCells, DeadlineTextsByDay) {
    vqtest::ScopedTimeZone utc("UTC");
    Tables texts(
        R"({"RscStrings":{"vqdate_yesterday":"Yesterday","vqdate_today":"Today","vqdate_tomorrow":"Tomorrow",)"
        R"("hw_txt_deadline1":" due","vqdate_year":"/","vqdate_month":"","vqdate_day":" ",)"
        R"("hw_txt_deadline":"MM%s/dd%shh:mm"}})");
    const int64_t now = At(2026, 6, 15, 12, 0);
    struct Case {
        const char* name;
        int64_t deadline;
        const char* text;
    };
    // Near days go by the calendar, not by 24 hours: yesterday 08:05 lies almost 28 hours before
    // now and still reads "Yesterday".
    const Case cases[] = {
        {"yesterday", At(2026, 6, 14, 8, 5), "Yesterday 08:05 due"},
        {"today", At(2026, 6, 15, 23, 59), "Today 23:59 due"},
        {"tomorrow", At(2026, 6, 16, 7, 30), "Tomorrow 07:30 due"},
        {"later this year", At(2026, 9, 3, 18, 0), "09/03 18:00"},
        {"another year", At(2027, 1, 2, 9, 0), "2027/01/02 09:00"},
        {"new year's eve of last year", At(2025, 12, 31, 9, 0), "2025/12/31 09:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vqHWTeacherCells::DeadlineText(c.deadline, now), c.text) << c.name;
}

TEST(TeacherHomeworkCells, PercentStaysBetweenNoneAndAll) {
    struct Case {
        int count, size, percent;
    };
    // Fractions are cut: 13 of 40 is 32.5 and gives 32. With a size of zero or less, a positive
    // count gives 100 and none gives 0. The largest int would overflow if multiplied by 100 as an
    // int.
    const Case cases[] = {
        {0, 40, 0},   {10, 40, 25}, {13, 40, 32}, {40, 40, 100}, {45, 40, 100},
        {-3, 40, 0},  {0, 0, 0},    {3, 0, 100},  {3, -2, 100},  {2147483647, 3, 100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vqHWTeacherCells::Percent(c.count, c.size), c.percent) << c.count << " of " << c.size;
}

TEST(TeacherHomeworkCells, SubmittedBlockForAnsweredKindsAndOnlineFlippedClasses) {
    struct Case {
        int type, behaviour;
        bool block;
    };
    // Kind 6 depends on bit 8 of the behaviour, which 0x17 lacks; kind 2 gets no block even with
    // that bit.
    const Case cases[] = {{1, 0, false}, {2, 8, false}, {3, 0, true}, {4, 0, true},
                          {5, 0, true},  {6, 0, false}, {6, 8, true}, {6, 0x17, false}};
    for (const Case& c : cases) {
        auto homework = Parse(("{\"hw_type\":" + std::to_string(c.type) + ",\"tag_behf\":" +
                               std::to_string(c.behaviour) + "}")
                                  .c_str());
        EXPECT_EQ(vqHWTeacherCells::HasSubmittedBlock(homework.get()), c.block) << c.type << "/" << c.behaviour;
    }
}

TEST(TeacherHomeworkCells, ChartTakesAtMostTheFirstTenRates) {
    struct Case {
        const char* json;
        size_t points;
    };
    // Unusable entries in the array still take a point, but a value that is no array gives none.
    const Case cases[] = {
        {R"({"rate":[1,2,3,4,5,6,7,8,9,10,11,12]})", 10},
        {R"({"rate":[60.5,"x",null]})", 3},
        {R"({"rate":"60"})", 0},
        {R"({})", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vqHWTeacherCells::ChartRates(Parse(c.json).get()).size(), c.points) << c.json;
}
