/*
 * Plays a video control in a base scene, presses its full-screen button and follows the scripted
 * player into a copy on a new running scene and back. The fixture sets up the engine, the fakes
 * and the base scene; PlayingVideo adds the embedded control and RunningScreen reads what the
 * director shows now. Results of a press are looked at after a Step.
 */
#include "ui/scene/vqVideoControlFullScreenScene.h"

#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCFileUtils.h"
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
        // Without VQ_SOURCE_DIR the working directory counts as the source root.
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(std::string(source ? source : ".") + "/res/");
        base = cocos2d::CCScene::create();
        harness.director().runWithScene(base);
        harness.step();
    }
    ~VideoFullScreen() override {
        // The body runs before the members are destroyed, so the controls can still reach the
        // fakes as they go.
        base->removeAllChildren();
        harness.step();
        cocos2d::CCFileUtils::purgeFileUtils();
    }
    CLCVideo* PlayingVideo() {
        vqJson item;
        EXPECT_TRUE(item.parse(R"({"type":30,"rsc":"v/lesson.mp4","url":"https://media.test/v/lesson.mp4",
                                   "state":200,"w":320,"h":240,"d":60000})"));
        auto* video = dynamic_cast<CLCVideo*>(CLCBase::CreateFromJson(&item, 1000));
        if (!video)
            return nullptr;
        base->addChild(video);
        EXPECT_TRUE(video->Build());
        // Matches the item's "d", which is in milliseconds: 60000 is 60 seconds.
        players.state.duration = 60;
        video->TogglePlay();
        Step();
        return video;
    }
    void Step() { harness.step(1.0f / 30); }
    cocos2d::CCNode* RunningScreen() {
        cocos2d::CCScene* running = harness.director().getRunningScene();
        cocos2d::CCArray* children = running ? running->getChildren() : nullptr;
        // Null when no scene runs or it has no children.
        return children && children->count() ? static_cast<cocos2d::CCNode*>(children->objectAtIndex(0)) : nullptr;
    }

    vqtest::EngineHarness harness;
    vqtest::FakeScreenApp app;
    vqtest::ScriptedVideoPlayers players;
    vqtest::RecordingTimeBars bars;
    vqSceneFrameworkServices framework;
    // Declared after `framework`, so it is destroyed before the object it points to.
    vqtest::ScopedService<vqSceneServices> frameworkRegistration{&framework};
    cocos2d::CCScene* base = nullptr;
};

// The full-screen button shows the playing video over the whole window with the same player; its back, or
// the copy's own full-screen button, brings the player back to the control in the content.
TEST_F(VideoFullScreen, TakesThePlayerOverAndGivesItBack) {
    CLCVideo* embedded = PlayingVideo();
    ASSERT_NE(embedded, nullptr);
    ASSERT_NE(embedded->frameSprite, nullptr);
    // The same id, 1004, opens the screen from the embedded control and closes it from the copy.
    ASSERT_TRUE(embedded->OnProgressBarButton(1004, nullptr));
    Step();
    auto* screen = dynamic_cast<vqVideoControlFullScreenScene*>(RunningScreen());
    ASSERT_NE(screen, nullptr);
    CLCVideo* shown = screen->GetVideo();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->fullScreen);
    EXPECT_EQ(shown->playState, CLCVideo::kPlaying);
    // The embedded control gives up its frame while the copy plays, and the "Video" global is
    // empty again.
    EXPECT_EQ(embedded->frameSprite, nullptr);
    EXPECT_EQ(GetGlobalParam("Video"), nullptr);
    Step();
    ASSERT_NE(shown->frameSprite, nullptr);
    EXPECT_LE(shown->getContentSize().width, screen->mainSize.width);
    EXPECT_LE(shown->getContentSize().height, screen->mainSize.height);

    ASSERT_TRUE(shown->OnProgressBarButton(1004, nullptr));
    Step();
    EXPECT_EQ(harness.director().getRunningScene(), base);
    Step();
    EXPECT_EQ(embedded->playState, CLCVideo::kPlaying);
    EXPECT_NE(embedded->frameSprite, nullptr);
    // One player made, one alive and no "close" call: it was handed over both ways, not reopened.
    EXPECT_EQ(players.made, 1);
    EXPECT_EQ(players.live, 1);
    EXPECT_FALSE(players.Called("close"));
}

TEST_F(VideoFullScreen, NeedsAPublishedVideo) {
    // No video was played here, so there is nothing to show and no scene is made.
    EXPECT_EQ(vqVideoControlFullScreenScene::scene(), nullptr);
}

}  // namespace
