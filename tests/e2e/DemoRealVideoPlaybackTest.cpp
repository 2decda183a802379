#include "testing/LoginSessionStores.h"
#include "engine/core/CCScene.h"
#include "features/media/vqMediaTools.h"
#include "platform/win/vqVideoPlayerProvider.h"
#include "tests/e2e/DemoSessionFixture.h"
#include "tests/e2e/PlayingVideoChecks.h"
#include "ui/widgets/content/CLCVideo.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The video control on the real media player: the stream the platform cuts for a published video plays
// from its download address.
class DemoRealVideoPlayback : public vqtest::DemoPlatformSession {
protected:
    void SetUp() override {
        vqtest::DemoPlatformSession::SetUp();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Cut before the client asks, so the waits below are on the client alone.
        ASSERT_TRUE(platform.makeVideoStream("lesson-hls-1"));
    }

    vqtest::LoginSessionStores stores;
    vqMediaTools tools;
    vqtest::ScopedService<vqMediaToolsServices> toolsRegistered{tools};
    vqVideoPlayerProvider players;
    vqtest::ScopedService<vqVideoPlayerServices> playersRegistered{players};
};

TEST_F(DemoRealVideoPlayback, APublishedVideosPicturesPlayFromThePlatformsStream) {
    ASSERT_TRUE(signIn("pupil02", "pupil123"));
    harness.director().runWithScene(cocos2d::CCScene::create());
    harness.step();
    vqJson item;
    ASSERT_TRUE(item.parse(R"({"type":30,"rsc":"lesson-hls-1","w":320,"h":180,"d":8000})"));
    auto* video = dynamic_cast<CLCVideo*>(CLCBase::CreateFromJson(&item, 600));
    ASSERT_NE(video, nullptr);
    harness.director().getRunningScene()->addChild(video);
    ASSERT_TRUE(video->Build());
    video->TogglePlay();
    ASSERT_TRUE(harness.stepUntil([&] { return video->frameSprite != nullptr; }));
    EXPECT_EQ(video->url.rfind(platform.baseUrl() + "/rest/dl/", 0), 0u) << video->url;
    vqtest::ExpectPlaysOn(harness, video, 320, 180);
    video->removeFromParent();
}

}  // namespace
