/*
 * Drives a month calendar in a UI test scene through ShowMonth and simulated taps, and checks its
 * layout, selection, limits and events. The fixture pins today to 15 January 2024, replaces the
 * steady clock the buttons read and records events as text lines. Event 2101 reports a shown
 * month, 2100 a picked day and 2102 a touch outside. After each action the tests read the shown
 * year, month and selected day back from the calendar.
 */
#include "ui/widgets/content/vqCalendarNode.h"

#include "base/vqClock.h"
#include "engine/core/CCLabelTTF.h"
#include "testing/FakeScreenApp.h"
#include "testing/ScopedTimeZone.h"
#include "tests/ui/UiTestScene.h"
#include "ui/common/vqUiClock.h"
#include "ui/widgets/controls/CLCButton.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

// 2024-01-15 12:00 UTC.
int64_t PinnedNow() { return 1705320000; }
// The buttons' steady clock, moved on a second by each tap (past their guard against a second click).
int64_t g_steadyMs = 0;
// Reads the global counter, which keeps its value from one test to the next and only grows, so a
// new test never sees an earlier time.
int64_t SteadyMs() { return g_steadyMs; }

// "2100 2024-01-20", "2102", ...
class CalendarEvents : public cocos2d::CCObject {
public:
    // Turns down ids outside the calendar's range by returning false. The date is written out as
    // text at once, so the record doesn't depend on the pointer afterwards. An event without a
    // date leaves the bare number.
    bool OnEvent(int id, void* p1, void*, void*) {
        if (id < vqCalendarNode::kEventPicked || id > vqCalendarNode::kEventTouchOutside)
            return false;
        std::string line = std::to_string(id);
        if (p1)
            line += " " + static_cast<vqCalendarDate*>(p1)->ToString();
        fired.push_back(line);
        return true;
    }
    std::vector<std::string> fired;
};

class MonthCalendar : public UiSceneTest {
protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        vq_set_now_source(&PinnedNow);
        SetUiSteadyMsSource(&SteadyMs);
        UseTextTables(R"({"RscStrings":{"labeltxt_common_day":"Sun","labeltxt_common_digit1":"Mon",)"
                      R"("scorequery_calendar_title":"%d/%d"}})");
        for (const char* picture : {"images/left01.png", "images/left02.png", "images/right01.png",
                                    "images/right02.png", "images/left001.png", "images/left002.png",
                                    "images/right001.png", "images/right002.png"})
            SavePicture(picture, 90, 60);
        calendar = vqCalendarNode::create(900, cocos2d::ccc4(255, 255, 255, 255));
        ASSERT_NE(calendar, nullptr);
        // Attached before a month is shown, so the report of the first ShowMonth is recorded. The
        // layout below adds no event of its own.
        calendar->event.SetHandler(&events, event_selector(CalendarEvents::OnEvent), nullptr);
        calendar->setPosition(CCPoint(90, 300));
        scene->addChild(calendar);
        calendar->UpdateLayout();
    }
    // The clock sources are global, so they are taken out before the scene goes and don't reach
    // other tests.
    void TearDown() override {
        vq_set_now_source(nullptr);
        SetUiSteadyMsSource(nullptr);
        UiSceneTest::TearDown();
    }
    // Taps the middle of the node, whatever its size. The clock moves on after the tap, which lets
    // the next one count as a separate click.
    void Tap(cocos2d::CCNode* node) {
        const CCSize size = node->getContentSize();
        harness.tap(node->convertToWorldSpace(CCPoint(size.width / 2, size.height / 2)));
        g_steadyMs += 1000;
        harness.step();
    }
    std::string Shown() const {
        return std::to_string(calendar->shownYear()) + "/" + std::to_string(calendar->shownMonth()) + "/" +
               std::to_string(calendar->selectedDay());
    }

    // With UTC the pinned noon falls on 15 January. In a zone far enough ahead it would already be
    // the 16th.
    vqtest::ScopedTimeZone zone{"UTC"};
    vqtest::FakeScreenApp app;
    CalendarEvents events;
    vqCalendarNode* calendar = nullptr;
};

