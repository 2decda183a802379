/*
 * Checks the recording screen and the two parts that draw it, the bar chart and the layer with the
 * time and the microphone. The chart and layer tests feed in levels and times directly. The screen
 * tests set up what the platform's recorder will do, tap the record button once to start and once
 * to stop, and then look at the state, the message box, the record and the scene stack.
 */
#include "ui/scene/edit/CCommonEditRecordScene.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCScene.h"
#include "tests/ui/edit/EditSceneTest.h"
#include "ui/scene/edit/CWaveChart.h"
#include "ui/scene/edit/CWaveLayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using Record = CCommonEditRecordScene;

// The audio screen a finished recording opens, as the table makes it.
struct AudioScreens {
    // The count is a static inside the function and outlives a single test, so SetUp and the table
    // test set it back to 0. It is returned by reference for that reason.
    static int& made() {
        static int count = 0;
        return count;
    }
    // Static, so that its address can be registered as a plain scene function. An empty scene is
    // enough, because only its making and its place on the stack are checked.
    static cocos2d::CCScene* Make() {
        ++made();
        return cocos2d::CCScene::create();
    }
};

class RecordEdit : public EditSceneTest {
protected:
    void SetUp() override {
        EditSceneTest::SetUp();
        AudioScreens::made() = 0;
    }
    Record* OpenRecord(CCommonEditParamInfo* record) { return Open<Record>(record, vqEditScreen::Record); }
    // Calls the handler with the event of a tapped row. The same tap starts a recording when the
    // screen is ready and ends it while one is running, so the state decides what this does.
    static void TapRecord(Record* screen) {
        screen->OnRecordButton(CLCMultiNodeButton::kEventTapped, TappedRow(Record::kRecordButton), nullptr, nullptr);
    }
    void StartRecording(Record* screen) {
        TapRecord(screen);
        // The frame lets the start go through before a test reads the state.
        harness.step();
    }
    // Gives an empty string when the button or its label with tag 101 is missing, so the
    // comparison fails instead of the test crashing.
    static std::string Caption(Record* screen) {
        cocos2d::CCNode* button = screen->GetRecordRow()->GetItem(0);
        auto* label = button ? dynamic_cast<cocos2d::CCLabelTTF*>(button->getChildByTag(101)) : nullptr;
        return label ? label->getString() : "";
    }
    // Heights in the order the chart holds its bars, oldest first.
    static std::vector<float> BarHeights(CWaveChart* chart) {
        std::vector<float> heights;
        for (unsigned i = 0; i < chart->GetBars()->count(); ++i)
            heights.push_back(static_cast<cocos2d::CCNode*>(chart->GetBars()->objectAtIndex(i))->getContentSize().height);
        return heights;
    }
};

TEST_F(RecordEdit, BarsFollowTheLevelWithinTheChart) {
    app.designScale = 1.5f;
    CWaveChart* chart = CWaveChart::create(cocos2d::CCSize(900, 200));
    scene->addChild(chart);
    chart->Reset();
    // Level 10000 fills the chart's height of 200 and 5000 gives half of it. 25000 is capped at
    // 200, while 0 and -20 are raised to the smallest bar, 3 units at this design scale of 1.5.
    const std::pair<int, float> levels[] = {{10000, 200}, {0, 3}, {5000, 100}, {-20, 3}, {25000, 200}};
    for (const auto& [level, height] : levels)
        chart->AddSample(1, level);
    std::vector<float> expected;
    for (const auto& [level, height] : levels)
        expected.push_back(height);
    EXPECT_EQ(BarHeights(chart), expected);
    // Times the recorder cannot give do not stop the chart.
    chart->AddSample(std::numeric_limits<float>::quiet_NaN(), 100);
    harness.step();
    EXPECT_EQ(chart->GetBars()->count(), 6u);
}

