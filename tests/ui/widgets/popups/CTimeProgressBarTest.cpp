/*
 * Puts a CTimeProgressBar into a running scene, taps and drags its parts, and checks the event
 * ids, times, labels and menu entries that result. Bar() attaches a recorder, builds the bar, lets
 * one frame pass and clears the records, so later checks see what the test itself caused. Input
 * goes through the harness in world coordinates, which Centre() works out from a node. The
 * recorder's handled flag is the answer the bar gets to its events, and some tests change it
 * midway. The last test runs without the fixture and builds its bar through vqTimeBarProvider.
 */
#include "ui/widgets/media/CTimeProgressBar.h"

#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCSprite.h"
#include "runtime/vqTextTables.h"
#include "testing/RecordingDialogs.h"
#include "testing/ScopedService.h"
#include "tests/ui/widgets/popups/PopupTestScene.h"
#include "ui/widgets/media/vqTimeBarProvider.h"
#include "ui/widgets/popups/CNodeSelect.h"

#include <rapidjson/document.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>

using cocos2d::CCNode;
using cocos2d::CCPoint;

namespace {

// Switches the bar to seconds when it announces its build.
class SecondsOwner : public cocos2d::CCObject {
public:
    // The bar passes itself as the first parameter of this event, so its options can still be
    // changed while InitBar is running.
    bool OnEvent(int id, void* bar, void*, void*) {
        if (id == CTimeProgressBar::kBeforeBuild)
            static_cast<CTimeProgressBar*>(bar)->secondsFormat = true;
        return true;
    }
};

// Keeps the seek times, which point into the bar's own frame.
class BarEvents : public popupstest::Events {
public:
    bool OnEvent(int id, void* p1, void* p2, void* userData) override {
        // The value is copied during the call because the pointer is of no use afterwards. The
        // base class still stores that pointer in firsts, so tests read seek times from Seeks()
        // instead.
        if (id == CTimeProgressBar::kSeek)
            seeks.push_back(*static_cast<float*>(p1));
        return Events::OnEvent(id, p1, p2, userData);
    }
    std::vector<float> seeks;
};

// Fixture with the few texts the bar looks up and a recording dialog service that catches its
// toasts.
class TimeBar : public popupstest::PopupScene {
protected:
    TimeBar() {
        auto tables = std::make_unique<rapidjson::Document>();
        tables->Parse(R"({"RscStrings":{"common_unknown":"??:??","btntxt_download":"Download",
                          "btntxt_track":"Original","btntxt_2track":"Backing"}})");
        vqSetTextTables(std::move(tables));
    }
    // The text tables are global, so they are taken out again and do not reach the next test.
    ~TimeBar() override { vqSetTextTables(nullptr); }

    // Returns null if InitBar refuses the values. The full-screen option and the handler are set
    // before InitBar, since options are read during the build. The three base records are cleared
    // at the end, but neither the seek times nor the handled flag is reset.
    CTimeProgressBar* Bar(float total, bool disc = false) {
        CTimeProgressBar* bar = CTimeProgressBar::create();
        bar->fullScreenButton = true;
        bar->SetHandler(events, event_selector(popupstest::Events::OnEvent), nullptr);
        if (!bar->InitBar(true, disc, CTimeProgressBar::kStopped, 800, total, 0))
            return nullptr;
        bar->setPosition(ccp(100, 500));
        scene->addChild(bar);
        harness.step();
        events->ids.clear();
        events->firsts.clear();
        events->seconds.clear();
        return bar;
    }
    // Half the content size is a point in the node's own space, and converting it gives the world
    // point that taps expect.
    static CCPoint Centre(CCNode* node) {
        return node->convertToWorldSpace(
            ccp(node->getContentSize().width / 2, node->getContentSize().height / 2));
    }
    popupstest::Events* MakeEvents() override { return new BarEvents(); }
    // The cast holds because MakeEvents() of this fixture creates nothing but BarEvents.
    const std::vector<float>& Seeks() const { return static_cast<BarEvents*>(events)->seeks; }

    vqtest::RecordingDialogs dialogs;
    // Declared after dialogs, so the registration is destroyed first and never outlives the object
    // it refers to.
    vqtest::ScopedService<vqDialogServices> dialogsRegistered{dialogs};
};

