/*
 * Sends a playing video control to the full-screen scene and back, checking that one control and
 * one player serve the whole trip. PlayingVideo builds the control in a holder under the base
 * scene; its full-screen button opens CVideoScene, which becomes its parent until that scene is
 * left. Scene changes are checked a frame after they are asked for, hence the Step calls between
 * actions. The scripted players count what was made, what is still live and which calls came in.
 */
#include "ui/scene/CVideoScene.h"

#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/ui/Widget.h"
#include "runtime/vqGlobalParams.h"
#include "testing/EngineHarness.h"
#include "testing/FakeScreenApp.h"
#include "testing/RecordingTimeBars.h"
#include "testing/ScopedService.h"
#include "testing/ScriptedVideoPlayers.h"
#include "ui/scene/vqSceneFrameworkServices.h"
#include "ui/widgets/content/CLCVideo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

class VideoFullScreen : public ::testing::Test {
protected:
    VideoFullScreen() : harness(cocos2d::CCSize(1080, 1920), 160) {
        const char* source = std::getenv("VQ_SOURCE_DIR");
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(std::string(source ? source : ".") +
                                                                     "/res/");
        base = cocos2d::CCScene::create();
        harness.director().runWithScene(base);
        harness.step();
    }
    ~VideoFullScreen() override {
        // Dropping the base's children releases the holder, and a control inside it, before the
        // file utilities are purged.
        base->removeAllChildren();
        harness.step();
        vqtest::EngineHarness::purgeFileUtils();
    }
    // A playing video in a coloured list-like holder, placed and sized as a screen's content shows it.
    CLCVideo* PlayingVideo() {
        vqJson item;
        EXPECT_TRUE(item.parse(R"({"type":30,"rsc":"v/lesson.mp4","url":"https://media.test/v/lesson.mp4",
                                   "state":200,"w":320,"h":240,"d":60000})"));
        auto* video = dynamic_cast<CLCVideo*>(CLCBase::CreateFromJson(&item, 1000));
        // A fatal gtest assertion cannot be used in a function that returns a value, so null goes
        // back and the caller asserts on it.
        if (!video)
            return nullptr;
        holder = cocos2d::CCLayerColor::create(cocos2d::ccc4(200, 230, 255, 255), 1080, 1200);
        base->addChild(holder);
        holder->addChild(video);
        // Gap, layer colour, anchor and position get distinctive values here, because the
        // full-screen test later looks for exactly these on the returned control.
        video->gap = 12;
        video->layerColor = cocos2d::ccc3(200, 230, 255);
        EXPECT_TRUE(video->Build());
        video->setAnchorPoint(cocos2d::CCPoint(0, 1));
        video->setPosition(cocos2d::CCPoint(40, 900));
        // The scripted length is in place before playback starts.
        players.state.duration = 60;
        video->TogglePlay();
        Step();
        return video;
    }
    void Step() { harness.step(1.0f / 30); }
    // First child of the running scene, which is where CVideoScene is found. The child array
    // itself may be null when a scene has had no children, so it is tested before its count.
    cocos2d::CCNode* RunningScreen() {
        cocos2d::CCScene* running = harness.director().getRunningScene();
        cocos2d::CCArray* children = running ? running->getChildren() : nullptr;
        return children && children->count() ? static_cast<cocos2d::CCNode*>(children->objectAtIndex(0))
                                             : nullptr;
    }

    vqtest::EngineHarness harness;
    vqtest::FakeScreenApp app;
    vqtest::ScriptedVideoPlayers players;
    vqtest::RecordingTimeBars bars;
    vqSceneFrameworkServices framework;
    vqtest::ScopedService<vqSceneServices> frameworkRegistration{&framework};
    cocos2d::CCScene* base = nullptr;
    cocos2d::CCNode* holder = nullptr;
};

