#include "engine/core/CCScene.h"
#include "testing/LoginSessionStores.h"
#include "testing/ScriptedVideoPlayers.h"
#include "tests/e2e/DemoSessionFixture.h"
#include "ui/widgets/content/CLCVideo.h"

#include <gtest/gtest.h>

namespace {

// A pupil watches a published lesson video in content: the control plays it on a scripted player and its
// watch report reaches the platform through the real application object, the upload log and its client.
class DemoVideoControl : public vqtest::DemoPlatformSession {
protected:
    vqtest::LoginSessionStores stores;
    vqtest::ScriptedVideoPlayers players;
};

TEST_F(DemoVideoControl, APupilsWatchedBlocksReachThePlatformWhenTheVideoGoes) {
    ASSERT_TRUE(signIn("pupil02", "pupil123"));
    harness.director().runWithScene(cocos2d::CCScene::create());
    harness.step();
    vqJson item;
    ASSERT_TRUE(item.parse(R"({"type":30,"rsc":"lesson-14.mp4","url":"https://media.test/lesson-14.mp4",
                               "state":200,"w":320,"h":240,"d":40000})"));
    auto* video = dynamic_cast<CLCVideo*>(CLCBase::CreateFromJson(&item, 600));
    ASSERT_NE(video, nullptr);
    harness.director().getRunningScene()->addChild(video);
    ASSERT_TRUE(video->Build());
    players.state.duration = 40;
    video->TogglePlay();
    ASSERT_EQ(video->playState, CLCVideo::kPlaying);
    // Each second watched is one fortieth of the video.
    int watched = 0;
    for (double second : {0.0, 15.0, 25.0}) {
        players.state.position = second;
        ++watched;
        ASSERT_TRUE(harness.stepUntil([&] { return video->GetWatchedPercent() >= watched * 2.5f - 0.01f; }));
    }
    video->removeFromParent();
    EXPECT_TRUE(waitForDb("SELECT user_id || '/' || progress || '/' || last_progress FROM watch_progress "
                          "WHERE video_id = 'lesson-14.mp4' ORDER BY rowid DESC LIMIT 1",
                          {}, "2002/07/25"));
}

// A published video the client has no address for: the platform says where it plays and where the pupil
// stopped last time, and playback starts there.
TEST_F(DemoVideoControl, APublishedVideoPlaysFromWhereThePlatformSaysThePupilStopped) {
    ASSERT_TRUE(signIn("pupil02", "pupil123"));
    platform.db().run("INSERT INTO watch_progress(user_id, video_id, progress, view_increment, last_progress) "
                      "VALUES(2002, 'lesson-hls-1.flv', '01', 1, 5)",
                      {});
    harness.director().runWithScene(cocos2d::CCScene::create());
    harness.step();
    vqJson item;
    ASSERT_TRUE(item.parse(R"({"type":30,"rsc":"lesson-hls-1.flv","w":320,"h":240,"d":8000})"));
    auto* video = dynamic_cast<CLCVideo*>(CLCBase::CreateFromJson(&item, 600));
    ASSERT_NE(video, nullptr);
    harness.director().getRunningScene()->addChild(video);
    ASSERT_TRUE(video->Build());
    players.state.duration = 8;
    video->TogglePlay();
    ASSERT_TRUE(harness.stepUntil([&] { return players.made > 0; }));
    EXPECT_EQ(video->serverState, 200);
    EXPECT_EQ(video->url.rfind(platform.baseUrl() + "/rest/dl/", 0), 0u) << video->url;
    EXPECT_TRUE(players.Called("open " + video->url));
    EXPECT_TRUE(harness.stepUntil([&] { return players.Called("seek 5"); }));
    video->removeFromParent();
}

}  // namespace