TEST_F(TimeBar, RefusesTotalsThatAreNotPositiveAndWritesTimes) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // NaN needs its own case: it compares false with everything, so a plain "total <= 0" test
    // would let it through.
    for (float total : {0.0f, -5.0f, nan, inf})
        EXPECT_FALSE(CTimeProgressBar::create()->InitBar(false, false, 1000, 800, total, 0)) << total;
    EXPECT_FALSE(CTimeProgressBar::create()->InitBar(true, false, 1000, 100, 60, 0))
        << "no room for the track";

    // 0.05 is positive and therefore accepted, yet the label shows the common_unknown text instead
    // of a time.
    EXPECT_STREQ(Bar(0.05f)->GetTotalLabel()->getString(), "??:??");
    // Times are cut to whole seconds, not rounded: 125.5 s is 2 min 5.5 s and reads 02:05, and
    // 61.9 s reads 01:01.
    CTimeProgressBar* bar = Bar(125.5f);
    EXPECT_STREQ(bar->GetTotalLabel()->getString(), "02:05");
    bar->SetCurrentTime(61.9f);
    EXPECT_STREQ(bar->GetElapsedLabel()->getString(), "01:01");

    auto* owner = new SecondsOwner();
    CTimeProgressBar* seconds = CTimeProgressBar::create();
    // The handler must be in place before InitBar, because the event it reacts to is sent from
    // within that call.
    seconds->SetHandler(owner, event_selector(SecondsOwner::OnEvent), nullptr);
    ASSERT_TRUE(seconds->InitBar(false, false, 1000, 800, 125.5f, 0));
    EXPECT_STREQ(seconds->GetTotalLabel()->getString(), "125.50") << "1005 comes before the options are read";
    owner->release();
}

TEST_F(TimeBar, ReportsEveryButtonAndTheSeekTime) {
    CTimeProgressBar* bar = Bar(100);
    Tap(Centre(bar->GetPlayButton()));
    // The test sets the state itself after the tap. The pause button can be tapped only once it
    // has taken the place of the play button.
    bar->SetPlayState(CTimeProgressBar::kPlaying);
    EXPECT_EQ(bar->GetPlayButton()->getParent(), nullptr);
    Tap(Centre(bar->GetPauseButton()));
    Tap(Centre(bar->GetFullScreenSprite()));
    const float left = bar->GetTrackLeft();
    const float width = bar->GetTrackWidth();
    // A quarter of the way along a 100 s track is 25 s. The touch lies 15 units above the dot's
    // position, so this also checks that the track reacts to touches beside its line.
    Tap(bar->convertToWorldSpace(ccp(left + width / 4, bar->GetDot()->getPositionY() + 15)));
    Tap(bar->convertToWorldSpace(ccp(left + width + 15, bar->GetDot()->getPositionY())));
    ASSERT_EQ(events->ids, (std::vector<int>{1000, 1001, 1004, 1003, 1003}));
    // For 1004 the first parameter points to the bar's own fullScreen field.
    EXPECT_EQ(events->firsts[2], &bar->fullScreen);
    ASSERT_EQ(Seeks().size(), 2u);
    EXPECT_NEAR(Seeks()[0], 25, 0.01f);
    EXPECT_FLOAT_EQ(Seeks()[1], 100) << "past the track's end is its end";

    events->ids.clear();
    events->firsts.clear();
    bar->SetCurrentTime(40);
    // 500 is beyond the total of 100, so the time is limited to 100 and the played part fills the
    // whole track.
    bar->SetCurrentTime(500);
    EXPECT_EQ(events->ids, (std::vector<int>{1010, 1010}));
    // Event 1010 carries whole seconds in the pointer value itself, so it is converted to a number
    // and must not be dereferenced.
    EXPECT_EQ(reinterpret_cast<intptr_t>(events->firsts[0]), 40);
    EXPECT_EQ(reinterpret_cast<intptr_t>(events->firsts[1]), 100);
    EXPECT_FLOAT_EQ(bar->GetPlayed()->getContentSize().width, width);
    bar->SetCurrentTime(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(bar->GetCurrentTime(), 0);
}

TEST_F(TimeBar, ADraggedDotIsNotMovedByTheTimeAndSeeksWhereItIsReleased) {
    CTimeProgressBar* bar = Bar(100);
    // 50 of 100 s puts the dot in the middle of the track, the starting point for the sums below.
    bar->SetCurrentTime(50);
    const CCPoint dot = Centre(bar->GetDot());
    harness.touchBegin(dot);
    harness.step();
    EXPECT_TRUE(bar->IsDragging());
    const float dotX = bar->GetDot()->getPositionX();
    events->ids.clear();
    // The new time is still reported during a drag, but the dot and the played part stay at the
    // half where the finger holds them.
    bar->SetCurrentTime(10);
    EXPECT_EQ(events->ids, std::vector<int>{1010});
    EXPECT_FLOAT_EQ(bar->GetDot()->getPositionX(), dotX);
    EXPECT_FLOAT_EQ(bar->GetPlayed()->getContentSize().width, bar->GetTrackWidth() / 2);
    // A quarter of the track is worth 25 s, so a release there seeks to 50 + 25 = 75 s.
    const CCPoint moved = dot + ccp(bar->GetTrackWidth() / 4, 0);
    harness.touchMove(moved);
    harness.step();
    harness.touchEnd(moved);
    harness.step();
    EXPECT_FALSE(bar->IsDragging());
    ASSERT_EQ(events->ids.back(), 1003);
    EXPECT_NEAR(Seeks().back(), 75, 0.01f);
}

TEST_F(TimeBar, TheMoreMenuDownloadsAndSwitchesTracks) {
    CTimeProgressBar* bar = CTimeProgressBar::create();
    bar->downloadInMenu = false;
    ASSERT_TRUE(bar->InitBar(false, false, 1000, 800, 60, 0));
    EXPECT_EQ(bar->GetMoreButton(), nullptr) << "both entries off";

    bar = Bar(60);
    bar->trackInMenu = true;
    // trackInMenu was changed after the build, so the button has to be brought up to date by hand.
    bar->UpdateMoreButton();
    ASSERT_NE(bar->GetMoreButton(), nullptr);
    // The id depends on trackState, which starts true. The refused 1007 leaves it true, the
    // handled 1007 makes it false, and the refused 1008 leaves it false. The two refusals give the
    // two toasts.
    for (bool handled : {false, true, false}) {
        Tap(Centre(bar->GetMoreButton()));
        CNodeSelect* menu = bar->GetMenu();
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->GetNodeCount(), 2);
        events->handled = handled;
        Tap(Centre(menu->GetNode(1)));
    }
    EXPECT_EQ(events->ids, (std::vector<int>{1007, 1007, 1008}));
    EXPECT_FALSE(bar->trackState) << "only the handled switch flipped it";
    ASSERT_EQ(dialogs.toasts.size(), 2u);
    EXPECT_EQ(dialogs.toasts[0].text, "@msg_track_set_fail");
    EXPECT_FLOAT_EQ(dialogs.toasts[0].seconds, 3);

    events->handled = true;
    Tap(Centre(bar->GetMoreButton()));
    Tap(Centre(bar->GetMenu()->GetNode(0)));
    EXPECT_EQ(events->ids.back(), 1006);

    Tap(Centre(bar->GetMoreButton()));
    CNodeSelect* open = bar->GetMenu();
    ASSERT_NE(open, nullptr);
    // The extra reference keeps the menu alive after the bar is gone, so its parent can still be
    // read.
    open->retain();
    const size_t heard = events->ids.size();
    bar->removeFromParent();
    EXPECT_EQ(open->getParent(), nullptr) << "the menu closes with its bar";
    EXPECT_EQ(events->ids.size(), heard) << "without an event";
    open->release();
}

