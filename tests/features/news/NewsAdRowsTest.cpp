/*
 * Checks the plan that decides after how many stored articles an advert is placed. A plan has a
 * start and an interval, taken from defaults or from a column's feed zone, and moves on as adverts
 * are placed.
 */
#include "features/news/vqNewsAdRows.h"
#include "testing/RecordingAds.h"
#include "testing/ScopedService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The stored-article counts from 0 to 20 after which an advert is due.
std::vector<int> DueCounts(const vqNewsAdRows& plan) {
    std::vector<int> due;
    for (int stored = 0; stored <= 20; ++stored)
        if (plan.IsDue(stored))
            due.push_back(stored);
    return due;
}

TEST(NewsAdRows, AdvertsAreDueAtTheStartThenEveryInterval) {
    // The defaults start at 3 and repeat every 6, giving 3, 9 and 15; the next, 21, lies past the
    // 20 tried here. An interval of 0 must not repeat.
    struct Case {
        const char* name;
        vqNewsAdRows plan;
        std::vector<int> due;
    } cases[] = {
        {"defaults", vqNewsAdRows(), {3, 9, 15}},
        {"from the first article", vqNewsAdRows(0, 4), {0, 4, 8, 12, 16, 20}},
        {"no interval: only the start", vqNewsAdRows(5, 0), {5}},
        {"a start beyond the list", vqNewsAdRows(30, 6), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DueCounts(c.plan), c.due);
    }
}

// A column's feed zone names its start counted from 1; a start of 0, the recommend view and a column
// without a zone keep the defaults.
TEST(NewsAdRows, AColumnsFeedZoneReplacesTheDefaults) {
    vqtest::RecordingAds ads;
    vqtest::ScopedService<vqAdServices> registered{ads};
    // Zone {2, 3} becomes start 1, as 2 counted from 1 is 1 counted from 0. In {0, 3} the zero
    // start discards the interval too, so the plan is 3 and 6.
    ads.feedZones[31] = {2, 3};
    ads.feedZones[32] = {0, 3};
    struct Case {
        int column;
        bool columnView;
        int start, interval;
    } cases[] = {
        {31, true, 1, 3},
        {32, true, 3, 6},
        {33, true, 3, 6},
        {31, false, 3, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.column) + (c.columnView ? " column" : " recommend"));
        const vqNewsAdRows plan = vqNewsAdRows::ForView(1104, c.column, c.columnView);
        EXPECT_EQ(plan.Start(), c.start);
        EXPECT_EQ(plan.Interval(), c.interval);
        EXPECT_EQ(plan.NextPosition(), c.start);
    }
}

TEST(NewsAdRows, WithoutTheAdSystemNothingIsPlaced) {
    vqNewsAdRows plan;
    EXPECT_FALSE(plan.PlaceNext(nullptr, 431, nullptr));
    EXPECT_EQ(plan.Placed(), 0);
    // Both begin at 7 so that the zeros below prove the failed call wrote to them.
    int start = 7, interval = 7;
    EXPECT_FALSE(vqAdServices().GetSlotInterval(1104, 31, 0, 0, &start, &interval));
    EXPECT_EQ(start, 0);
    EXPECT_EQ(interval, 0);
}

}  // namespace
