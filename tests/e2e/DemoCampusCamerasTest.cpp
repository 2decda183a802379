#include "features/media/cameras/vqVideoControlHomeScene.h"
#include "features/media/cameras/vqVideoControlRecords.h"
#include "testing/ScriptedVideoPlayers.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/content/CLCVideo.h"

#include <gtest/gtest.h>

#include <string>

namespace vqtest {
namespace {

using media::vqVideoControlHomeScene;

class DemoCampusCameras : public DemoNoticesShell {
protected:
    void TearDown() override {
        harness.director().popToRootScene();
        harness.steps(2);
    }
    std::string stream(const char* serial) const {
        return "open " + platform.baseUrl() + "/cameras/" + serial + "/live.m3u8";
    }
    // The running home scene, once it is on the stage.
    vqVideoControlHomeScene* home() {
        cocos2d::CCScene* scene = harness.director().getRunningScene();
        return scene ? dynamic_cast<vqVideoControlHomeScene*>(
                           static_cast<cocos2d::CCObject*>(scene->getUserData()))
                     : nullptr;
    }

    ScriptedVideoPlayers players;
    vqAppEntryRegistration camerasEntry{vqVideoControlHomeScene::kAppId,
                                        vqVideoControlHomeScene::sceneForEntry};
};

// A teacher sees the cameras of her own school, plays the first, switches to another and goes full screen
// and back with the same video.
TEST_F(DemoCampusCameras, ATeacherWatchesHerSchoolsCamerasOneAfterAnother) {
    ASSERT_TRUE(signIn("teacher.li", "teach123"));
    ASSERT_NE(openApp(vqVideoControlHomeScene::kAppId), nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return home() && players.Called(stream("QD501-G1")); }));
    vqVideoControlHomeScene* screen = home();
    EXPECT_EQ(screen->GetMode(), vqVideoControlHomeScene::kCameraView);
    ASSERT_EQ(screen->GetCells().size(), 3u);  // the school's three cameras, none of the east campus

    // The second camera has its sound on: it plays unmuted.
    screen->GetList()->listView->NotifyOwnerTap(screen->GetCells()[1]);
    ASSERT_TRUE(harness.stepUntil([&] { return players.Called(stream("QD501-C1")); }));
    EXPECT_EQ(screen->GetCurrentCamera()->deviceName, "Classroom 3-1");
    EXPECT_FALSE(screen->GetVideo()->IsMuted());

    CLCVideo* video = screen->GetVideo();
    screen->OnFullScreenToggled();
    ASSERT_TRUE(harness.stepUntil([&] { return home() == nullptr && video->getParent() != nullptr; }));
    screen->OnFullScreenToggled();
    ASSERT_TRUE(harness.stepUntil([&] { return home() == screen; }));
    EXPECT_EQ(screen->GetVideo(), video);
}

}  // namespace
}  // namespace vqtest