// The full-screen button moves the playing control itself, with its player, over the whole window; the
// back button, the back key (through the control's own button) or any other way out brings it back to its
// holder with its look and place, still playing the same player.
TEST_F(VideoFullScreen, BorrowsTheControlAndGivesItBackPlaying) {
    enum class Road { BackButton, BackKey, OtherScreen };
    // The three ways out share one harness and one base scene, so each pass has to clean up after
    // itself at the bottom of the loop.
    for (Road road : {Road::BackButton, Road::BackKey, Road::OtherScreen}) {
        SCOPED_TRACE(static_cast<int>(road));
        CLCVideo* video = PlayingVideo();
        ASSERT_NE(video, nullptr);
        const cocos2d::CCSize before = video->getContentSize();
        // Button 1004 of the control's progress bar is the full-screen one.
        ASSERT_TRUE(video->OnProgressBarButton(1004, nullptr));
        Step();
        auto* screen = dynamic_cast<CVideoScene*>(RunningScreen());
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->GetVideo(), video) << "the control itself, not a copy";
        EXPECT_EQ(video->getParent(), screen);
        EXPECT_TRUE(video->fullScreen);
        EXPECT_EQ(video->playState, CLCVideo::kPlaying);
        // The parameter that hands the control over is already empty once the screen is up, so it
        // does not linger for a later screen.
        EXPECT_EQ(GetGlobalParam("Video"), nullptr);
        EXPECT_EQ(screen->pageAppId, CVideoScene::kPageId);
        // The frame picture and the fitted size are checked one frame after the screen first
        // appears.
        Step();
        EXPECT_NE(video->frameSprite, nullptr);
        EXPECT_LE(video->getContentSize().width, screen->mainSize.width + 1);

        // The first two roads go through the screen's own back handling. The third swaps the
        // screen for an empty scene, so the stack goes from base and full screen to base and
        // empty, and the control has to come home without any back call.
        if (road == Road::BackButton)
            screen->OnBackButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
        else if (road == Road::BackKey)
            screen->keyBackClicked();
        else
            harness.director().replaceScene(cocos2d::CCScene::create());
        Step();
        // The empty scene still covers the base; popping it makes the base the running scene
        // again.
        if (road == Road::OtherScreen) {
            harness.director().popScene();
            Step();
        }
        EXPECT_EQ(harness.director().getRunningScene(), base);
        EXPECT_EQ(video->getParent(), holder);
        EXPECT_FALSE(video->fullScreen);
        EXPECT_FLOAT_EQ(video->gap, 12);
        EXPECT_EQ(video->layerColor.b, 255);
        EXPECT_EQ(video->getPosition().x, 40);
        EXPECT_EQ(video->getPosition().y, 900);
        EXPECT_EQ(video->getAnchorPoint().y, 1);
        EXPECT_EQ(video->getContentSize().width, before.width);
        Step();
        EXPECT_EQ(video->playState, CLCVideo::kPlaying);
        EXPECT_NE(video->frameSprite, nullptr);
        // One player made, one live, and neither a close nor a pause: playback went on through
        // both moves instead of being restarted.
        EXPECT_EQ(players.made, 1);
        EXPECT_EQ(players.live, 1);
        EXPECT_FALSE(players.Called("close"));
        EXPECT_FALSE(players.Called("pause"));
        base->removeAllChildren();
        Step();
        // The live count is not reset. The next pass expects it to be 1 again, which also proves
        // that this pass's player went with its control.
        players.made = 0;
        players.calls.clear();
    }
}

// A holder let go while the control is away takes nothing back: control and player go with the screen.
TEST_F(VideoFullScreen, AHolderReleasedMeanwhileTakesNothingBack) {
    CLCVideo* video = PlayingVideo();
    ASSERT_NE(video, nullptr);
    ASSERT_TRUE(video->OnProgressBarButton(1004, nullptr));
    Step();
    // The control is a child of the full-screen scene at this point, so removing the holder does
    // not take the control along. Popping the scene then leaves it with no holder to return to,
    // and the live count must fall to 0.
    base->removeAllChildren();
    harness.director().popScene();
    Step();
    Step();
    EXPECT_EQ(players.live, 0);
}

TEST_F(VideoFullScreen, NeedsAPublishedVideo) {
    // No "Video" parameter has been set, so there is no control to show and no scene is made.
    EXPECT_EQ(CVideoScene::scene(), nullptr);
}

}  // namespace
