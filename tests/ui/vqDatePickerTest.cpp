/*
 * Checks the date picker's quick choices, calendar, time slots, exact time and confirmation
 * against a clock that each test sets. Opening a picker moves the clock, creates the picker,
 * attaches the answer object and shows it in a side menu. The tests then send control ids through
 * Click(), or tap where the button itself matters, and read the date shown. Confirming sends that
 * time to the answer object and closes the menu, unless the date is refused. The tests hold their
 * pickers, so a closed one can still be read.
 */
#include "ui/scene/vqDatePicker.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCScene.h"
#include "engine/core/extensions/CCScrollView.h"
#include "testing/EngineHarness.h"
#include "testing/PinnedLocalTime.h"
#include "testing/RecordingDialogs.h"
#include "testing/ScopedService.h"
#include "testing/ScopedSourceResources.h"
#include "ui/common/vqDateObject.h"
#include "ui/scene/vqSideMenu.h"
#include "ui/scene/vqTimePicker.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

int64_t g_now = 0;
// Reads g_now on every call, so assigning g_now is enough to move the clock in the middle of a
// test.
int64_t PinnedNow() {
    return g_now;
}

// A local time in the servers' zone.
int64_t At(int year, int month, int day, int hour, int minute) {
    vqDateObject date;
    date.setDate(year, month, day);
    date.hour = hour;
    date.minute = minute;
    date.second = 0;
    return date.getTime();
}

// The reverse of At(), to the minute. Comparing texts keeps a failure readable where raw seconds
// would not be.
std::string Text(int64_t time) {
    vqDateObject date;
    date.setTime(time);
    return date.format("yyyy-MM-dd hh:mm");
}

class PickedTimes : public cocos2d::CCObject {
public:
    // The pointer is read only for the confirm event, and the time is turned into text at once, so
    // nothing here relies on it after the call.
    bool OnPicked(int id, void* time, void*, void*) {
        if (id == vqDatePicker::kEventConfirmed)
            picked.push_back(Text(*static_cast<int64_t*>(time)));
        return true;
    }
    std::vector<std::string> picked;
};

class DatePicker : public ::testing::Test {
protected:
    DatePicker() {
        // g_now is global and would otherwise still hold the time of the previous test.
        g_now = At(2024, 2, 15, 10, 0);
        harness.director().runWithScene(cocos2d::CCScene::create());
        harness.step();
    }
    // Gives back the holds taken in open(), while the harness is still alive.
    ~DatePicker() override {
        for (vqDatePicker* picker : held)
            picker->release();
    }
    // A picker made at the time given, shown in its side menu.
    vqDatePicker* open(int64_t now) {
        // Has to come before create(): the picker starts out on the current time, and its closed
        // days and slots follow from it.
        g_now = now;
        vqDatePicker* picker = vqDatePicker::create();
        EXPECT_NE(nullptr, picker);
        if (!picker)
            return nullptr;
        picker->retain();
        held.push_back(picker);
        picker->event.SetHandler(&answers, event_selector(PickedTimes::OnPicked), nullptr);
        picker->show();
        // After this the side menu's scene is the running one, so taps reach the picker.
        harness.advance(1.0f);
        return picker;
    }
    // Works in the node's own space, from its size, so the node itself converts the point.
    static cocos2d::CCPoint centreOf(cocos2d::CCNode* node) {
        const cocos2d::CCSize size = node->getContentSize();
        return node->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2));
    }
    // The date the picker shows at the moment, which is separate from what it has sent to the
    // answer object.
    static std::string shown(vqDatePicker* picker) { return picker->shownDate->format("yyyy-MM-dd hh:mm"); }

    vqtest::ScopedSourceResources resources;
    // Comes before the harness, so the engine already starts on the pinned clock.
    vqtest::PinnedLocalTime pinned{PinnedNow};
    vqtest::EngineHarness harness{cocos2d::CCSize(1080, 1920), 160};
    vqtest::RecordingDialogs dialogs;
    vqtest::ScopedService<vqDialogServices> dialogsRegistered{dialogs};
    PickedTimes answers;
    std::vector<vqDatePicker*> held;
};

