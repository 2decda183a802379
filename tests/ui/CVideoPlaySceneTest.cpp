/*
 * Publishes a parsed video description as the global parameter "VideoJson", asks the scene
 * framework to open the play screen, and reads that screen back off the running scene two frames
 * later. Scripted players take the place of real playback, so the tests can check how many players
 * were made, what state the control is in and where it sits. A description that cannot be used
 * still gives a screen, while an absent one gives none.
 */
#include "ui/scene/CVideoPlayScene.h"

#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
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

class VideoPlayScreen : public ::testing::Test {
protected:
    VideoPlayScreen() : harness(cocos2d::CCSize(1080, 1920), 160) {
        // Without VQ_SOURCE_DIR the resources are looked up in ./res/, relative to the directory
        // the test runs in.
        const char* source = std::getenv("VQ_SOURCE_DIR");
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(std::string(source ? source : ".") +
                                                                     "/res/");
        base = cocos2d::CCScene::create();
        harness.director().runWithScene(base);
        harness.step();
        players.state.duration = 60;
    }
    // The opened screen is popped and one more frame run while the file utilities still exist;
    // purging them comes last.
    ~VideoPlayScreen() override {
        harness.director().popToRootScene();
        harness.step();
        vqtest::EngineHarness::purgeFileUtils();
    }
    // The screen the image list's video entry opens, a frame later; null when none opened.
    CVideoPlayScene* open(const char* description) {
        // The parameter gets the address of this local, so it is removed again before the function
        // returns.
        vqJson json;
        EXPECT_TRUE(json.parse(description));
        SetGlobalParam("VideoJson", &json);
        const bool opened = framework.OpenVideoPlayScreen();
        RemoveGlobalParam("VideoJson");
        harness.step(1.0f / 30);
        harness.step(1.0f / 30);
        cocos2d::CCScene* running = harness.director().getRunningScene();
        // The screen hangs on its scene as the user object. If the base scene is still running,
        // the cast has no CVideoPlayScene to find and gives null.
        return opened && running ? dynamic_cast<CVideoPlayScene*>(running->getUserObject()) : nullptr;
    }

    vqtest::EngineHarness harness;
    vqtest::FakeScreenApp app;
    vqtest::ScriptedVideoPlayers players;
    vqtest::RecordingTimeBars bars;
    vqSceneFrameworkServices framework;
    // Declared after the framework it points to, and so destroyed before it.
    vqtest::ScopedService<vqSceneServices> frameworkRegistration{&framework};
    cocos2d::CCScene* base = nullptr;
};

TEST_F(VideoPlayScreen, PlaysTheDescribedVideoCentredInTheMainArea) {
    CVideoPlayScene* screen = open(R"({"type":30,"rsc":"v/lesson.mp4","url":"https://media.test/v/lesson.mp4",
                                       "state":200,"w":320,"h":240,"d":60000})");
    ASSERT_NE(screen, nullptr);
    CLCVideo* video = screen->GetVideo();
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->playState, CLCVideo::kPlaying);
    EXPECT_EQ(players.made, 1);
    const cocos2d::CCSize shown = video->getContentSize();
    EXPECT_LE(shown.height, screen->mainSize.height + 1);
    // Equal margins on both sides mean centred: 800 shown in an area 1000 wide must start 100 in.
    // One point is allowed for rounding.
    EXPECT_NEAR(video->getPositionX() - screen->mainPosition.x, (screen->mainSize.width - shown.width) / 2,
                1);
    EXPECT_NEAR(video->getPositionY() - screen->mainPosition.y, (screen->mainSize.height - shown.height) / 2,
                1);
}

TEST_F(VideoPlayScreen, AnUnusableDescriptionLeavesAnEmptyControl) {
    CVideoPlayScene* screen = open(R"({"type":30,"w":"wide"})");
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->GetVideo(), nullptr);
    EXPECT_NE(screen->GetVideo()->playState, CLCVideo::kPlaying);
}

TEST_F(VideoPlayScreen, NeedsAPublishedDescription) {
    EXPECT_EQ(CVideoPlayScene::scene(), nullptr);
    EXPECT_FALSE(framework.OpenVideoPlayScreen());
}

}  // namespace
