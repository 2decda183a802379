#include "features/rewards/signin/vqSignDate.h"

#include "testing/ScopedTimeZone.h"

#include <gtest/gtest.h>

namespace {

TEST(SignDate, ComparesMonthsAndDays) {
    vqtest::ScopedTimeZone zone("CST-8");
    struct Case {
        const char* name;
        vqSignDate a, b;
        int month;  // the sign of CompareMonth
        int days;   // the sign of Compare
    } cases[] = {
        {"days of one month", {2024, 3, 31}, {2024, 3, 1}, 0, 1},
        {"an earlier month", {2024, 2, 10}, {2024, 3, 1}, -1, -1},
        {"equal dates", {2024, 5, 5}, {2024, 5, 5}, 0, 0},
        {"a reply's zero date against today, more than 68 years apart", {1900, 1, 1}, {2027, 1, 3}, -1, -1},
        {"far ahead", {2100, 1, 1}, {2024, 1, 1}, 1, 1},
    };
    const auto sign = [](int value) { return (value > 0) - (value < 0); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sign(vqSignDate::CompareMonth(c.a, c.b)), c.month);
        EXPECT_EQ(sign(vqSignDate::Compare(c.a, c.b)), c.days);
    }
    EXPECT_EQ(vqSignDate::Compare({2024, 1, 1}, {2023, 12, 31}), 86400);
    // Equal dates compare without a conversion: even a date no calendar holds is equal to itself.
    EXPECT_EQ(vqSignDate::Compare({0, 99, 99}, {0, 99, 99}), 0);
}

// Steps land on the neighbouring calendar day or week, across month and year ends, leap days and days of 23
// or 25 hours (also where the clock jumps at midnight).
TEST(SignDate, StepsToTheNeighbouringDay) {
    struct Case {
        const char* zone;
        vqSignDate from;
        void (vqSignDate::*step)();
        vqSignDate to;
    } cases[] = {
        {"CST-8", {2024, 2, 28}, &vqSignDate::NextDay, {2024, 2, 29}},
        {"CST-8", {2023, 12, 31}, &vqSignDate::NextDay, {2024, 1, 1}},
        {"CST-8", {2024, 3, 1}, &vqSignDate::PrevDay, {2024, 2, 29}},
        {"CST-8", {2024, 3, 3}, &vqSignDate::PrevWeek, {2024, 2, 25}},
        {"CST-8", {2024, 12, 28}, &vqSignDate::NextWeek, {2025, 1, 4}},
        {"CET-1CEST,M3.5.0,M10.5.0/3", {2024, 3, 31}, &vqSignDate::NextDay, {2024, 4, 1}},
        {"CET-1CEST,M3.5.0,M10.5.0/3", {2024, 4, 1}, &vqSignDate::PrevDay, {2024, 3, 31}},
        {"CET-1CEST,M3.5.0,M10.5.0/3", {2024, 10, 27}, &vqSignDate::NextDay, {2024, 10, 28}},
        {"CET-1CEST,M3.5.0,M10.5.0/3", {2024, 10, 28}, &vqSignDate::PrevDay, {2024, 10, 27}},
        {"CET-1CEST,M3.5.0,M10.5.0/3", {2024, 3, 28}, &vqSignDate::NextWeek, {2024, 4, 4}},
        {"BRT3BRST,M10.3.0/0,M2.3.0/0", {2018, 10, 20}, &vqSignDate::NextDay, {2018, 10, 21}},
        {"BRT3BRST,M10.3.0/0,M2.3.0/0", {2018, 10, 22}, &vqSignDate::PrevDay, {2018, 10, 21}},
        {"BRT3BRST,M10.3.0/0,M2.3.0/0", {2019, 2, 16}, &vqSignDate::NextDay, {2019, 2, 17}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.from.year) + "-" + std::to_string(c.from.month) +
                     "-" + std::to_string(c.from.day));
        vqtest::ScopedTimeZone zone(c.zone);
        vqSignDate date = c.from;
        (date.*c.step)();
        EXPECT_EQ(date, c.to);
    }
    // Without a result nothing is written (and nothing breaks).
    vqNextDayStart(0, nullptr);
    vqNextWeekStart(0, nullptr);
}

}  // namespace
