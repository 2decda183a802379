/*
 * Checks the picker for a lesson's start and end time, first on its own over the time panel of an
 * opened timetable and finally through the grid that owns one. The picker is given hour and minute
 * texts and four wheel indices: start hour, start minute, end hour, end minute. OK reports the
 * range to the handler only if the end is later than the start, and leaves it to the owner to hide
 * the picker. The tests read results from Value() and from what the test's own handler recorded.
 */
#include "engine/core/extensions/CCScrollView.h"
#include "features/timetable/grid/vqScheduleShowView.h"
#include "features/timetable/picker/vqLessonTimePicker.h"
#include "features/timetable/records/vqScheduleData.h"
#include "runtime/vqTextTables.h"
#include "tests/features/timetable/ScheduleScreenFixture.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using vqtest::ClassReply;
using vqtest::Lesson;

constexpr const char* kTexts = R"({"RscStrings":{"schedule_seqnotime":"Times of lesson %s",
  "schedule_timetoolow":"Too early"}})";

// Both ends are included. Numbers(6, 23) gives 18 texts from "06" at index 0 to "23" at index 17,
// so an hour's index is the hour less 6, while a minute's index is the minute itself.
std::vector<std::string> Numbers(int from, int to) {
    std::vector<std::string> texts;
    for (int n = from; n <= to; ++n)
        texts.push_back((n < 10 ? "0" : "") + std::to_string(n));
    return texts;
}

// What the picker reported to its owner.
class Owner : public cocos2d::CCObject {
public:
    // Copies the range during the call instead of keeping the pointer. An event that comes without
    // a range leaves the last one in place.
    bool OnEvent(int id, void* p1, void*, void*) {
        events.push_back(id);
        if (p1)
            last = *static_cast<vqTimeRangeValue*>(p1);
        return true;
    }
    std::vector<int> events;
    vqTimeRangeValue last;
};

// Takes wheel indices, not clock times: Range(2, 30, 2, 31) means 08:30 to 08:31 with the hours
// used here. On the way in, texts[0] carries the lesson's number for the title; in the picker's
// own Value() the same place holds the start hour.
vqTimeRangeValue Range(int sh, int sm, int eh, int em, const char* label = "3") {
    vqTimeRangeValue value;
    value.indices = {sh, sm, eh, em};
    value.texts[0] = label;
    return value;
}

class TimePicker : public vqtest::ScheduleScreenFixture {
protected:
    // Must be set before the screen is opened, which happens in make() or in the test itself.
    TimePicker() { textTables = kTexts; }
    ~TimePicker() override { CC_SAFE_RELEASE(picker); }
    // A picker of the test's own over the timetable screen's time panel.
    void make(const std::vector<std::string>& hours, const std::vector<std::string>& minutes,
              const vqTimeRangeValue& value) {
        // The timetable is opened once per test; a second call would replace only the picker.
        if (!screen)
            openAsHeadTeacher(ClassReply(Lesson(1, 1)));
        CC_SAFE_RELEASE(picker);
        picker = vqLessonTimePicker::create(grid()->data->timePanel, hours, minutes, value);
        ASSERT_NE(picker, nullptr);
        // The fixture's own reference, given back in the destructor or by the next make().
        picker->retain();
        picker->SetHandler(&owner, event_selector(Owner::OnEvent), nullptr);
        scene->addChild(picker, 100);
        harness.step();
    }
    CLCBase* button(const char* name) { return dynamic_cast<CLCBase*>(named(name, picker)); }
    float offset(int wheel) { return picker->Wheel(wheel)->getContentOffset().y; }

    const std::vector<std::string> hours = Numbers(6, 23);
    const std::vector<std::string> minutes = Numbers(0, 59);
    Owner owner;
    vqLessonTimePicker* picker = nullptr;
};

