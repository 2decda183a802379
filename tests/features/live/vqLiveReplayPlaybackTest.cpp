// The recording of an ended lesson through the real media player: a clip made at test time, streamed by the
// loopback server, starts at the lesson's replay position.

#include "features/live/vqLiveDetailScene.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/live/vqLiveData.h"
#include "features/live/vqLiveItemInfo.h"
#include "testing/FfmpegProgram.h"
#include "tests/features/live/LiveFixture.h"
#include "tests/features/live/LiveTestServices.h"
#include "ui/common/vqVideoPlayerServices.h"
#include "ui/widgets/content/CLCVideo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

class LiveReplayPlayback : public live_test::LiveFixture {
protected:
    void SetUp() override {
        // Set before a player opens its sound output, so SDL uses its dummy driver and the test
        // runs on a machine without a sound device.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_NO_FATAL_FAILURE(LiveFixture::SetUp());
        ASSERT_TRUE(live_test::ServeTestClip(harness, server, "/replay/clip.mp4", 100));
        hub = new vqLiveVideoV2::vqLiveData();
    }
    void TearDown() override {
        // The detail scene was built with the hub, so the screens go before the hub is released.
        live_test::LeaveScreens(harness);
        hub->release();
        LiveFixture::TearDown();
    }

    live_test::RealVideoPlayers players;
    // Declared after players and therefore destroyed before it, so the registration never outlasts
    // the object it points to.
    vqtest::ScopedService<vqVideoPlayerServices> playersRegistered{players};
    vqLiveVideoV2::vqLiveData* hub = nullptr;
};

TEST_F(LiveReplayPlayback, AnEndedCourseStartsAtItsStoredPosition) {
    vqLiveVideoV2::vqLiveItemInfo* record = vqLiveVideoV2::vqLiveItemInfo::create();
    record->id = "L1";
    record->liveType = 1;
    record->liveState = 3;
    record->owner = 77;
    record->isReview = true;
    record->reviewPrice = 0;
    record->reviewUrl = server.baseUrl() + "/replay/clip.mp4";
    // The clip lasts 100 seconds, so starting at 95 leaves five seconds to play and is far from
    // what a start at 0 would show.
    record->replayPos = 95;
    cocos2d::CCScene* scene = vqLiveVideoV2::vqLiveDetailScene::scene(hub, record, 0);
    ASSERT_NE(nullptr, scene);
    cocos2d::CCDirector::sharedDirector()->pushScene(scene);
    auto* screen = static_cast<vqLiveVideoV2::vqLiveDetailScene*>(scene->getUserObject());
    // The player is made and moves on only while frames are stepped, so it may still be null on
    // the first looks.
    ASSERT_TRUE(harness.stepUntil([&] {
        return screen->player() && screen->player()->GetPlayPosition() >= 95;
    })) << (screen->player() ? screen->player()->GetPlayPosition() : -1);
    // The upper bound allows half a second beyond the clip's length and rules out a wild position.
    EXPECT_LT(screen->player()->GetPlayPosition(), 100.5);
}

}  // namespace
