/*
 * Runs the start chooser on a real layer, with a live record beside it and a callback that counts
 * changes. Opening it shows a calendar, a tap on a day swaps that for a time picker, and OK writes
 * the picked day and time into the record's beginT. The tests follow these steps in order, since
 * the picker exists only after a complete day was picked. Most of them pin the local time, because
 * the lowest time allowed depends on what day it is.
 */
#include "features/live/legacy/vqLiveStartChooser.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCScene.h"
#include "features/live/legacy/vqLiveItemInfo.h"
#include "features/live/legacy/vqTimePicker.h"
#include "runtime/vqEventIds.h"
#include "testing/PinnedLocalTime.h"
#include "testing/ScopedTimeZone.h"
#include "tests/features/live/legacy/LegacyLiveFixture.h"
#include "ui/widgets/content/CLCCalendarNode.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace {

// 2023-03-28 14:30 in the servers' zone.
int64_t TodayAtHalfPastTwo() {
    return vqtest::PinnedLocalTime::kTodayStart + 14 * 3600 + 30 * 60;
}

// Keeps its own reference to the record, so a test can still read beginT after the chooser has
// closed its windows.
class LegacyLiveStartChooser : public live_test::LegacyLiveFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LegacyLiveFixture::SetUp());
        cocos2d::CCScene* scene = runScene();
        host = cocos2d::CCLayer::create();
        host->setContentSize(cocos2d::CCDirector::sharedDirector()->getWinSize());
        scene->addChild(host);
        record = vqLiveItemInfo::create();
        record->retain();
        chooser = std::make_unique<vqLiveStartChooser>(host, record, [this] { ++changes; });
    }
    void TearDown() override {
        // The chooser goes first because it was built on the host and the record, which are given
        // up right after it.
        chooser.reset();
        host->removeFromParent();
        harness.steps(2);
        record->release();
        LegacyLiveFixture::TearDown();
    }
    // Opens the calendar and taps a day of the month it shows, as the user would.
    void pickDay(int day) {
        chooser->open(500);
        ASSERT_NE(nullptr, chooser->calendar());
        // One tap does both halves of the change: the calendar is gone and the picker is there
        // before another frame runs.
        tap(chooser->calendar()->GetDayLabel(day));
        ASSERT_EQ(nullptr, chooser->calendar());
        ASSERT_NE(nullptr, chooser->picker());
    }
    void confirm() {
        chooser->picker()->onOkClicked(vqEvents::kClicked, nullptr, nullptr, nullptr);
        harness.step();
    }

    cocos2d::CCLayer* host = nullptr;
    vqLiveItemInfo* record = nullptr;
    std::unique_ptr<vqLiveStartChooser> chooser;
    int changes = 0;
};

TEST_F(LegacyLiveStartChooser, OnlyTodayLimitsThePickerToTimesFromNowOn) {
    vqtest::PinnedLocalTime pinned(TodayAtHalfPastTwo);
    struct Case {
        int day;
        int minHour;
        int minMinute;
    };
    // Day 28 is the pinned today, so its minimum is 14:30. Day 29 and even the past day 27 start
    // from 0:00. With no start stored, the wheels stand at the current 14:30 each time.
    for (const Case& c : {Case{28, 14, 30}, Case{29, 0, 0}, Case{27, 0, 0}}) {
        SCOPED_TRACE(c.day);
        ASSERT_NO_FATAL_FAILURE(pickDay(c.day));
        EXPECT_EQ(c.minHour, chooser->picker()->minHour);
        EXPECT_EQ(c.minMinute, chooser->picker()->minMinute);
        EXPECT_EQ(14, chooser->picker()->hour());
        EXPECT_EQ(30, chooser->picker()->minute());
        chooser->picker()->onCancelClicked(vqEvents::kClicked, nullptr, nullptr, nullptr);
        harness.step();
        EXPECT_EQ(nullptr, chooser->picker());
    }
    EXPECT_EQ(0, record->beginT);
    EXPECT_EQ(0, changes);
}

TEST_F(LegacyLiveStartChooser, AConfirmedTimeIsWrittenAtOnceOnThePickedDay) {
    vqtest::PinnedLocalTime pinned(TodayAtHalfPastTwo);
    record->beginT = vqtest::PinnedLocalTime::kTodayStart + 9 * 3600 + 15 * 60;
    ASSERT_NO_FATAL_FAILURE(pickDay(30));
    EXPECT_EQ(9, chooser->picker()->hour());
    EXPECT_EQ(15, chooser->picker()->minute());
    confirm();
    // Day 30 is two days after the pinned 28th, hence 2 * 86400, and 9:15 is carried over from the
    // old start.
    EXPECT_EQ(vqtest::PinnedLocalTime::kTodayStart + 2 * 86400 + 9 * 3600 + 15 * 60, record->beginT);
    EXPECT_EQ(1, changes);
    EXPECT_EQ(nullptr, chooser->picker());
}

// Midnight plus the seconds of the time would be an hour late on the day the clocks go forward.
TEST_F(LegacyLiveStartChooser, TheStartKeepsItsHourOnADaylightSavingDay) {
    vqtest::ScopedTimeZone berlin("Europe/Berlin");
    record->beginT = 1710932400;  // 2024-03-20 12:00 CET
    // The calendar opens on the month of the stored start, so 31 means 31 March. The expected
    // value is eleven days less one hour later: 950400 - 3600 = 946800 seconds.
    ASSERT_NO_FATAL_FAILURE(pickDay(31));
    confirm();
    EXPECT_EQ(1711879200, record->beginT);  // 2024-03-31 12:00 CEST
}

TEST_F(LegacyLiveStartChooser, OneCalendarAtATimeAndOnlyACompleteDayOpensThePicker) {
    vqtest::PinnedLocalTime pinned(TodayAtHalfPastTwo);
    const unsigned before = host->getChildrenCount();
    chooser->open(500);
    CLCCalendarNode* first = chooser->calendar();
    ASSERT_NE(nullptr, first);
    chooser->open(500);
    EXPECT_EQ(first, chooser->calendar());
    EXPECT_EQ(before + 1, host->getChildrenCount());

    // A day event without a day must leave the calendar open.
    first->selectedDay = -1;
    first->event.Fire(CLCCalendarNode::kEventDay, nullptr, nullptr);
    EXPECT_EQ(first, chooser->calendar());
    EXPECT_EQ(nullptr, chooser->picker());

    first->event.Fire(CLCCalendarNode::kEventTapNothing, nullptr, nullptr);
    harness.step();
    EXPECT_EQ(nullptr, chooser->calendar());
    EXPECT_EQ(before, host->getChildrenCount());

    ASSERT_NO_FATAL_FAILURE(pickDay(29));
    // While the picker is up, another open brings no calendar.
    chooser->open(500);
    EXPECT_EQ(nullptr, chooser->calendar());
}

}  // namespace
