/*
 * Drives the countdown screen inside a signed-in app and checks it against CCountDownThread and
 * the stored user settings. Open pushes the scene and finds the screen in the scene's user data.
 * The tests then fill in the duration and tap items by calling the screen's own handlers, and read
 * the outcome from labels, thread state and the "classtool" settings. The thread and the screen
 * both outlast a single step or scene, so TearDown has to clear them before the next test.
 */
#include "features/classroom/countdown/CCountDownLayer.h"
#include "features/classroom/countdown/CCountDownScene.h"
#include "features/classroom/countdown/CCountDownThread.h"

#include "app/public/vqAppSettings.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCSprite.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/content/CFrameRichEdit.h"
#include "ui/widgets/content/CLCMultiEdit.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"

#include "tests/features/classroom/BarTaps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using cocos2d::CCArray;
using cocos2d::CCDirector;
using cocos2d::CCLabelTTF;
using cocos2d::CCNode;
using cocos2d::CCPoint;
using cocos2d::CCRect;
using cocos2d::CCScene;

// The tests compare labels with these exact words, so a changed text here must be changed in the
// expectations too. "1min and a half", for example, is the number 1 followed by two of these
// entries.
constexpr const char* kTexts = R"({"RscStrings":{"cd_title":"Countdown","btntxt_common_minute":"min",
  "btntxt_common_second":"s","btntxt_common_half":" and a half","btntxt_start":"Start","btntxt_pause":"Pause",
  "btntxt_continue":"Continue","btntxt_reset":"Reset","cd_sound":"Sound","cd_msg1":"Ready","cd_msg2":"Running",
  "cd_msg3":"Paused","cd_msg4":"Over"}})";

// The label of an item face of a multi-node button.
CCLabelTTF* FaceLabel(CCNode* face) {
    for (unsigned i = 0; face && i < face->getChildrenCount(); ++i) {
        if (auto* label =
                dynamic_cast<CCLabelTTF*>(static_cast<CCNode*>(face->getChildren()->objectAtIndex(i))))
            return label;
    }
    return nullptr;
}

class CountDownSceneTest : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        // A fatal failure inside launch would only leave that helper. The wrapper makes SetUp stop
        // as well, before it signs in to an app that did not start.
        ASSERT_NO_FATAL_FAILURE(launch(app, "{}"));
        signIn(app, vqtest::SessionUser::teacher(1001));
        // The texts go in before any countdown screen is opened, so its labels are built with the
        // known words.
        installTextTables(kTexts);
        runScene();
    }
    void TearDown() override {
        // The pop takes effect with the next step, so the screen is off the stage before it is
        // forgotten. The thread is stopped last, and only if a test caused one to exist.
        CCDirector::sharedDirector()->popToRootScene();
        harness.step();
        CCountDownScene::Forget();
        if (CCountDownThread* thread = CCountDownThread::Get()) {
            EXPECT_TRUE(thread->StopAndWait(30000));
        }
    }

    CCountDownScene* Open() {
        CCScene* parent = CCountDownScene::scene();
        if (!parent)
            return nullptr;
        // The pushed scene becomes the running one during the step, so callers get a screen that
        // is already on show.
        CCDirector::sharedDirector()->pushScene(parent);
        harness.step();
        return static_cast<CCountDownScene*>(parent->getUserData());
    }
    // Taps the button bar's item with that value.
    void TapButton(CCountDownScene* screen, int value) {
        if (TapBarItem(screen, screen->GetButtons(), &CCountDownScene::OnButtonTap, value))
            harness.step();
    }
    // Recognises a selected preset by its label colour, a red part of 255, and returns how many
    // there are. The value of the last one found goes to which; with none selected, which keeps
    // its old value.
    int SelectedPresets(CCountDownScene* screen, int* which) {
        int count = 0;
        CLCMultiNodeButton* bar = screen->GetPresets();
        for (int i = 0; i < bar->GetItemCount(); ++i) {
            CCLabelTTF* label = FaceLabel(bar->GetItem(i));
            if (label && label->getColor().r == 255) {
                ++count;
                *which = bar->GetItemValue(i);
            }
        }
        return count;
    }

    vqtest::TestAppBase app;
};