TEST_F(TimeBar, TheArmTurnsOntoTheDiscBeforeItSpins) {
    CTimeProgressBar* bar = Bar(60, true);
    ASSERT_NE(bar->GetDisc(), nullptr);
    EXPECT_FLOAT_EQ(bar->GetArm()->getRotation(), -40);
    bar->SetPlayState(CTimeProgressBar::kPlaying);
    harness.advance(0.5f);
    EXPECT_FLOAT_EQ(bar->GetArm()->getRotation(), 0);
    // Measured once the arm has reached 0, so the turn is counted from a disc that is free to
    // spin. At 72 degrees a second, 1.25 s makes 90, and fmod takes off any full turns.
    const float start = bar->GetDisc()->getRotation();
    harness.advance(1.25f);
    EXPECT_NEAR(std::fmod(bar->GetDisc()->getRotation() - start, 360.0f), 90, 3) << "a turn per 5 s";
    bar->SetPlayState(CTimeProgressBar::kStopped);
    // The disc halts at once where it is, while the arm gets half a second to swing back to -40.
    const float stopped = bar->GetDisc()->getRotation();
    harness.advance(0.5f);
    EXPECT_FLOAT_EQ(bar->GetDisc()->getRotation(), stopped);
    EXPECT_FLOAT_EQ(bar->GetArm()->getRotation(), -40);
}

TEST(TimeBarProvider, MakesBarsOfTheControlsLayout) {
    vqtest::EngineHarness harness;
    const char* source = std::getenv("VQ_SOURCE_DIR");
    cocos2d::CCFileUtils::sharedFileUtils()->addSearchPath(std::string(source ? source : ".") + "/res/");
    vqTimeBarProvider provider;
    vqTimeBarLayout layout;
    layout.width = 800;
    layout.duration = 30;
    layout.trackEntry = true;
    layout.downloadEntry = false;
    // The provider returns a more general type, and the cast shows that a CTimeProgressBar is
    // behind it.
    auto* bar = dynamic_cast<CTimeProgressBar*>(provider.CreateTimeBar(layout));
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->trackInMenu);
    EXPECT_FALSE(bar->downloadInMenu);
    EXPECT_EQ(&bar->GetEvent(), static_cast<CVQEvent*>(bar));
    // A duration of 0 is refused by InitBar, and the provider passes that on as null.
    layout.duration = 0;
    EXPECT_EQ(provider.CreateTimeBar(layout), nullptr);
    // The file utilities are shared by the whole process, so the search path added above is
    // dropped here.
    vqtest::EngineHarness::purgeFileUtils();
}

}  // namespace