// Quick choice 0 is now, 1 is next Monday at 08:00 and 2 is today at 16:00. The last closes once
// that hour has passed: open at 15:59, closed at 16:30. On a Monday, choice 1 means the one a week
// later: from the 12th it gives the 19th.
TEST_F(DatePicker, QuickChoicesFollowTheClock) {
    const struct {
        int64_t now;
        bool todayAtFourOpen;
        const char* nextMonday;
    } cases[] = {
        {At(2024, 2, 15, 16, 30), false, "2024-02-19 08:00"},
        {At(2024, 2, 15, 15, 59), true, "2024-02-19 08:00"},
        {At(2024, 2, 11, 10, 0), true, "2024-02-12 08:00"},  // a Sunday
        {At(2024, 2, 12, 10, 0), true, "2024-02-19 08:00"},  // a Monday
    };
    for (const auto& c : cases) {
        vqDatePicker* picker = open(c.now);
        ASSERT_NE(nullptr, picker);
        EXPECT_EQ(c.todayAtFourOpen, !picker->GetQuickCheck(2)->disabled) << Text(c.now);
        EXPECT_EQ(c.nextMonday, Text(picker->GetQuickTime(1))) << Text(c.now);
        EXPECT_EQ(0, picker->GetSelectedQuick()) << "now is chosen at first";
        // Leaves the picker without confirming, so the next case starts from the first scene.
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(DatePicker, TheCalendarNeverGoesBeforeToday) {
    vqDatePicker* picker = open(At(2024, 2, 15, 10, 0));
    ASSERT_NE(nullptr, picker);
    // February 2024 has 29 days. The 15th is today and stays open; the 14 days before it are
    // closed.
    for (int day = 1; day <= 29; ++day)
        EXPECT_EQ(day < 15, picker->GetDayCheck(day)->disabled) << day;
    CLCButton* monthBack = picker->GetNavigationButton(vqDatePicker::kMonthBack);
    EXPECT_TRUE(monthBack->IsDisabled());
    EXPECT_TRUE(picker->GetNavigationButton(vqDatePicker::kYearBack)->IsDisabled());
    // A real tap, as Click() would not show whether a disabled button ignores touches.
    harness.tap(centreOf(monthBack));
    harness.step();
    EXPECT_EQ("2024-02", picker->shownDate->format("yyyy-MM"));
    // Copied as a string, so it keeps the old month's title for the comparison after the change.
    const std::string february = picker->GetMonthTitle()->text;

    harness.tap(centreOf(picker->GetNavigationButton(vqDatePicker::kMonthOn)));
    harness.step();
    EXPECT_NE(february, picker->GetMonthTitle()->text) << "the title follows the month";
    EXPECT_EQ("2024-03-15", picker->shownDate->format("yyyy-MM-dd"));
    EXPECT_FALSE(picker->GetNavigationButton(vqDatePicker::kMonthBack)->IsDisabled());
    EXPECT_FALSE(picker->GetDayCheck(1)->disabled) << "every day of a later month";
    // Day ids start at kFirstDay for the 1st, so the offset is the day less one.
    picker->Click(vqDatePicker::kFirstDay + 9);  // 10 March
    EXPECT_TRUE(picker->dayPicked);
    EXPECT_TRUE(picker->GetDayCheck(10)->checked);
    // Going back from 10 March would land on 10 February, before today, so the date moves up to
    // the 15th and the check mark moves with it.
    picker->Click(vqDatePicker::kMonthBack);
    EXPECT_EQ("2024-02-15", picker->shownDate->format("yyyy-MM-dd")) << "a day before today moves to today";
    EXPECT_TRUE(picker->GetDayCheck(15)->checked);
    EXPECT_FALSE(picker->GetDayCheck(10)->checked);

    // A year on is 15 February 2025. From there the way back is open, as it ends exactly on today.
    picker->Click(vqDatePicker::kYearOn);
    EXPECT_FALSE(picker->GetNavigationButton(vqDatePicker::kYearBack)->IsDisabled());
    picker->Click(vqDatePicker::kYearBack);
    EXPECT_EQ("2024-02-15", picker->shownDate->format("yyyy-MM-dd"));
}

// Slots start at 05:00 and lie two hours apart, so slot 6 is 5 + 2 * 6 = 17:00. A slot stays open
// during its own hour: at 09:30 the 09:00 one can still be picked, while at 22:10 the 21:00 one is
// closed and slot 9, 23:00, is the first left.
TEST_F(DatePicker, PickingADaySelectsTheFirstOpenSlot) {
    const struct {
        int64_t now;
        int closedSlots;
        int selected;
        const char* time;
    } cases[] = {
        {At(2024, 2, 15, 9, 30), 2, 2, "2024-02-15 09:00"},
        {At(2024, 2, 15, 4, 0), 0, 0, "2024-02-15 05:00"},
        {At(2024, 2, 15, 22, 10), 9, 9, "2024-02-15 23:00"},
    };
    for (const auto& c : cases) {
        vqDatePicker* picker = open(c.now);
        ASSERT_NE(nullptr, picker);
        picker->Click(vqDatePicker::kFirstDay + 14);  // today
        for (int slot = 0; slot < vqDatePicker::kSlots; ++slot)
            EXPECT_EQ(slot < c.closedSlots, picker->GetSlotCheck(slot)->disabled) << Text(c.now) << " slot " << slot;
        EXPECT_EQ(c.selected, picker->GetSelectedSlot()) << Text(c.now);
        EXPECT_EQ(c.time, shown(picker));
        // Picking a day clears the quick choice; -1 stands for none.
        EXPECT_EQ(-1, picker->GetSelectedQuick());

        picker->Click(vqDatePicker::kFirstDay + 15);  // tomorrow: every slot opens
        EXPECT_FALSE(picker->GetSlotCheck(0)->disabled);
        picker->Click(vqDatePicker::kFirstSlot + 6);
        EXPECT_EQ("2024-02-16 17:00", shown(picker));
        EXPECT_EQ(6, picker->GetSelectedSlot());
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(DatePicker, TheExactTimeWrapsAndSetsTheShownTime) {
    vqDatePicker* picker = open(At(2024, 2, 15, 23, 59));
    ASSERT_NE(nullptr, picker);
    // The 17th, two days after the pinned today.
    picker->Click(vqDatePicker::kFirstDay + 16);
    picker->Click(vqDatePicker::kExactTab);
    EXPECT_TRUE(picker->exactMode);
    harness.step();
    // The taller panel pushes nothing under the tabs above it.
    CLCBase* tab = picker->GetExactTab();
    ASSERT_NE(nullptr, tab);
    CLCBase* exact = picker->GetExactPanel();
    // Compares the panel's top edge with the tab's bottom edge in world space, where y grows
    // upwards; half a unit is left for rounding.
    const float exactTop = exact->convertToWorldSpace(cocos2d::CCPoint(0, exact->getContentSize().height)).y;
    EXPECT_LE(exactTop, tab->convertToWorldSpace(cocos2d::CCPointZero).y + 0.5f);
    vqDatePicker::vqTimePicker* time = picker->GetTimePicker();
    ASSERT_NE(nullptr, time);
    // A null time sets the control to the pinned clock's 23:59.
    time->setTime(nullptr);
    EXPECT_EQ(23, time->GetHour());
    EXPECT_EQ(59, time->GetMinute());
    EXPECT_STREQ("23", time->GetValueLabel(0)->getString());

    // The down arrows add one and the up arrows take one away. Each value wraps by itself: 23:59
    // with a minute added becomes 23:00, and neither the hour nor the day moves on.
    const struct {
        int arrow;
        int hour;
        int minute;
    } steps[] = {
        {vqDatePicker::vqTimePicker::kHourDown, 0, 59},
        {vqDatePicker::vqTimePicker::kHourUp, 23, 59},
        {vqDatePicker::vqTimePicker::kMinuteDown, 23, 0},
        {vqDatePicker::vqTimePicker::kMinuteUp, 23, 59},
        {vqDatePicker::vqTimePicker::kHourUp, 22, 59},
    };
    for (const auto& step : steps) {
        time->Step(step.arrow);
        EXPECT_EQ(step.hour, time->GetHour()) << step.arrow;
        EXPECT_EQ(step.minute, time->GetMinute()) << step.arrow;
        EXPECT_EQ(step.hour, picker->shownDate->hour) << "the picker follows the control";
        EXPECT_EQ(step.minute, picker->shownDate->minute);
    }
    char value[8];
    std::snprintf(value, sizeof value, "%02d", time->GetHour());
    EXPECT_STREQ(value, time->GetValueLabel(0)->getString()) << "the value's row is the highlighted one";
    // Row 0 of the hour column is 23, so 22 lies one row on, at an offset of minus one row height.
    EXPECT_FLOAT_EQ((22 - 23) * time->GetRowHeight(), time->GetColumnView(0)->getContentOffset().y);

    // What is sent joins the day picked in the calendar with the time from the exact control.
    picker->Click(vqDatePicker::kConfirm);
    EXPECT_EQ(std::vector<std::string>{"2024-02-17 22:59"}, answers.picked);
}

TEST_F(DatePicker, ConfirmFiresTheChosenTimeAndClosesButRefuses2030) {
    vqDatePicker* picker = open(At(2024, 2, 15, 10, 0));
    ASSERT_NE(nullptr, picker);
    ASSERT_NE(nullptr, picker->GetSideMenu());
    cocos2d::CCScene* menuScene = picker->GetSideMenu()->GetScene();
    EXPECT_EQ(menuScene, harness.director().getRunningScene());
    // Today at 16:00, still open since the clock stands at 10:00.
    picker->Click(vqDatePicker::kFirstQuick + 2);
    picker->Click(vqDatePicker::kConfirm);
    harness.advance(1.0f);
    EXPECT_EQ(std::vector<std::string>{"2024-02-15 16:00"}, answers.picked);
    EXPECT_EQ(nullptr, picker->GetSideMenu()) << "the side menu closed";

    // A second picker with the same answer object, so the first time stays in the list and the
    // counts below include it.
    picker = open(At(2029, 12, 20, 10, 0));
    ASSERT_NE(nullptr, picker);
    picker->Click(vqDatePicker::kMonthOn);
    picker->Click(vqDatePicker::kFirstDay + 4);  // 5 January 2030
    picker->Click(vqDatePicker::kConfirm);
    harness.advance(1.0f);
    EXPECT_EQ(1u, answers.picked.size()) << "nothing fires";
    EXPECT_EQ(std::vector<std::string>{"@vqdate_msg_2030"}, dialogs.boxTexts());
    EXPECT_EQ(picker->GetSideMenu()->GetScene(), harness.director().getRunningScene()) << "the picker stays";

    // Reset drops the refused day and returns to the quick choice of now, so the next confirmation
    // sends the pinned 20 December 2029, 10:00.
    picker->Click(vqDatePicker::kReset);
    EXPECT_FALSE(picker->dayPicked);
    EXPECT_EQ(0, picker->GetSelectedQuick());
    picker->Click(vqDatePicker::kConfirm);
    EXPECT_EQ((std::vector<std::string>{"2024-02-15 16:00", "2029-12-20 10:00"}), answers.picked);
}

}  // namespace
