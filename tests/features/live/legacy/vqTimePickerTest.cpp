/*
 * Drives the time picker through its buttons, its scroll offsets and real touches, and compares
 * three things: the hour and minute it holds, the row that stands in the middle of each wheel, and
 * the answer it sends to its handler. The fixture puts each picker on a running scene and collects
 * the answers. Held value and wheel position are checked apart because they can differ, as they do
 * after values out of range.
 */
#include "features/live/legacy/vqTimePicker.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCScene.h"
#include "engine/core/extensions/CCScrollView.h"
#include "tests/features/live/legacy/LegacyLiveFixture.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using cocos2d::extension::CCScrollView;

namespace {

// What the picker reported: the event and, for OK, the time.
class PickerAnswers : public cocos2d::CCObject {
public:
    // The time arrives as two ints, hour then minute, and is packed into one number: 14:30 becomes
    // 1430. A cancel brings a null p1, so it adds an event but no time.
    bool OnAnswer(int id, void* p1, void*, void*) {
        events.push_back(id);
        if (p1) {
            const int* time = static_cast<const int*>(p1);
            times.push_back(time[0] * 100 + time[1]);
        }
        return true;
    }
    std::vector<int> events;
    std::vector<int> times;
};

class LegacyTimePicker : public live_test::LegacyLiveFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LegacyLiveFixture::SetUp());
        scene = runScene();
    }
    // The scene owns the picker that is returned. A test that reads it after it has left the scene
    // must retain it first.
    vqTimePicker* show(int hour, int minute) {
        vqTimePicker* picker = vqTimePicker::create(hour, minute);
        EXPECT_NE(nullptr, picker);
        if (!picker)
            return nullptr;
        picker->SetHandler(&answers, event_selector(PickerAnswers::OnAnswer), nullptr);
        scene->addChild(picker);
        harness.step();
        return picker;
    }
    // The label of the row in the middle of the wheel's window, where the chosen value stands.
    static cocos2d::CCLabelTTF* middle(vqTimePicker* picker, CCScrollView* view) {
        const float h = picker->rowHeight();
        // The lower edge of the window lies at -offset in the container, and the middle row is two
        // rows above it. With an offset of -10 rows the search is for the row at 12 * h.
        const float y = -view->getContentOffset().y + 2 * h;
        for (cocos2d::CCObject* object : *view->getContainer()->getChildren()) {
            auto* row = static_cast<cocos2d::CCNode*>(object);
            // Half a point of tolerance absorbs float rounding and is far less than a row.
            if (std::fabs(row->getPositionY() - y) < 0.5f)
                return dynamic_cast<cocos2d::CCLabelTTF*>(row->getChildByTag(vqTimePicker::kLabelTag));
        }
        return nullptr;
    }
    static std::string shown(vqTimePicker* picker, CCScrollView* view) {
        cocos2d::CCLabelTTF* label = middle(picker, view);
        return label ? label->getString() : "(blank)";
    }
    void press(vqTimePicker* picker, const char* button) {
        click(FindChildAs<CLCBase>(static_cast<CLCBase*>(picker->getChildren()->objectAtIndex(0)), button));
    }

    cocos2d::CCScene* scene = nullptr;
    PickerAnswers answers;
};

TEST_F(LegacyTimePicker, MidnightShowsZeroesAndStepsStopAtTheEndsOfTheDay) {
    vqTimePicker* picker = show(0, 0);
    ASSERT_NE(nullptr, picker);
    EXPECT_EQ("0", shown(picker, picker->hourColumn()));
    EXPECT_EQ("00", shown(picker, picker->minuteColumn()));
    // At 0:00 the lower buttons have nowhere to go: the values stay at zero and do not wrap to 23
    // or 59.
    press(picker, "Button_bottom");
    press(picker, "Button_bottom_1");
    EXPECT_EQ(0, picker->hour());
    EXPECT_EQ(0, picker->minute());
    EXPECT_EQ("0", shown(picker, picker->hourColumn()));
    press(picker, "Button_top");
    press(picker, "Button_top_1");
    EXPECT_EQ(1, picker->hour());
    EXPECT_EQ(1, picker->minute());
    EXPECT_EQ("1", shown(picker, picker->hourColumn()));
    EXPECT_EQ("01", shown(picker, picker->minuteColumn()));

    // The same at the other end, where a step up from 23:59 must not wrap to zero or carry the
    // minute into the hour.
    vqTimePicker* late = show(23, 59);
    ASSERT_NE(nullptr, late);
    press(late, "Button_top");
    press(late, "Button_top_1");
    EXPECT_EQ(23, late->hour());
    EXPECT_EQ(59, late->minute());
    EXPECT_EQ("23", shown(late, late->hourColumn()));
    EXPECT_EQ("59", shown(late, late->minuteColumn()));
}

