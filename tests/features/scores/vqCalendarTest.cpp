/*
 * Drives a two-block calendar, one block for the begin date and one for the end, and checks its
 * dates, labels and colours and the events it sends. The fixture signs a pupil in, pins the clock
 * and puts the calendar into the running scene, with a recorder as its event handler. Tests then
 * call the calendar's touch and arrow methods directly, or tap a label through the harness, and
 * compare the dates as text and the recorded lines.
 */
#include "features/scores/vqCalendar.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "testing/FakeHttpServer.h"
#include "testing/PinnedLocalTime.h"
#include "testing/RecordingPlatform.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The invalid-date text is what the refusal test expects in the dialog box, and "today" is what
// the label of the current day shows in place of its number.
constexpr const char* kTexts =
    R"({"RscStrings":{"scorequery_calendar_today":"today","scorequery_date_invalid":"begin after end",)"
    R"("scorequery_calendar_title":"%d/%d"}})";

// 2024-03-31 12:00 in Asia/Shanghai, in a leap year.
int64_t LastOfMarch() {
    return 1711857600;
}

// What the calendar reported: "2100 2024-02-29", "2102", ...
class Reports : public cocos2d::CCObject {
public:
    // For a date event p1 is read as a vqCalendarDate and its text is appended. A confirmation, or
    // an event with a null p1, leaves the bare id, so confirming gives "2102".
    bool On(int id, void* p1, void*, void*) {
        std::string line = std::to_string(id);
        if (p1 && id != vqCalendar::kConfirmed)
            line += " " + static_cast<vqCalendarDate*>(p1)->ToString();
        lines.push_back(line);
        return true;
    }
    std::vector<std::string> lines;
};

class Calendar : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::pupil(2001, "Ada"), kTexts));
        calendar = vqCalendar::create(cocos2d::CCSize(1080, 1000));
        ASSERT_NE(calendar, nullptr);
        // The handler goes in before the calendar joins the scene, because the calendar reports
        // both dates on entry and the first test expects those two lines.
        calendar->event.SetHandler(&reports, event_selector(Reports::On), nullptr);
        cocos2d::CCDirector::sharedDirector()->getRunningScene()->addChild(calendar);
        harness.step(0);
    }
    // Gives "(none)" when the block has no label for that number, so a comparison fails with
    // readable text instead of a null access.
    std::string day(vqCalendar::Side side, int number) {
        CLCText* label = calendar->GetDayLabel(side, number);
        return label ? label->GetDisplayText() : "(none)";
    }
    // Reads the label without a null check, so the number must be one that has a label.
    cocos2d::ccColor3B colour(vqCalendar::Side side, int number) {
        return calendar->GetDayLabel(side, number)->textColor;
    }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    vqtest::PinnedLocalTime pinned{LastOfMarch};
    vqtest::RecordingPlatform platform;
    // Declared after platform, so it is destroyed first and the registration never outlasts the
    // object it refers to.
    vqtest::ScopedService<CPlatformInterface> platformRegistered{platform};
    Reports reports;
    vqCalendar* calendar = nullptr;
};

}  // namespace

// A new calendar offers the same day last month to today and tells its owner so on entry.
TEST_F(Calendar, StartsWithTheLastMonthUpToToday) {
    // A month is a date with day 0. The begin date has day 29 because February 2024 has no 31st.
    EXPECT_EQ(calendar->GetMonth(vqCalendar::kBegin).ToString(), "2024-02-00");
    EXPECT_EQ(calendar->GetDate(vqCalendar::kBegin).ToString(), "2024-02-29");
    EXPECT_EQ(calendar->GetDate(vqCalendar::kEnd).ToString(), "2024-03-31");
    EXPECT_EQ(reports.lines, (std::vector<std::string>{"2100 2024-02-29", "2101 2024-03-31"}));
    // February has no 30th, yet the label for 30 exists and is merely hidden.
    EXPECT_FALSE(calendar->GetDayLabel(vqCalendar::kBegin, 30)->isVisible());
    EXPECT_TRUE(calendar->GetDayLabel(vqCalendar::kBegin, 29)->isVisible());
    EXPECT_EQ(day(vqCalendar::kEnd, 31), "today");
    EXPECT_TRUE(colour(vqCalendar::kEnd, 31) == (cocos2d::ccColor3B{255, 255, 255})) << "under the mark";
    // Choosing the 30th takes the mark off the 31st, which then shows the colour of today instead
    // of white.
    calendar->OnDayTouched(vqCalendar::kEnd, 30);
    EXPECT_TRUE(colour(vqCalendar::kEnd, 31) == (cocos2d::ccColor3B{237, 46, 122}));
    EXPECT_EQ(day(vqCalendar::kEnd, 31), "today");
    EXPECT_EQ(day(vqCalendar::kEnd, 30), "30");
    EXPECT_EQ(platform.wheelViews.count(calendar->GetList()), 1u);
    // The pointer is fetched while the calendar is still there. After the removal it serves just
    // as a lookup key and is not dereferenced.
    CListView* list = calendar->GetList();
    calendar->removeFromParent();
    calendar = nullptr;
    EXPECT_EQ(platform.wheelViews.count(list), 0u) << "the calendar gives the wheel back when it leaves";
}