TEST_F(CountDownSceneTest, StartTakesOnlyDurationsFromOneSecondToFiftyNineMinutesFiftyNine) {
    struct Case {
        const char* minutes;
        const char* seconds;
        int started;  // 0: nothing starts
    };
    // The seconds field may exceed 59, so 0:600 starts 600 seconds, while 60:0 makes 3600 and is
    // one second too long. -1:90 would add up to 30 but is refused for its negative part. An empty
    // field counts as zero.
    const Case cases[] = {
        {"59", "59", 3599}, {"60", "0", 0}, {"0", "600", 600}, {"0", "0", 0}, {"-1", "90", 0}, {"", "45", 45},
    };
    CCountDownScene* screen = Open();
    ASSERT_NE(screen, nullptr);
    for (const Case& c : cases) {
        // Without the reset, the run started by one case would still be running in the next and
        // hide a refused start.
        CCountDownThread::ResetCountDown();
        harness.step();
        screen->GetDuration()->SetItemText(0, c.minutes);
        screen->GetDuration()->SetItemText(1, c.seconds);
        TapButton(screen, CCountDownScene::kStart);
        CCountDownThread* thread = CCountDownThread::Get();
        if (c.started == 0) {
            // A refused start may leave no thread at all, which is as good as one that is not
            // running.
            EXPECT_TRUE(!thread || thread->GetStatus() != CCountDownThread::kRunning)
                << c.minutes << ":" << c.seconds;
            continue;
        }
        ASSERT_NE(thread, nullptr);
        EXPECT_EQ(thread->GetStatus(), CCountDownThread::kRunning) << c.minutes << ":" << c.seconds;
        EXPECT_EQ(thread->GetTotal(), c.started) << c.minutes << ":" << c.seconds;
        EXPECT_EQ(vqApp::GetUserSettings()->getChildInt("classtool", "countdown_second", 0), c.started);
    }
}

TEST_F(CountDownSceneTest, APresetFillsTheEntryAndOnlyTheMatchingPresetIsSelected) {
    CCountDownScene* screen = Open();
    ASSERT_NE(screen, nullptr);
    CLCMultiNodeButton* presets = screen->GetPresets();
    int ninety = -1;
    // The preset is looked up by its value, because the tap below needs its index and the order of
    // the items may change.
    for (int i = 0; i < presets->GetItemCount(); ++i) {
        if (presets->GetItemValue(i) == 90)
            ninety = i;
    }
    ASSERT_GE(ninety, 0);
    EXPECT_EQ(FaceLabel(presets->GetItem(ninety))->getString(), std::string("1min and a half"));
    // Every text fits inside its item, so neighbours never overlap.
    for (CLCMultiNodeButton* bar : {presets, screen->GetModes()}) {
        for (int i = 0; i < bar->GetItemCount(); ++i) {
            CCNode* item = bar->GetItem(i);
            EXPECT_LE(FaceLabel(item)->getContentSize().width, item->getContentSize().width) << i;
        }
    }
    // The handler takes the item's index in the pointer argument, not its value. The 90 second
    // preset has to be split into 1 minute and 30 seconds in the entry.
    screen->OnPresetTap(CLCMultiNodeButton::kEventTapped, presets, reinterpret_cast<void*>(intptr_t{ninety}),
                        nullptr);
    EXPECT_EQ(screen->GetDuration()->GetItemText(0), "1");
    EXPECT_EQ(screen->GetDuration()->GetItemText(1), "30");
    int selected = 0;
    EXPECT_EQ(SelectedPresets(screen, &selected), 1);
    EXPECT_EQ(selected, 90);

    // An edited entry of 1:31 is 91 seconds, so the old preset no longer matches. Tapping the
    // first preset must then leave that one, 30 seconds, as the only selected item.
    screen->GetDuration()->SetItemText(1, "31");
    screen->OnModeTap(CLCMultiNodeButton::kEventTapped, screen->GetModes(),
                      reinterpret_cast<void*>(intptr_t{2}), nullptr);
    screen->OnPresetTap(CLCMultiNodeButton::kEventTapped, presets, reinterpret_cast<void*>(intptr_t{0}),
                        nullptr);
    EXPECT_EQ(SelectedPresets(screen, &selected), 1);
    EXPECT_EQ(selected, 30);
    // The default of -1 tells a setting that was never written from a stored mode.
    EXPECT_EQ(vqApp::GetUserSettings()->getChildInt("classtool", "countdown_pos", -1), 2);
}

// The word after the seconds reads as the seconds' unit: just after their field and level with it.
TEST_F(CountDownSceneTest, TheSecondsWordFollowsTheSecondsFieldOnItsLine) {
    CCountDownScene* screen = Open();
    ASSERT_NE(screen, nullptr);
    CLCMultiEdit* entry = screen->GetDuration();
    // Item 0 holds the minutes and item 1 the seconds.
    CCNode* frame = entry->GetItemInfo(1)->frame;
    ASSERT_NE(frame, nullptr);
    CCLabelTTF* word = nullptr;
    CCArray* siblings = entry->getParent()->getChildren();
    for (unsigned i = 0; i < siblings->count(); ++i)
        if (auto* label = dynamic_cast<CCLabelTTF*>(siblings->objectAtIndex(i));
            label && label->getString() == std::string("s"))
            word = label;
    ASSERT_NE(word, nullptr);
    const CCRect field = frame->boundingBox();
    // The field and the word have different parents, so the field's right end goes through world
    // space into the word's own space. Only then can the two boxes be compared, here to within 2
    // units.
    const CCPoint fieldEnd = entry->getParent()->convertToNodeSpace(
        frame->getParent()->convertToWorldSpace(CCPoint(field.getMaxX(), field.getMidY())));
    const CCRect shown = word->boundingBox();
    EXPECT_NEAR(shown.getMinX(), fieldEnd.x, 2);
    EXPECT_NEAR(shown.getMidY(), fieldEnd.y, 2);
}