TEST_F(TimePicker, OkTakesOnlyAnEndAfterTheStart) {
    // Hours and minutes count together. 08:59 to 09:00 is accepted although the minute falls from
    // 59 to 0, and 09:00 to 08:59 is refused although it rises. Equal times are refused too.
    struct Case {
        int sh, sm, eh, em;
        bool accepted;
    } cases[] = {
        {2, 30, 2, 30, false},  // 08:30-08:30
        {2, 30, 2, 31, true},   // 08:30-08:31
        {2, 59, 3, 0, true},    // 08:59-09:00
        {3, 0, 2, 59, false},   // 09:00-08:59
    };
    make(hours, minutes, Range(0, 0, 0, 0));
    for (const Case& c : cases) {
        owner.events.clear();
        dialogs.boxes.clear();
        picker->Reset(Range(c.sh, c.sm, c.eh, c.em));
        click(button("Button_determine"));
        EXPECT_EQ(owner.events, c.accepted ? std::vector<int>{0} : std::vector<int>{}) << c.sh << ":" << c.sm;
        EXPECT_EQ(dialogs.boxes.empty(), c.accepted) << c.sh << ":" << c.sm;
        if (!c.accepted) {
            EXPECT_EQ(dialogs.boxes.back().text, "Too early");
        }
        // The owner hides the picker.
        EXPECT_TRUE(picker->isVisible());
    }
    // The last case was refused, so the range still held is that of the case before it. A refused
    // OK therefore hands nothing over.
    EXPECT_EQ(owner.last.texts, (std::array<std::string, 4>{"08", "59", "09", "00"}));
    click(button("Button_cancel"));
    EXPECT_EQ(owner.events.back(), vqLessonTimePicker::kEventCancel);
}

