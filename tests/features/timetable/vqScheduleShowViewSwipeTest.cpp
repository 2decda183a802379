#include "engine/core/extensions/CCScrollView.h"
#include "features/timetable/grid/vqScheduleShowView.h"
#include "tests/features/timetable/DayStripsProbe.h"
#include "tests/features/timetable/ScheduleScreenFixture.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/vqScrollStrips.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using vqtest::ClassReply;
using vqtest::Lesson;

class GridSwipe : public vqtest::ScheduleScreenFixture {
protected:
    vqtest::DayStripsProbe probe() const {
        vqtest::DayStripsProbe found;
        found.add(grid()->header);
        for (CLCBase* row : grid()->Rows())
            found.add(row);
        return found;
    }
};

// The shipped layout's seven columns fit the screen: a swipe moves nothing and a tap still reaches a cell.
TEST_F(GridSwipe, ColumnsThatFitStayAndTapsStillReachTheCells) {
    openAsHeadTeacher(ClassReply(Lesson(1, 1)));
    const vqtest::DayStripsProbe days = probe();
    ASSERT_EQ(days.strips.size(), grid()->Rows().size() + 1);
    vqtest::SwipeLeft(harness, vqtest::CentreOf(grid()->CellAt(4, 2)));
    harness.steps(5);
    for (float offset : days.offsets())
        EXPECT_FLOAT_EQ(offset, 0);
    tap(grid()->CellAt(2, 2));
    ASSERT_NE(grid()->ShownAddImage(), nullptr);
    EXPECT_TRUE(grid()->ShownAddImage()->isVisible());
}

// Columns wider than their room move together under the finger, glide on after the release and come to
// rest within their ends.
TEST_F(GridSwipe, WideColumnsMoveTogetherAndGlideToRestWithinTheirEnds) {
    openAsHeadTeacher(ClassReply(Lesson(1, 1)));
    const vqtest::DayStripsProbe days = probe();
    days.narrow(500);
    vqtest::SwipeLeft(harness, vqtest::CentreOf(grid()->CellAt(4, 2)), 20);
    const float released = days.offsets().front();
    EXPECT_LT(released, -40);
    ASSERT_TRUE(grid()->DayStrips()->coasting());
    ASSERT_TRUE(harness.stepUntil([&] { return !grid()->DayStrips()->coasting(); }));
    const std::vector<float> rested = days.offsets();
    EXPECT_LT(rested.front(), released);
    EXPECT_GE(rested.front(), days.lowest());
    for (float offset : rested)
        EXPECT_FLOAT_EQ(offset, rested.front());
    // Every cell still lies under its day.
    for (int week = 1; week <= vqScheduleShowView::kDayCount; ++week) {
        const float day = vqtest::WorldX(named(vqtest::kDayHeaderNames[week - 1], grid()->header));
        for (int section : {1, static_cast<int>(grid()->Rows().size())})
            EXPECT_FLOAT_EQ(vqtest::WorldX(grid()->CellAt(week, section)), day) << week << " " << section;
    }
}

// A swipe that starts outside the grid's list, or goes mostly up, leaves the columns where they are.
TEST_F(GridSwipe, OnlySidewaysSwipesInsideTheListMoveTheColumns) {
    openAsHeadTeacher(ClassReply(Lesson(1, 1)));
    const vqtest::DayStripsProbe days = probe();
    days.narrow(500);
    cocos2d::CCNode* title = named("Panel_top");
    ASSERT_NE(title, nullptr);
    vqtest::SwipeLeft(harness, vqtest::CentreOf(title));
    const cocos2d::CCPoint cell = vqtest::CentreOf(grid()->CellAt(4, 2));
    harness.touchBegin(cell);
    harness.touchMove(cocos2d::CCPoint(cell.x - 10, cell.y + 60));
    harness.touchEnd(cocos2d::CCPoint(cell.x - 10, cell.y + 60));
    harness.steps(5);
    for (float offset : days.offsets())
        EXPECT_FLOAT_EQ(offset, 0);
}

}  // namespace
