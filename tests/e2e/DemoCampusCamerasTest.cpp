#include "features/media/cameras/vqVideoControlHomeScene.h"
#include "features/media/cameras/vqVideoControlRecords.h"
#include "features/media/vqMediaTools.h"
#include "platform/win/vqVideoPlayerProvider.h"
#include "testing/ScriptedVideoPlayers.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "tests/e2e/PlayingVideoChecks.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/content/CLCVideo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace vqtest {
namespace {

using media::vqVideoControlHomeScene;

class DemoCampusCamerasShell : public DemoNoticesShell {
protected:
    void TearDown() override {
        harness.director().popToRootScene();
        harness.steps(2);
    }
    // The running home scene, once it is on the stage.
    vqVideoControlHomeScene* home() {
        cocos2d::CCScene* scene = harness.director().getRunningScene();
        return scene ? dynamic_cast<vqVideoControlHomeScene*>(
                           static_cast<cocos2d::CCObject*>(scene->getUserData()))
                     : nullptr;
    }

    vqAppEntryRegistration camerasEntry{vqVideoControlHomeScene::kAppId,
                                        vqVideoControlHomeScene::sceneForEntry};
};

class DemoCampusCameras : public DemoCampusCamerasShell {
protected:
    // Whether the player opened the camera's own stream (its address carries the session's ticket).
    bool opened(const char* serial) const {
        const std::string open = "open " + platform.baseUrl() + "/cameras/" + serial + "/live.m3u8?ticket=";
        for (const std::string& call : players.calls)
            if (call.rfind(open, 0) == 0)
                return true;
        return false;
    }

    ScriptedVideoPlayers players;
};

// The cameras on the real media player, streaming what the platform serves.
class DemoCampusCamerasOnAir : public DemoCampusCamerasShell {
protected:
    void SetUp() override {
        DemoCampusCamerasShell::SetUp();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Cut before the client asks, so the waits below are on the client alone.
        ASSERT_TRUE(platform.makeVideoStream("lesson-hls-1"));
    }

    vqMediaTools tools;
    ScopedService<vqMediaToolsServices> toolsRegistered{tools};
    vqVideoPlayerProvider players;
    ScopedService<vqVideoPlayerServices> playersRegistered{players};
};

// A teacher sees the cameras of her own school, plays the first, switches to another and goes full screen
// and back with the same video.
TEST_F(DemoCampusCameras, ATeacherWatchesHerSchoolsCamerasOneAfterAnother) {
    ASSERT_TRUE(signIn("teacher.li", "teach123"));
    ASSERT_NE(openApp(vqVideoControlHomeScene::kAppId), nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return home() && opened("QD501-G1"); }));
    vqVideoControlHomeScene* screen = home();
    EXPECT_EQ(screen->GetMode(), vqVideoControlHomeScene::kCameraView);
    ASSERT_EQ(screen->GetCells().size(), 3u);  // the school's three cameras, none of the east campus

    // The second camera has its sound on: it plays unmuted.
    screen->GetList()->listView->NotifyOwnerTap(screen->GetCells()[1]);
    ASSERT_TRUE(harness.stepUntil([&] { return opened("QD501-C1"); }));
    EXPECT_EQ(screen->GetCurrentCamera()->deviceName, "Classroom 3-1");
    EXPECT_FALSE(screen->GetVideo()->IsMuted());

    CLCVideo* video = screen->GetVideo();
    screen->OnFullScreenToggled();
    ASSERT_TRUE(harness.stepUntil([&] { return home() == nullptr && video->getParent() != nullptr; }));
    screen->OnFullScreenToggled();
    ASSERT_TRUE(harness.stepUntil([&] { return home() == screen; }));
    EXPECT_EQ(screen->GetVideo(), video);
}

// The first camera's stream opens on the player and its pictures come and go on.
TEST_F(DemoCampusCamerasOnAir, TheFirstCamerasPicturePlaysFromThePlatformsStream) {
    ASSERT_TRUE(signIn("teacher.li", "teach123"));
    ASSERT_NE(openApp(vqVideoControlHomeScene::kAppId), nullptr);
    ASSERT_TRUE(harness.stepUntil(
        [&] { return home() && home()->GetVideo() && home()->GetVideo()->frameSprite != nullptr; }));
    CLCVideo* video = home()->GetVideo();
    EXPECT_EQ(video->url.rfind(platform.baseUrl() + "/cameras/QD501-G1/live.m3u8?ticket=", 0), 0u)
        << video->url;
    ExpectPlaysOn(harness, video, 320, 180);
}

}  // namespace
}  // namespace vqtest