TEST_F(RecordEdit, TheChartKeepsTheLatestBarsWithTheNewestRightmost) {
    CWaveChart* chart = CWaveChart::create(cocos2d::CCSize(900, 200));
    scene->addChild(chart);
    chart->Reset();
    // One sample more than the 300 bars the chart keeps. The clock moves 50 ms for each, in step
    // with the 0.05 s between the sample times, so the last one lies at 15 s.
    for (int i = 0; i < 301; ++i) {
        chart->AddSample(i * 0.05f, i);
        advanceMs(50);
    }
    ASSERT_EQ(chart->GetBars()->count(), 300u);
    EXPECT_EQ(chart->GetDropped(), 1);
    // The first level (0) is gone: the oldest shown is the second.
    EXPECT_FLOAT_EQ(BarHeights(chart).front(), 2);
    auto* first = static_cast<cocos2d::CCNode*>(chart->GetBars()->objectAtIndex(0));
    auto* last = static_cast<cocos2d::CCNode*>(chart->GetBars()->lastObject());
    EXPECT_GT(last->getPositionX(), first->getPositionX());
    // Kept as a number, because the next sample drops the oldest bar and moves the others down one
    // index: the bar that was at 299 is at 298 afterwards and must have moved left.
    const float before = last->getPositionX();
    chart->AddSample(301 * 0.05f, 10);
    harness.step();
    EXPECT_LT(static_cast<cocos2d::CCNode*>(chart->GetBars()->objectAtIndex(298))->getPositionX(), before);
}

TEST_F(RecordEdit, TheTimeChangesOnlyOnWholeSeconds) {
    CWaveLayer* layer = CWaveLayer::create(cocos2d::CCSize(1080, 1200));
    scene->addChild(layer);
    layer->Reset();
    ASSERT_NE(layer->GetMicrophone(), nullptr);
    EXPECT_EQ(layer->GetMicrophone()->getParent(), layer);
    // Seconds are cut off, not rounded, so 0.99 still shows 00:00 and 75.4 shows 01:15. Negative
    // times show zero. Minutes run on past the hour: 3601 is 60 minutes and 1 second.
    const std::pair<float, const char*> times[] = {
        {0.4f, "00:00"}, {0.99f, "00:00"}, {1.0f, "00:01"}, {75.4f, "01:15"}, {-3, "00:00"}, {3601, "60:01"}};
    for (const auto& [seconds, shown] : times) {
        layer->Update(seconds, 100);
        EXPECT_STREQ(layer->GetTimeLabel()->getString(), shown) << seconds;
    }
    // The chart took the microphone's place with the first level.
    EXPECT_EQ(layer->GetMicrophone()->getParent(), nullptr);
    EXPECT_EQ(layer->GetChart()->getParent(), layer);
}