// The day rows a month takes and the height they give: rows, margins, the week row and the header.
TEST_F(MonthCalendar, AMonthTakesTheRowsOfItsWeeks) {
    // Rows follow from the weekday of the 1st plus the month's length, in sevens. February 2026
    // starts on a Sunday and its 28 days fill 4 rows. October 2022 starts on a Saturday, so 6 + 31
    // = 37 places need 6 rows.
    const struct {
        int year, month, rows;
    } months[] = {{2026, 2, 4}, {2022, 10, 6}, {2024, 3, 6}, {2024, 2, 5}};
    for (const auto& m : months) {
        calendar->ShowMonth(m.year, m.month, 1);
        EXPECT_EQ(calendar->rows(), m.rows) << m.year << "-" << m.month;
        const float cell = calendar->cellSize.height;
        const float gap = calendar->rowGap;
        // The week row and the header each bring a gap of their own, so a month of 4 rows has 5
        // gaps in all.
        const float height = m.rows * cell + (m.rows - 1) * gap + calendar->topMargin + calendar->bottomMargin +
                             cell + gap + calendar->headerHeight + gap;
        EXPECT_FLOAT_EQ(calendar->getContentSize().height, height) << m.year << "-" << m.month;
        cocos2d::CCLabelTTF* last = calendar->dayLabel(vqCalendarDate::DaysInMonthOf(m.year, m.month));
        EXPECT_EQ(last->getParent(), calendar);
    }
    // 1 October 2022 was a Saturday: it stands in the last column, under the Saturday's name.
    calendar->ShowMonth(2022, 10, 1);
    EXPECT_FLOAT_EQ(calendar->dayLabel(1)->getPositionX(), calendar->weekLabel(6)->getPositionX());
    EXPECT_EQ(calendar->dayLabel(31)->getParent(), calendar);
    calendar->ShowMonth(2022, 11, 1);
    // November has 30 days. The label for the 31st still exists but is taken off the calendar.
    EXPECT_EQ(calendar->dayLabel(31)->getParent(), nullptr);
}

// Today's month first with today selected; every month shown is reported; the labels are made once.
TEST_F(MonthCalendar, TodaysMonthFirstAndTheLabelsAreReused) {
    // Zeros ask for today, which comes from the pinned clock.
    calendar->ShowMonth(0, 0, 0);
    EXPECT_EQ(Shown(), "2024/1/15");
    EXPECT_EQ(std::string(calendar->titleLabel()->getString()), "2024/1");
    EXPECT_EQ(std::string(calendar->weekLabel(0)->getString()), "Sun");
    EXPECT_TRUE(calendar->selectionMark()->isVisible());
    EXPECT_TRUE(calendar->selectionMark()->getPosition().equals(calendar->dayLabel(15)->getPosition()));
    const cocos2d::ccColor3B white = calendar->dayLabel(15)->getColor();
    // The selected day is drawn in white. The sum reaches 765 only if all three channels are 255.
    EXPECT_EQ(white.r + white.g + white.b, 3 * 255);
    std::array<cocos2d::CCLabelTTF*, 31> days{};
    for (int d = 1; d <= 31; ++d)
        days[d - 1] = calendar->dayLabel(d);
    cocos2d::CCLabelTTF* sunday = calendar->weekLabel(0);
    calendar->ShowMonth(2023, 7, 4);
    // Compares pointers, not texts: the same label objects must serve the second month.
    for (int d = 1; d <= 31; ++d)
        EXPECT_EQ(calendar->dayLabel(d), days[d - 1]) << d;
    EXPECT_EQ(calendar->weekLabel(0), sunday);
    EXPECT_EQ(events.fired, (std::vector<std::string>{"2101 2024-01-15", "2101 2023-07-04"}));
}

// A tap on a day selects it and reports it; a touch outside the calendar is reported, one inside is not.
TEST_F(MonthCalendar, ATappedDayIsPickedAndATouchOutsideIsReported) {
    calendar->ShowMonth(2024, 1, 15);
    // ShowMonth has reported its month, and that line would get in the way of the exact list
    // below.
    events.fired.clear();
    Tap(calendar->dayLabel(20));
    EXPECT_EQ(Shown(), "2024/1/20");
    EXPECT_TRUE(calendar->selectionMark()->getPosition().equals(calendar->dayLabel(20)->getPosition()));
    // The day selected before has to get its ordinary colour back when the mark moves on.
    EXPECT_EQ(calendar->dayLabel(15)->getColor().r, calendar->dayColor.r);
    // The calendar stands at (90, 300), so this point is to the left of it and below it. The tap
    // on the 20th, inside, adds no 2102.
    harness.tap(CCPoint(30, 100));
    harness.step();
    EXPECT_EQ(events.fired, (std::vector<std::string>{"2100 2024-01-20", "2102"}));
}