TEST_F(TimePicker, IndicesOutsideTheListsShowTheFirstItemAndTheTextsFollowTheWheels) {
    // There are 18 hours, so index 18 is just past the end, as 75 is for the minutes, and -3 lies
    // before the start. Each falls back to item 0 and not to the nearest valid one.
    make(hours, minutes, Range(0, 75, 18, -3, "4"));
    EXPECT_EQ(picker->Value().indices, (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(picker->Value().texts, (std::array<std::string, 4>{"06", "00", "06", "00"}));
    EXPECT_EQ(dynamic_cast<CLCText*>(named("Label_240", picker))->text, "Times of lesson 4");
    picker->Reset(Range(17, 59, 1, 5, "7"));
    EXPECT_EQ(picker->Value().texts, (std::array<std::string, 4>{"23", "59", "07", "05"}));
    EXPECT_EQ(dynamic_cast<CLCText*>(named("Label_240", picker))->text, "Times of lesson 7");

    // The up button on the last item and the down button on the first change nothing.
    const float last = offset(0);
    click(button("Button_top"));
    EXPECT_EQ(picker->Value().indices[0], 17);
    EXPECT_FLOAT_EQ(offset(0), last);
    picker->Reset(Range(0, 0, 0, 0));
    // The number at the end of a button's name picks the wheel: none is the start hour, 1 the
    // start minute. The top buttons raise the index and the bottom ones lower it.
    click(button("Button_bottom1"));
    EXPECT_EQ(picker->Value().indices[1], 0);
    click(button("Button_top1"));
    EXPECT_EQ(picker->Value().indices[1], 1);
    EXPECT_EQ(picker->Value().texts[1], "01");
}

TEST_F(TimePicker, EmptyListsShowWhatExistsAndOkNeverReports) {
    // Without hours both hour texts are empty. OK is refused even though the minutes alone, 03 and
    // 04, would be in order.
    make({}, minutes, Range(3, 3, 3, 4));
    EXPECT_EQ(picker->Value().texts[0], "");
    EXPECT_EQ(picker->Value().texts[1], "03");
    click(button("Button_determine"));
    EXPECT_TRUE(owner.events.empty());
    EXPECT_EQ(dialogs.boxes.back().text, "Too early");
}

TEST_F(TimePicker, ATapOutsideTheDialogHidesThePickerWithoutAnEvent) {
    make(hours, minutes, Range(0, 0, 1, 0));
    tap(named("Label_240", picker));
    EXPECT_TRUE(picker->isVisible());
    // This point lies outside the dialog, unlike the label tapped before. The picker hides without
    // reporting, not even a cancel.
    harness.tap(cocos2d::CCPoint(20, 20));
    harness.steps(2);
    EXPECT_FALSE(picker->isVisible());
    EXPECT_TRUE(owner.events.empty());
}

TEST_F(TimePicker, ADraggedWheelRestylesAsItMovesAndSnapsOnlyOnceReleased) {
    make(hours, minutes, Range(0, 0, 0, 0));
    cocos2d::extension::CCScrollView* wheel = picker->Wheel(0);
    const float row = dynamic_cast<CLCText*>(picker->RowLabel(0, 0))->getParent()->getContentSize().height;
    // Row numbers run against the hours: "06" is row 19 and the hour after it row 18. The size is
    // read before the drag to have something to compare with.
    const float selectedSize = picker->RowLabel(0, 19)->fontSize;  // "06", the selected row
    const cocos2d::CCPoint start = wheel->convertToWorldSpace(
        cocos2d::CCPoint(wheel->getViewSize().width / 2, wheel->getViewSize().height / 2));
    harness.touchBegin(start);
    harness.step();
    // Thirteen moves of a tenth of a row add up to 1.3 rows, which leaves the wheel between two
    // rows while it is held.
    for (int step = 1; step <= 13; ++step) {
        harness.touchMove(cocos2d::CCPoint(start.x, start.y + step * row / 10));
        harness.step();
    }
    // 1.3 rows up, still held: the next row is styled as chosen, and the wheel stays where the finger left
    // it.
    EXPECT_FLOAT_EQ(picker->RowLabel(0, 18)->fontSize, selectedSize);
    EXPECT_NE(picker->RowLabel(0, 19)->fontSize, selectedSize);
    // The remainder of the offset by the row height is more than one unit, so the wheel has not
    // been pulled to a row yet.
    EXPECT_GT(std::fabs(std::fmod(wheel->getContentOffset().y, row)), 1.0f);
    // Released where the last move ended, so letting go adds no further distance.
    harness.touchEnd(cocos2d::CCPoint(start.x, start.y + 13 * row / 10));
    // Leaves time for the snapping movement to finish before the offset is read.
    harness.advance(2.0f);
    EXPECT_NEAR(std::fmod(std::fabs(wheel->getContentOffset().y), row), 0.0f, 0.01f);
    EXPECT_EQ(picker->Value().texts[0], hours[static_cast<size_t>(picker->Value().indices[0])]);
    // The exact hour is left open; what matters is that the wheel has left "06" and that text and
    // index agree.
    EXPECT_GE(picker->Value().indices[0], 1);
}

// The grid's row time opens the picker preset to the section's times; OK sends the change and the row shows
// it.
TEST_F(TimePicker, TheGridsSectionTimeIsChangedThroughThePicker) {
    openAsHeadTeacher(ClassReply(Lesson(1, 1), R"({"Id":2,"StartTime":"09:00","EndTime":"09:40"})"));
    server.on("POST", "/newtimetable/section/modify", vqtest::jsonReply(R"({"result":0})"));
    click(dynamic_cast<CLCBase*>(named("Button_time", grid()->Rows()[1])));
    vqLessonTimePicker* shown = grid()->TimePicker();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->Value().texts, (std::array<std::string, 4>{"09", "00", "09", "40"}));
    EXPECT_EQ(dynamic_cast<CLCText*>(named("Label_240", shown))->text, "Times of lesson 2");
    // Raises the fourth wheel, the end minute, from 40 to 41.
    click(dynamic_cast<CLCBase*>(named("Button_top3", shown)));
    // Here the grid is the handler, and it is the grid that hides the picker when OK reports.
    click(dynamic_cast<CLCBase*>(named("Button_determine", shown)));
    EXPECT_FALSE(shown->isVisible());
    ASSERT_TRUE(server.waitForRequests(3));
    const vqtest::RecordedRequest sent = server.requests().back();
    EXPECT_EQ(sent.path, "/newtimetable/section/modify");
    EXPECT_EQ(sent.formValue("sectionid"), "2");
    EXPECT_EQ(sent.formValue("starttime"), "09:00");
    EXPECT_EQ(sent.formValue("endtime"), "09:41");
    // The reply lowers the waiting indicator its request raised.
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));
    EXPECT_EQ(dynamic_cast<CLCText*>(named("Label_87", grid()->Rows()[1]))->text, "09:00");
    // A section without times starts from the one before it.
    click(dynamic_cast<CLCBase*>(named("Button_time", grid()->Rows()[2])));
    // Section 2 now ends at 09:41, and section 3 takes that as both its start and its end. The
    // same picker object is shown again with the new values.
    EXPECT_EQ(shown->Value().texts, (std::array<std::string, 4>{"09", "41", "09", "41"}));
}

}  // namespace