// Each way a recording ends: where it goes and what the record holds.
TEST_F(RecordEdit, AFinishedRecordingGoesWhereTheRecordSays) {
    struct Case {
        const char* name;
        bool handedOn, editAfterPick, audioScreen;
        // The limit is five seconds: 4.9 is refused as too short and exactly 5.0 is accepted.
        float seconds;
        bool stops, copies;
        const char* error;  // the box shown, "" for none
        bool done;
        // 1 only when the record is not handed on, wants editing afterwards and an audio screen is
        // registered. Without a registered screen the recording finishes the record itself.
        int audioScreensMade;
        bool popped;
    };
    const Case cases[] = {
        {"too short", false, false, false, 4.9f, true, true, "Too short", false, 0, false},
        {"long enough, alone", false, false, false, 5.0f, true, true, "", true, 0, true},
        {"handed on by the audio screen", true, true, true, 6, true, true, "", false, 0, true},
        {"alone, editing after", false, true, true, 6, true, true, "", false, 1, true},
        {"alone, no audio screen", false, true, false, 6, true, true, "", true, 0, true},
        {"not stopped", false, false, false, 6, false, true, "Not saved", false, 0, false},
        {"not copied", false, false, false, 6, true, false, "Not saved", false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetEditSceneFunction(vqEditScreen::Audio, c.audioScreen ? &AudioScreens::Make : nullptr);
        AudioScreens::made() = 0;
        CCommonEditParamInfo* record = RecordOf(nullptr, CCommonEditParamInfo::kAudio);
        record->audio.handedOn = c.handedOn;
        record->editAfterPick = c.editAfterPick;
        platform.stopSucceeds = c.stops;
        // Refusing the recorder's own file makes the copy fail after a stop that worked, which
        // ends in the same message as a failed stop.
        app.refusedCopies = c.copies ? std::vector<std::string>{} : std::vector<std::string>{platform.recordedFile};
        // Taken before the screen opens, so that coming back to this depth proves the recording
        // screen has left the stack.
        const unsigned depth = harness.director().getSceneStackCount();
        Record* screen = OpenRecord(record);
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(record->audio.recorded);
        StartRecording(screen);
        // Has to hold before the second tap, which would otherwise start a recording instead of
        // stopping it.
        ASSERT_EQ(screen->GetState(), Record::kRecording);
        EXPECT_EQ(Caption(screen), "Stop");
        platform.recordSeconds = c.seconds;
        TapRecord(screen);
        harness.steps(2);
        EXPECT_EQ(OpenMessage(), c.error);
        EXPECT_EQ(record->done, c.done);
        EXPECT_EQ(AudioScreens::made(), c.audioScreensMade);
        if (c.popped) {
            // An audio screen takes the place of the recording screen, one above the old depth. In
            // the other popped cases the stack is back where it began.
            EXPECT_EQ(harness.director().getSceneStackCount(), depth + (c.audioScreensMade ? 1 : 0));
            EXPECT_EQ(record->audio.path, "up/voice.wav");
            EXPECT_FLOAT_EQ(record->audio.duration, c.seconds);
            // Path and duration are filled in whether or not the record is done. A result exists
            // only when it is, so a recording that is handed on leaves the record open.
            EXPECT_EQ(record->resultJson != nullptr, c.done);
            if (c.audioScreensMade)
                harness.director().popScene();
            harness.steps(2);
            // The screen has left the stack in these cases, so the checks below, which use it, are
            // for the failed recordings only.
            continue;
        }
        // Back to ready, to record again.
        screen->OnRecordErrorClosed(0, nullptr, nullptr, nullptr);
        CloseMessages();
        EXPECT_EQ(screen->GetState(), Record::kReady);
        EXPECT_EQ(Caption(screen), "Again");
        EXPECT_EQ(record->resultJson, nullptr);
        screen->OnBackButton(nullptr, 2);
        ASSERT_TRUE(WaitDone(record));
    }
}

TEST_F(RecordEdit, ARecorderThatCannotStartOrARefusalLeavesTheScreenReady) {
    for (bool refuse : {true, false}) {
        SCOPED_TRACE(refuse ? "refused" : "no recorder");
        platform.grantsPermissions = !refuse;
        // The recorder fails in both rounds, but after a refused permission no message appears.
        // Only a granted permission followed by a failed start gives one.
        platform.recorderStarts = false;
        CCommonEditParamInfo* record = RecordOf(nullptr, CCommonEditParamInfo::kAudio);
        Record* screen = OpenRecord(record);
        ASSERT_NE(screen, nullptr);
        StartRecording(screen);
        EXPECT_EQ(screen->GetState(), Record::kReady);
        EXPECT_EQ(OpenMessage(), refuse ? "" : "No recorder");
        CloseMessages();
        screen->OnBackButton(nullptr, 2);
        ASSERT_TRUE(WaitDone(record));
    }
}

// Leaving while recording lets the microphone go and delivers nothing.
TEST_F(RecordEdit, LeavingWhileRecordingStopsTheRecorder) {
    CCommonEditParamInfo* record = RecordOf(nullptr, CCommonEditParamInfo::kAudio);
    Record* screen = OpenRecord(record);
    ASSERT_NE(screen, nullptr);
    StartRecording(screen);
    ASSERT_TRUE(platform.recording);
    platform.recordSeconds = 3;
    platform.recordLevel = 10000;
    // Levels are read at most every 25 ms of the screens' clock.
    advanceMs(20);
    EXPECT_EQ(screen->GetWaveLayer()->GetChart()->GetBars()->count(), 0u);
    // 20 + 10 = 30 ms have now passed, more than the 25 ms between readings, so exactly one level
    // has been taken.
    advanceMs(10);
    EXPECT_EQ(screen->GetWaveLayer()->GetChart()->GetBars()->count(), 1u);
    EXPECT_STREQ(screen->GetWaveLayer()->GetTimeLabel()->getString(), "00:03");
    screen->OnBackButton(nullptr, 2);
    ASSERT_TRUE(WaitDone(record));
    EXPECT_FALSE(platform.recording);
    // Leaving ends the recorder with a cancel and not with a normal stop, so no file is copied and
    // the path below stays empty.
    EXPECT_EQ(platform.calls.back(), "cancel");
    EXPECT_EQ(record->resultJson, nullptr);
    EXPECT_TRUE(record->audio.path.empty());
}

}  // namespace