TEST_F(LegacyTimePicker, ValuesOutOfRangeAreClampedWhileTheWheelsStandAtZero) {
    // The held values are cut to 23 and 59, but the wheels are not moved to match.
    vqTimePicker* picker = show(25, 70);
    ASSERT_NE(nullptr, picker);
    EXPECT_EQ(23, picker->hour());
    EXPECT_EQ(59, picker->minute());
    EXPECT_EQ("0", shown(picker, picker->hourColumn()));
    EXPECT_EQ("00", shown(picker, picker->minuteColumn()));
    press(picker, "Button_6");
    // OK reports the held values, not the rows on show.
    EXPECT_EQ(std::vector<int>{2359}, answers.times);
}

TEST_F(LegacyTimePicker, AReleasedWheelSnapsToTheNearerRowAndStylesItsNeighbours) {
    vqTimePicker* picker = show(23, 0);
    ASSERT_NE(nullptr, picker);
    CCScrollView* hours = picker->hourColumn();
    const float h = picker->rowHeight();
    struct Case {
        float rows;  // the offset, in rows below the top
        int hour;
    };
    // Hours run backwards along the offset: hour = 23 - nearest row. So 2.4 rows gives 23 - 2 = 21
    // and 2.6 gives 20. An exact half, 2.5, stays with the smaller row count and gives 21, while
    // 22.51 goes on to the last row, hour 0.
    const Case cases[] = {{2.4f, 21}, {2.6f, 20}, {2.5f, 21}, {0.2f, 23}, {23.0f, 0}, {22.51f, 0}};
    for (const Case& c : cases) {
        // Setting the offset without animation is enough to make the wheel snap, so the checks
        // follow at once.
        hours->setContentOffset(cocos2d::CCPoint(0, -c.rows * h), false);
        EXPECT_EQ(c.hour, picker->hour()) << c.rows;
        EXPECT_FLOAT_EQ(-(23 - c.hour) * h, hours->getContentOffset().y) << c.rows;
        EXPECT_EQ(std::to_string(c.hour), shown(picker, hours)) << c.rows;
    }
    // The chosen row, its two neighbours and the rest in the layout's three styles.
    hours->setContentOffset(cocos2d::CCPoint(0, -10 * h), false);
    ASSERT_EQ(13, picker->hour());
    cocos2d::CCArray* rows = hours->getContainer()->getChildren();
    auto label = [&](int n) {
        return static_cast<cocos2d::CCLabelTTF*>(
            static_cast<cocos2d::CCNode*>(rows->objectAtIndex(n))->getChildByTag(vqTimePicker::kLabelTag));
    };
    // Ten rows of offset plus the two rows below the middle one give child 12, which holds 23 - 10
    // = 13.
    const int chosen = 10 + 2;
    EXPECT_EQ(std::string("13"), label(chosen)->getString());
    const float selectedSize = label(chosen)->getFontSize();
    const float nearSize = label(chosen + 1)->getFontSize();
    const float farSize = label(chosen + 2)->getFontSize();
    EXPECT_GT(selectedSize, nearSize);
    EXPECT_GT(nearSize, farSize);
    EXPECT_EQ(nearSize, label(chosen - 1)->getFontSize());
    // Children 2 and 25 are far from the chosen row, the other two are just past its neighbours;
    // all share the smallest size.
    for (int n : {2, chosen - 2, chosen + 2, 25})
        EXPECT_EQ(farSize, label(n)->getFontSize()) << n;
}