// The chosen first day tapped again clears it; a period without a first day still confirms.
TEST_F(Calendar, TheChosenDayTappedAgainClearsIt) {
    // Drops the two lines reported on entry, so that what follows comes from this test's own
    // actions.
    reports.lines.clear();
    calendar->OnDayTouched(vqCalendar::kBegin, 29);
    EXPECT_FALSE(calendar->GetDate(vqCalendar::kBegin).IsSet());
    calendar->OnConfirm();
    EXPECT_EQ(reports.lines, (std::vector<std::string>{"2100 0000-00-00", "2102"}));
    EXPECT_TRUE(dialogs.boxTexts().empty());
}

// Begin goes from 29 February to 29 April and end from 31 March to 30 April, then the touches pick
// the 10th and the 1st. Confirming must show the error text and send no event.
TEST_F(Calendar, AFirstDayAfterTheLastIsRefused) {
    calendar->OnNextMonth(vqCalendar::kBegin);
    calendar->OnNextMonth(vqCalendar::kBegin);
    calendar->OnNextMonth(vqCalendar::kEnd);
    calendar->OnDayTouched(vqCalendar::kBegin, 10);
    calendar->OnDayTouched(vqCalendar::kEnd, 1);
    ASSERT_EQ(calendar->GetDate(vqCalendar::kBegin).ToString(), "2024-04-10");
    ASSERT_EQ(calendar->GetDate(vqCalendar::kEnd).ToString(), "2024-04-01");
    reports.lines.clear();
    calendar->OnConfirm();
    EXPECT_TRUE(reports.lines.empty());
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"begin after end"});
}

// The arrows keep the block's day where the month has it, else its last day; a block without a day takes
// the first.
TEST_F(Calendar, ArrowsKeepTheDayWhereTheyCan) {
    calendar->OnPrevYear(vqCalendar::kBegin);
    EXPECT_EQ(calendar->GetDate(vqCalendar::kBegin).ToString(), "2023-02-28");
    calendar->OnDayTouched(vqCalendar::kBegin, 28);
    ASSERT_FALSE(calendar->GetDate(vqCalendar::kBegin).IsSet());
    calendar->OnNextMonth(vqCalendar::kBegin);
    EXPECT_EQ(calendar->GetDate(vqCalendar::kBegin).ToString(), "2023-03-01");
    calendar->OnNextYear(vqCalendar::kEnd);
    EXPECT_EQ(calendar->GetDate(vqCalendar::kEnd).ToString(), "2025-03-31");
    calendar->OnPrevMonth(vqCalendar::kEnd);
    EXPECT_EQ(calendar->GetDate(vqCalendar::kEnd).ToString(), "2025-02-28");
    // The day cut to 28 in February stays 28: January 2025, then December 2024, where the year
    // steps back too. The 31 is not restored.
    for (int i = 0; i < 2; ++i)
        calendar->OnPrevMonth(vqCalendar::kEnd);
    EXPECT_EQ(calendar->GetDate(vqCalendar::kEnd).ToString(), "2024-12-28");
    // Weekdays count from Sunday as 0, so 6 is Saturday.
    EXPECT_EQ(calendar->GetDate(vqCalendar::kEnd).weekday, 6);
}

// A tap on a day of a block picks that day.
TEST_F(Calendar, ATapPicksTheDayUnderIt) {
    CLCText* label = calendar->GetDayLabel(vqCalendar::kBegin, 15);
    ASSERT_NE(label, nullptr);
    tap(label);
    harness.steps(2);
    EXPECT_EQ(calendar->GetDate(vqCalendar::kBegin).ToString(), "2024-02-15");
    // The month's last day is a day like the others: tapped again it is cleared.
    calendar->GetList()->ScrollToEnd(false);
    harness.steps(2);
    tap(calendar->GetDayLabel(vqCalendar::kEnd, 31));
    harness.steps(2);
    EXPECT_FALSE(calendar->GetDate(vqCalendar::kEnd).IsSet());
}
