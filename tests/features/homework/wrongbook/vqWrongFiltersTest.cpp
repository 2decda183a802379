/*
 * Checks how saved wrong-question filters are loaded, turned into request values and written back.
 * Each test fills a vqWrongFilters, through Load or by setting its fields, and then reads the
 * fields, MaxRate, MasterState or DateRange. The save test closes the loop by loading what Save
 * wrote into a second object.
 */
#include "features/homework/wrongbook/vqWrongFilters.h"

#include "base/vqJson.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(WrongFilters, SavedValuesAreReadAsTheRequestsMakeOfThem) {
    struct Case {
        const char* settings;
        int date, subject, mastery, correct;
        int maxRate, masterState;
    };
    // The first row shows the defaults. A string, a fraction or a number out of range falls back
    // to them, except that DateFilter 9 gives 4. Subjects are accepted up to 999999. A
    // correctFilter of 0, 2 or 5 gives a MaxRate of 0, 40 or 100, and a wrongFilter of 0, 1 or 2
    // gives master state 1, 2 or 0.
    const Case cases[] = {
        {"{}", 0, 0, 0, 2, 40, 1},
        {R"({"WrongTopicFilters":[]})", 0, 0, 0, 2, 40, 1},
        {R"({"WrongTopicFilters":{"DateFilter":3,"SubjectFilter":5,"WrongFilter":1,"CorrectFilter":0}})", 3,
         5, 1, 0, 0, 2},
        {R"({"WrongTopicFilters":{"DateFilter":9,"WrongFilter":5,"CorrectFilter":9}})", 4, 0, 0, 2, 40, 1},
        {R"({"WrongTopicFilters":{"DateFilter":"2","WrongFilter":2.5,"CorrectFilter":-1}})", 0, 0, 0, 2, 40,
         1},
        {R"({"WrongTopicFilters":{"WrongFilter":2,"CorrectFilter":5}})", 0, 0, 2, 5, 100, 0},
        {R"({"WrongTopicFilters":{"WrongFilter":3,"CorrectFilter":6}})", 0, 0, 0, 2, 40, 1},
        {R"({"WrongTopicFilters":{"SubjectFilter":999999}})", 0, 999999, 0, 2, 40, 1},
        {R"({"WrongTopicFilters":{"SubjectFilter":1000000}})", 0, 0, 0, 2, 40, 1},
    };
    for (const Case& c : cases) {
        vqJson settings;
        ASSERT_TRUE(settings.parse(c.settings));
        vqWrongFilters filters;
        filters.Load(&settings);
        EXPECT_EQ(filters.dateFilter, c.date) << c.settings;
        EXPECT_EQ(filters.subjectFilter, c.subject) << c.settings;
        EXPECT_EQ(filters.wrongFilter, c.mastery) << c.settings;
        EXPECT_EQ(filters.correctFilter, c.correct) << c.settings;
        EXPECT_EQ(filters.MaxRate(), c.maxRate) << c.settings;
        EXPECT_EQ(filters.MasterState(), c.masterState) << c.settings;
    }
}

TEST(WrongFilters, AllDatesSpanTheWholeCalendarAndOthersEndAroundToday) {
    vqWrongFilters filters;
    int64_t begin = 0;
    int64_t end = 0;
    filters.dateFilter = vqWrongFilters::kAllDates;
    filters.DateRange(&begin, &end);
    EXPECT_EQ(begin, 19700101);
    EXPECT_EQ(end, 29700101);
    // The dates are yyyymmdd integers, so plain comparison orders them.
    for (int index = 0; index < vqWrongFilters::kAllDates; ++index) {
        filters.dateFilter = index;
        filters.DateRange(&begin, &end);
        EXPECT_LT(begin, end) << index;
        EXPECT_GT(begin, 20000101) << index;
        EXPECT_LT(end, 29700101) << index;
    }
}

TEST(WrongFilters, SaveReplacesTheObjectWithTheFourValues) {
    vqJson settings;
    // The filter member is a string here, so Load keeps the defaults and Save must put an object
    // in its place while leaving the other member alone.
    ASSERT_TRUE(settings.parse(R"({"WrongTopicFilters":"broken","other":1})"));
    vqWrongFilters filters;
    filters.Load(&settings);
    filters.dateFilter = 1;
    filters.correctFilter = 3;
    filters.Save(&settings);
    vqWrongFilters again;
    again.Load(&settings);
    EXPECT_EQ(again.dateFilter, 1);
    EXPECT_EQ(again.correctFilter, 3);
    EXPECT_EQ(again.wrongFilter, 0);
    EXPECT_EQ(settings.getInt("other", 0), 1);
}

}  // namespace