// With an earliest day the days before it are grey and take no taps, and the arrows stop at its month and
// year; from the 31st the next month selects its last day.
TEST_F(MonthCalendar, TheEarliestDayHoldsTheArrowsAndTheDaysBeforeIt) {
    calendar->minDate = vqCalendarDate::create(2020, 6, 15, 0);
    calendar->ShowMonth(2020, 6, 20);
    // The first and the last of the days before the 15th. A tap on them must leave the 20th
    // selected.
    for (int d : {1, 14}) {
        const cocos2d::ccColor3B grey = calendar->dayLabel(d)->getColor();
        EXPECT_EQ(grey.r, 211) << d;
        Tap(calendar->dayLabel(d));
        EXPECT_EQ(calendar->selectedDay(), 20) << d;
    }
    // The earliest day itself can still be chosen and is not grey.
    EXPECT_EQ(calendar->dayLabel(15)->getColor().r, 0);
    const struct {
        CLCButton* (vqCalendarNode::*arrow)() const;
        const char* shown;
    } steps[] = {
        {&vqCalendarNode::prevMonthButton, "2020/6/20"}, {&vqCalendarNode::prevYearButton, "2020/6/20"},
        {&vqCalendarNode::nextYearButton, "2021/6/20"},  {&vqCalendarNode::prevYearButton, "2020/6/20"},
        {&vqCalendarNode::prevYearButton, "2020/6/20"},  {&vqCalendarNode::nextMonthButton, "2020/7/20"},
        {&vqCalendarNode::prevMonthButton, "2020/6/20"},
    };
    // Each step starts from the month the last one left, so the order of the rows matters. The
    // year arrow back from June 2021 may reach June 2020, as that is the earliest day's own month.
    for (const auto& step : steps) {
        Tap((calendar->*step.arrow)());
        EXPECT_EQ(Shown(), step.shown);
    }
    // An unset date lifts the limit, so the years below are free to move.
    calendar->minDate = vqCalendarDate();
    for (const auto& [from, to] : std::vector<std::pair<int, std::string>>{{2024, "2024/2/29"}, {2023, "2023/2/28"}}) {
        calendar->ShowMonth(from, 1, 31);
        Tap(calendar->nextMonthButton());
        EXPECT_EQ(Shown(), to);
    }
}

// The arrows look selected before 1971 and 1972 and still work.
TEST_F(MonthCalendar, TheArrowsLookSelectedBeforeTheEpochsFirstYears) {
    // An arrow looks selected when its step would lead to 1970. From February 1971 a year back
    // does, but a month back is still January 1971. From January 1971 the month arrow does too.
    calendar->ShowMonth(1972, 2, 1);
    Tap(calendar->prevYearButton());
    EXPECT_EQ(Shown(), "1971/2/1");
    EXPECT_TRUE(calendar->prevYearButton()->IsSelected());
    EXPECT_FALSE(calendar->prevMonthButton()->IsSelected());
    Tap(calendar->prevMonthButton());
    EXPECT_EQ(Shown(), "1971/1/1");
    EXPECT_TRUE(calendar->prevMonthButton()->IsSelected());
    Tap(calendar->nextYearButton());
    EXPECT_EQ(Shown(), "1972/1/1");
    EXPECT_FALSE(calendar->prevYearButton()->IsSelected());
}

}  // namespace

namespace {

// The title row holds the four arrows inside it, year arrows outermost, and the title in its middle.
TEST_F(MonthCalendar, TheArrowsLieInsideTheTitleRowInTheirOrder) {
    calendar->ShowMonth(2024, 5, 1);
    cocos2d::CCNode* row = calendar->titleLabel()->getParent();
    ASSERT_NE(row, nullptr);
    const float width = row->getContentSize().width;
    EXPECT_FLOAT_EQ(width, 900 - calendar->leftMargin - calendar->rightMargin);
    CLCButton* arrows[] = {calendar->prevYearButton(), calendar->prevMonthButton(), calendar->nextMonthButton(),
                           calendar->nextYearButton()};
    // Holds the right edge of the arrow before. Each arrow must start at or after it, which checks
    // the order and rules out overlap.
    float right = 0;
    for (CLCButton* arrow : arrows) {
        // Positions are relative to the parent, so they can be compared only if all the arrows are
        // in the same row.
        ASSERT_EQ(arrow->getParent(), row);
        EXPECT_GE(arrow->getPositionX(), right);
        right = arrow->getPositionX() + arrow->getContentSize().width;
        EXPECT_LE(right, width);
        EXPECT_GE(arrow->getPositionY(), 0);
        EXPECT_LE(arrow->getPositionY() + arrow->getContentSize().height, row->getContentSize().height);
    }
    EXPECT_FLOAT_EQ(calendar->titleLabel()->getPositionX(), width / 2);
}

}  // namespace
