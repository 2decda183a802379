/*
 * Checks the editor's two date rules, the default deadline and the wording of a date, under a
 * clock that the tests set by hand. Each test writes g_now and then calls vqHWEditorDates, which
 * sees that time through the pinned local clock. Times are built as offsets in seconds from a
 * fixed Monday or from the pinned today, so the expected values can be checked by hand.
 */
#include "features/homework/editor/vqHWEditorDates.h"

#include "testing/PinnedLocalTime.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqDateObject.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cstdint>
#include <memory>
#include <string>

namespace {

using vqtest::PinnedLocalTime;

// Must be set before the date code runs, since it starts at 0 and keeps the last case's value.
int64_t g_now = 0;
int64_t Now() {
    return g_now;
}

constexpr int64_t kHour = 3600;
constexpr int64_t kDay = 24 * kHour;
// 2023-03-27 00:00 in the servers' zone, a Monday.
constexpr int64_t kMonday = PinnedLocalTime::kTodayStart - kDay;

class EditorDates : public ::testing::Test {
protected:
    PinnedLocalTime pinned{&Now};
};

// Before 20:00 the deadline is 08:00 the next day, from 20:00 on it is a day later, and weekends
// are passed over. Friday 09:00 therefore gives day 7, the next Monday, and Sunday 20:30 gives day
// 8, Tuesday. Thursday 21:00 is the exception: a day later would be Saturday, and the deadline
// stays on Friday, day 4.
TEST_F(EditorDates, DefaultDeadlineIsTheNextSchoolMorningWithTimeToWork) {
    struct Case {
        const char* when;
        int64_t now;
        int64_t deadline;
    } cases[] = {
        {"Monday 19:59", kMonday + 19 * kHour + 59 * 60, kMonday + kDay + 8 * kHour},
        {"Monday 20:00", kMonday + 20 * kHour, kMonday + 2 * kDay + 8 * kHour},
        {"Wednesday 23:00", kMonday + 2 * kDay + 23 * kHour, kMonday + 4 * kDay + 8 * kHour},
        {"Thursday 21:00", kMonday + 3 * kDay + 21 * kHour, kMonday + 4 * kDay + 8 * kHour},
        {"Friday 09:00", kMonday + 4 * kDay + 9 * kHour, kMonday + 7 * kDay + 8 * kHour},
        {"Saturday 22:00", kMonday + 5 * kDay + 22 * kHour, kMonday + 7 * kDay + 8 * kHour},
        {"Sunday 20:30", kMonday + 6 * kDay + 20 * kHour + 30 * 60, kMonday + 8 * kDay + 8 * kHour},
    };
    for (const Case& c : cases) {
        g_now = c.now;
        vqDateObject date;
        vqHWEditorDates::SetDefaultDeadline(&date);
        EXPECT_EQ(date.getTime(), c.deadline) << c.when;
    }
}

TEST_F(EditorDates, DateTextNamesNearDaysAndSpellsOutFartherOnes) {
    auto tables = std::make_unique<rapidjson::Document>();
    tables->Parse(
        R"({"RscStrings":{"vqdate_tomorrow":"Tomorrow","vqdate_today":"Today","vqdate_yesterday":"Yesterday",)"
        R"("vqdate_weekday":"","vqdate_weekday_3":"Wed","vqdate_weekday_4":"Thu","vqdate_weekday_1":"Mon"}})");
    // Ownership of the tables moves away here, so the local pointer is empty afterwards. The
    // weekday entries cover the days that the cases land on: Wednesday, Thursday and Monday.
    vqSetTextTables(std::move(tables));
    g_now = PinnedLocalTime::kTodayStart + 10 * kHour;  // Tuesday 2023-03-28
    struct Case {
        int64_t time;
        const char* text;
    } cases[] = {
        {PinnedLocalTime::kTodayStart + kDay + 8 * kHour, "Tomorrow Wed 08:00"},
        {PinnedLocalTime::kTodayStart + 2 * kDay + 14 * kHour + 5 * 60, "2023/03/30 Thu 14:05"},
        {PinnedLocalTime::kTodayStart - kDay + 7 * kHour, "Yesterday Mon 07:00"},
    };
    for (const Case& c : cases) {
        vqDateObject date;
        date.setTime(c.time);
        EXPECT_EQ(vqHWEditorDates::DateText(date), c.text);
    }
    // The tables are global, so they are dropped again to keep these words out of later tests.
    vqSetTextTables(nullptr);
}

}  // namespace