// The clock stands whole in its layer: a layer left short by the header above it takes smaller digits, a tall
// one keeps them a fifth of its width.
TEST_F(CountDownSceneTest, TheClockAndItsMessageStayInsideTheirLayer) {
    struct Case {
        float height;
        bool fullDigits;
    } const cases[] = {{1000, true}, {300, false}, {120, false}};
    for (const Case& c : cases) {
        CCountDownLayer* clock = CCountDownLayer::create();
        clock->setContentSize(cocos2d::CCSize(720, c.height));
        clock->BuildLabels();
        const CCRect digits = clock->GetMinutes()->boundingBox();
        const CCRect message = clock->GetMessage()->boundingBox();
        // The half unit allows for rounding in the label boxes. The digits are checked against the
        // top edge and the message against the bottom, which are the sides where each would leave
        // the layer first.
        EXPECT_LE(digits.getMaxY(), c.height + 0.5f) << c.height;
        EXPECT_GE(message.getMinY(), -0.5f) << c.height;
        EXPECT_EQ(clock->GetMinutes()->getFontSize() == 720 / 5, c.fullDigits) << c.height;
    }
}

TEST_F(CountDownSceneTest, TheClockIsRedWhileRunningAndDarkWithItsMessageWhilePaused) {
    CCountDownScene* screen = Open();
    ASSERT_NE(screen, nullptr);
    CCountDownLayer* clock = screen->GetClock();
    EXPECT_EQ(clock->GetMessage()->getString(), std::string("Ready"));
    screen->GetDuration()->SetItemText(0, "2");
    screen->GetDuration()->SetItemText(1, "0");
    TapButton(screen, CCountDownScene::kStart);
    // The clock is repainted in a later frame than the tap, so the colour is waited for. Once it
    // is red, the other parts of the running look can be read directly.
    ASSERT_TRUE(harness.stepUntil([&] { return clock->GetMinutes()->getColor().r == 247; }));
    EXPECT_EQ(clock->GetMinutes()->getColor().g, 90);
    EXPECT_EQ(clock->GetShownBar(), clock->GetRunningBar());
    EXPECT_EQ(clock->GetMinutes()->getString(), std::string("02"));

    TapButton(screen, CCountDownScene::kPause);
    ASSERT_TRUE(harness.stepUntil([&] { return clock->GetMessage()->getString() == std::string("Paused"); }));
    EXPECT_EQ(clock->GetMinutes()->getColor().r, 33);
    EXPECT_NE(clock->GetShownBar(), clock->GetRunningBar());
    EXPECT_NE(clock->GetShownBar(), nullptr);
    // The main button now continues.
    std::vector<int> values;
    for (int i = 0; i < screen->GetButtons()->GetItemCount(); ++i)
        values.push_back(screen->GetButtons()->GetItemValue(i));
    // The whole bar is compared, order included: pausing puts Continue in the main place and keeps
    // the other buttons.
    EXPECT_EQ(values, (std::vector<int>{CCountDownScene::kBack, CCountDownScene::kReset,
                                        CCountDownScene::kContinue, CCountDownScene::kSound, -1}));

    TapButton(screen, CCountDownScene::kSound);
    // One tap has to reach both the stored setting and the live thread. The default of -1 keeps a
    // missing setting from passing as the expected 0.
    EXPECT_EQ(vqApp::GetUserSettings()->getChildInt("classtool", "countdown_sound", -1), 0);
    EXPECT_FALSE(CCountDownThread::Get()->IsSoundOn());
}

TEST_F(CountDownSceneTest, TheSameUserFindsTheSameScreenAndAnotherUserAFreshOne) {
    CCountDownScene* first = Open();
    ASSERT_NE(first, nullptr);
    // Held here, so that a fresh screen cannot take its address.
    first->retain();
    CCDirector::sharedDirector()->popScene();
    harness.step();
    EXPECT_EQ(Open(), first);
    CCDirector::sharedDirector()->popScene();
    harness.step();
    signIn(app, vqtest::SessionUser::teacher(1002));
    CCountDownScene* second = Open();
    // These are EXPECT checks so that a failure still reaches the release that balances the retain
    // above.
    EXPECT_NE(second, nullptr);
    EXPECT_NE(second, first);
    first->release();
}

}  // namespace
