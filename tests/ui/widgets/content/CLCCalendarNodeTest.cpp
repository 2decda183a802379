/*
 * Checks the calendar control inside a scene, with the clock pinned and the zone set to UTC so
 * that the month it opens on is known. The fixture attaches its event recorder before Init; the
 * tests then show months, tap day labels or buttons through the harness, and compare label
 * positions and recorded events. Since setup can already leave events in the recorder, the tests
 * clear it before the action whose events they examine.
 */
#include "ui/widgets/content/CLCCalendarNode.h"

#include "base/vqClock.h"
#include "engine/core/CCLabelTTF.h"
#include "testing/FakeScreenApp.h"
#include "testing/ScopedTimeZone.h"
#include "tests/ui/UiTestScene.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/controls/CLCButton.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

// 2024-01-15 12:00 UTC.
int64_t PinnedNow() { return 1705320000; }

class CalendarEvents : public cocos2d::CCObject {
public:
    struct Fired {
        int id;
        intptr_t p1, p2;
        bool operator==(const Fired&) const = default;
    };
    // Keeps both pointer arguments as integers, because the control passes plain numbers in them:
    // showing October 2022 arrives as {2101, 2022, 10}. The built event is left out, so the lists
    // the tests compare whole do not depend on how often the control is built.
    bool OnEvent(int id, void* p1, void* p2, void*) {
        if (id != CLCBase::kEventBuilt)
            fired.push_back({id, reinterpret_cast<intptr_t>(p1), reinterpret_cast<intptr_t>(p2)});
        return true;
    }
    std::vector<Fired> fired;
};

class CalendarTest : public UiSceneTest {
protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        // Set before the calendar is created, because the first month shown comes from the current
        // time: 15 January 2024 gives the title 2024-01.
        vq_set_now_source(&PinnedNow);
        UseTextTables(R"({"RscStrings":{"labeltxt_common_day":"Sun","labeltxt_common_digit1":"Mon"},)"
                      R"("MsgStrings":{"schoolsafe_CheckType_ThisMonth":"%d-%02d"}})");
        for (const char* picture : {"images/left01.png", "images/left02.png", "images/right01.png",
                                    "images/right02.png"})
            SavePicture(picture, 90, 60);
        calendar = CLCCalendarNode::create();
        calendar->event.SetHandler(&events, event_selector(CalendarEvents::OnEvent), nullptr);
        scene->addChild(calendar);
        calendar->Init(CCSize(800, 900), CCPoint(100, 100), cocos2d::ccc3(255, 255, 255));
        calendar->SetTouchPriority(-10);
    }
    void TearDown() override {
        // The source is set through a global function and would outlast this fixture if it were
        // not cleared here.
        vq_set_now_source(nullptr);
        UiSceneTest::TearDown();
    }
    void TapNode(cocos2d::CCNode* node) {
        const CCSize size = node->getContentSize();
        harness.tap(node->convertToWorldSpace(CCPoint(size.width / 2, size.height / 2)));
        harness.step();
    }
    std::string Title() const { return calendar->GetTitleLabel()->getString(); }

    vqtest::ScopedTimeZone zone{"UTC"};
    vqtest::FakeScreenApp app;
    CalendarEvents events;
    CLCCalendarNode* calendar = nullptr;
};

TEST_F(CalendarTest, AMonthOfThirtyOneDaysFromASaturdayTakesSevenRowsOfAnEighthEach) {
    EXPECT_EQ(Title(), "2024-01") << "today's month first";
    events.fired.clear();
    calendar->ShowMonth(2022, 10);  // 1 October 2022 was a Saturday
    EXPECT_EQ(Title(), "2022-10");
    const float top = calendar->GetTitleBar()->getPosition().y;
    const float row = top / 8;
    // The width less 40 is split in eight: 760 / 8 = 95. Column 0 lies before the weekdays, so
    // Sunday stands at 95 + 20 = 115 and Saturday at 7 * 95 + 20 = 685.
    const float column = (800 - 40) / 8.0f;
    EXPECT_FLOAT_EQ(calendar->GetWeekdayLabel(0)->getPosition().y, top - row / 2);
    EXPECT_FLOAT_EQ(calendar->GetWeekdayLabel(0)->getPosition().x, column + 20);
    EXPECT_EQ(std::string(calendar->GetWeekdayLabel(1)->getString()), "Mon");
    cocos2d::CCLabelTTF* first = calendar->GetDayLabel(1);
    EXPECT_FLOAT_EQ(first->getPosition().x, 7 * column + 20) << "under Saturday";
    EXPECT_FLOAT_EQ(first->getPosition().y, top - row / 2 - row);
    // With the 1st alone in the first week row, the next rows start on the 2nd, 9th, 16th, 23rd
    // and 30th, so the 31st lands in the row with index 5.
    cocos2d::CCLabelTTF* last = calendar->GetDayLabel(31);
    EXPECT_EQ(last->getTag(), CLCCalendarNode::kWeekRowTag + 5) << "the sixth week row";
    EXPECT_FLOAT_EQ(last->getPosition().y, top - row / 2 - 6 * row);
    EXPECT_EQ(events.fired, (std::vector<CalendarEvents::Fired>{{2101, 2022, 10}}));
}