TEST_F(LegacyTimePicker, AWheelDraggedByTouchSettlesOnAWholeRowAndTakesItsValue) {
    vqTimePicker* picker = show(12, 0);
    ASSERT_NE(nullptr, picker);
    CCScrollView* hours = picker->hourColumn();
    const cocos2d::CCPoint centre = hours->convertToWorldSpace(
        cocos2d::CCPoint(hours->getViewSize().width / 2, hours->getViewSize().height / 2));
    const float h = picker->rowHeight();
    // Up by three and a third rows, slowly, so that the wheel does not glide on.
    for (int i = 0; i <= 10; ++i) {
        // Eleven touches a third of a row apart end 10 / 3 rows up. Hour 12 stands at 11 rows of
        // offset, so the wheel is let go at 7.67 rows, settles on 8 and gives 23 - 8 = 15.
        const cocos2d::CCPoint at(centre.x, centre.y + i * h / 3);
        if (i == 0)
            harness.touchBegin(at);
        else
            harness.touchMove(at);
        harness.step(0.2f);
    }
    // One more step with the finger still, so that little speed is left at the release.
    harness.step(0.2f);
    harness.touchEnd(cocos2d::CCPoint(centre.x, centre.y + 10 * h / 3));
    ASSERT_TRUE(harness.stepUntil([&] {
        return std::fabs(std::fmod(hours->getContentOffset().y, h)) < 0.001f && !hours->isDragging();
    }));
    // Further frames prove that the wheel has come to rest and was not just passing a whole row.
    harness.steps(30);
    EXPECT_FLOAT_EQ(-(23 - picker->hour()) * h, hours->getContentOffset().y);
    EXPECT_EQ(std::to_string(picker->hour()), shown(picker, hours));
    EXPECT_EQ(15, picker->hour()) << "three and a third rows up from 12";
}

TEST_F(LegacyTimePicker, OkChecksTheMinimumAndCancelReportsNothingChosen) {
    struct Case {
        int minHour;
        int minMinute;
        int hour;
        int minute;
        bool accepted;
    };
    // The minimum itself is accepted. Hour and minute count as one time: 15:00 passes a minimum of
    // 14:30 although its minute is smaller, and 8:59 fails against 9:00.
    const Case cases[] = {
        {14, 30, 14, 29, false}, {14, 30, 14, 30, true}, {14, 30, 15, 0, true},
        {0, 0, 0, 0, true},      {0, 30, 0, 29, false},  {9, 0, 8, 59, false},
    };
    for (const Case& c : cases) {
        answers.events.clear();
        answers.times.clear();
        dialogs.boxes.clear();
        vqTimePicker* picker = show(c.hour, c.minute);
        ASSERT_NE(nullptr, picker);
        picker->minHour = c.minHour;
        picker->minMinute = c.minMinute;
        // An accepted OK takes the picker off the scene, and its parent is read after that, so the
        // test needs a reference of its own.
        picker->retain();
        press(picker, "Button_6");
        if (c.accepted) {
            EXPECT_EQ(std::vector<int>{vqTimePicker::kOk}, answers.events) << c.hour << ":" << c.minute;
            EXPECT_EQ(std::vector<int>{c.hour * 100 + c.minute}, answers.times);
            EXPECT_EQ(nullptr, picker->getParent());
            EXPECT_TRUE(dialogs.boxes.empty());
        } else {
            EXPECT_TRUE(answers.events.empty()) << c.hour << ":" << c.minute;
            ASSERT_FALSE(dialogs.boxes.empty());
            EXPECT_EQ("@msg_livevideo_timetoolow", dialogs.boxes.back().text);
            EXPECT_NE(nullptr, picker->getParent()) << "the picker stays for another choice";
            // A refused picker would otherwise stay on the scene under the one of the next case.
            picker->removeFromParent();
        }
        picker->release();
    }
    vqTimePicker* picker = show(10, 0);
    ASSERT_NE(nullptr, picker);
    answers.events.clear();
    press(picker, "Button_5");
    EXPECT_EQ(std::vector<int>{vqTimePicker::kCancel}, answers.events);
    EXPECT_TRUE(answers.times.empty());
}

}  // namespace
