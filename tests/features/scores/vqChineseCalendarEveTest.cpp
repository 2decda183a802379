#include "features/scores/vqChineseCalendarEve.h"

#include "runtime/vqServiceSlot.h"
#include "ui/widgets/content/vqCalendarDate.h"

#include <gtest/gtest.h>

// The built-in eves of 2007 to 2026 are what the lunar calendar says.
TEST(ChineseCalendarEve, AgreesWithTheBuiltInTable) {
    vqChineseCalendarEve lunar;
    for (int year = 2007; year <= 2026; ++year) {
        int month = 0;
        int day = 0;
        ASSERT_TRUE(lunar.FindSpringEve(year, &month, &day)) << year;
        EXPECT_EQ(month, vqCalendarDate::GetSpringEveMonth(year)) << year;
        EXPECT_EQ(day, vqCalendarDate::GetSpringEveDay(year)) << year;
    }
}

// Past the table the semester turns at the real eve, not at 14 February.
TEST(ChineseCalendarEve, GivesTheYearsPastTheTable) {
    vqChineseCalendarEve lunar;
    vqServiceRegistration<vqSpringEveServices> registered(lunar);
    struct Case {
        int year;
        int month;
        int day;
    } cases[] = {{2027, 2, 5}, {2028, 1, 25}, {2029, 2, 12}, {2030, 2, 2}, {2031, 1, 22}, {2006, 1, 28}};
    for (const Case& c : cases) {
        EXPECT_EQ(vqCalendarDate::GetSpringEveMonth(c.year), c.month) << c.year;
        EXPECT_EQ(vqCalendarDate::GetSpringEveDay(c.year), c.day) << c.year;
    }
    EXPECT_EQ(vqCalendarDate::create(2028, 1, 26, 3).semester, 1);
    EXPECT_EQ(vqCalendarDate::create(2028, 1, 25, 2).semester, 0);
    // This school year's turn: the published eve of 2027, 5 February.
    EXPECT_EQ(vqCalendarDate::create(2027, 2, 5, 5).semester, 0);
    EXPECT_EQ(vqCalendarDate::create(2027, 2, 6, 6).semester, 1);
    int month = 0;
    int day = 0;
    EXPECT_FALSE(lunar.FindSpringEve(0, &month, &day));
}