TEST_F(CalendarTest, TheMonthButtonsPageAcrossYearsAndShortMonthsHideTheirMissingDays) {
    calendar->ShowMonth(2024, 1);
    events.fired.clear();
    TapNode(calendar->GetPrevButton());
    EXPECT_EQ(Title(), "2023-12");
    calendar->ShowMonth(2023, 2);
    // February 2023 has 28 days. The label for the 29th still exists but is detached from the
    // calendar, so its parent tells whether it is shown.
    EXPECT_EQ(calendar->GetDayLabel(29)->getParent(), nullptr);
    EXPECT_EQ(calendar->GetDayLabel(28)->getParent(), calendar);
    // The buttons take one tap in 200 ms: the years' ends are paged as their taps report.
    calendar->ShowMonth(9999, 12);
    // The last argument gives the direction, 2 for forward and 1 for back. December 9999 runs on
    // into January 10000, and below, January 1900 goes back to December 1899; neither end is
    // clamped.
    calendar->OnMonthButton(CLCButton::kEventClicked, nullptr, nullptr, reinterpret_cast<void*>(2));
    EXPECT_EQ(calendar->shownYear, 10000);
    EXPECT_EQ(calendar->shownMonth, 1);
    calendar->ShowMonth(1900, 1);
    calendar->OnMonthButton(CLCButton::kEventClicked, nullptr, nullptr, reinterpret_cast<void*>(1));
    EXPECT_EQ(calendar->shownYear, 1899);
    EXPECT_EQ(calendar->shownMonth, 12);
    EXPECT_EQ(events.fired.front(), (CalendarEvents::Fired{2101, 2023, 12}));
}

// The selection keeps the month it was made in. The 14th of March loses its mark and text colour
// while April is shown, although April has a 14th too, and the mark returns with March.
TEST_F(CalendarTest, ATappedDayStaysMarkedOnlyWhileItsMonthIsShown) {
    calendar->ShowMonth(2024, 3);
    events.fired.clear();
    TapNode(calendar->GetDayLabel(14));
    EXPECT_EQ(events.fired, (std::vector<CalendarEvents::Fired>{{2100, 14, 0}}));
    EXPECT_EQ(calendar->selectedMonth, 3);
    EXPECT_TRUE(calendar->GetSelectionMark()->isVisible());
    EXPECT_EQ(calendar->GetSelectionMark()->getPosition().x, calendar->GetDayLabel(14)->getPosition().x);
    EXPECT_EQ(calendar->GetDayLabel(14)->getColor().r, 255);
    calendar->ShowMonth(2024, 4);
    EXPECT_FALSE(calendar->GetSelectionMark()->isVisible());
    EXPECT_EQ(calendar->GetDayLabel(14)->getColor().r, 0);
    calendar->ShowMonth(2024, 3);
    EXPECT_TRUE(calendar->GetSelectionMark()->isVisible());
}

TEST_F(CalendarTest, TouchesOnNothingAndOutsideAreReported) {
    events.fired.clear();
    harness.tap(CCPoint(110, 110));  // inside, on no day
    harness.step();
    harness.tap(CCPoint(1000, 1500));  // outside the control
    harness.step();
    std::vector<int> ids;
    for (const auto& fired : events.fired)
        ids.push_back(fired.id);
    EXPECT_EQ(ids, (std::vector<int>{2102, 2103}));
}

}  // namespace
