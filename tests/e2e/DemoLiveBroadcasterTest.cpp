/*
 * Plays a teacher hosting a lesson on a desktop that reports it can stream, and checks what she is
 * told when no broadcaster can be started. The fixture points the client at the demo platform and
 * loads the text tables before it starts the app. The test then signs in over HTTP, waits for the
 * app list, builds a live lesson by hand and starts the broadcast on it. The result is read from
 * the dialog boxes the fixture records.
 */
#include "app/shell/vqAppList.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/live/vqLiveBroadcastStart.h"
#include "features/live/vqLiveCardList.h"
#include "features/live/vqLiveData.h"
#include "features/live/vqLiveItemInfo.h"
#include "testing/RecordingPlatform.h"
#include "tests/e2e/DemoShellFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// The desktop the platform layer stands for can stream, but no broadcaster program is made for it.
class StreamingDesktop : public vqtest::RecordingPlatform {
public:
    bool CanLiveStream() override { return true; }
};

// A teacher goes live with one of her lessons from the client's live lessons.
class DemoLiveBroadcaster : public vqtest::ShellAppFixture<> {
protected:
    DemoLiveBroadcaster() {
        platform.pointClientAt(harness.home().dataRoot(), "vqstudent");
        // The text tables are found through the environment variable, so the test can run from
        // another directory; without it the path is taken from the current one.
        const char* source = std::getenv("VQ_SOURCE_DIR");
        std::ifstream tables(std::string(source ? source : ".") + "/res/TextTables.json");
        installTextTables(std::string(std::istreambuf_iterator<char>(tables), {}).c_str());
    }
    // The app belongs to the base class, whose members outlive those declared here. Ending it now
    // means it is gone before the platform, the desktop and the desktop's registration are
    // destroyed.
    ~DemoLiveBroadcaster() override { app.reset(); }
    void SetUp() override {
        ASSERT_TRUE(platform.started());
        startApp();
    }

    vqtest::DemoPlatform platform;
    StreamingDesktop desktop;
    vqtest::ScopedService<CPlatformInterface> desktopRegistered{desktop};
};

// Hosting asks for the broadcaster; without one for this system the teacher is told where to host
// instead, and no installer is offered or fetched.
TEST_F(DemoLiveBroadcaster, HostingWithoutABroadcasterForThisSystemSaysWhereToHostInstead) {
    vqtest::ShellLogin login(*app, "teacher.wang");
    CVQHttpClient* client = app->GetHttpClientFactory().CreateLoginHttpClient();
    ASSERT_NE(client, nullptr);
    ASSERT_TRUE(client->Login("teacher.wang", nullptr, nullptr, nullptr, "teach123", nullptr, nullptr, 201, 274,
                              &login, httpresponse_selector(vqtest::ShellLogin::OnLoginReply), 0, 0, nullptr,
                              nullptr));
    ASSERT_TRUE(harness.stepUntil([&] { return login.answered; }));
    ASSERT_TRUE(login.accepted);
    ASSERT_TRUE(harness.stepUntil([&] { return shell.GetAppList().IsLoaded(); }));
    harness.director().runWithScene(cocos2d::CCScene::create());
    harness.step();

    auto* hub = new vqLiveVideoV2::vqLiveData();
    auto* list = new vqLiveVideoV2::vqLiveCardList();
    list->init();
    list->setHub(hub);
    vqLiveVideoV2::vqLiveItemInfo* lesson = vqLiveVideoV2::vqLiveItemInfo::create();
    // The hub and the list come from new, but the lesson comes from create(), so it is retained
    // here to balance the release() at the end.
    lesson->retain();
    lesson->id = "L102";
    lesson->liveType = 1;
    lesson->owner = 1001;
    lesson->liveState = 2;
    vqLiveVideoV2::vqLiveBroadcastStart::ResetGuard();
    vqLiveVideoV2::vqLiveBroadcastStart::Start(list, lesson);
    harness.step();
    ASSERT_FALSE(dialogs.boxTexts().empty());
    const std::string told = dialogs.boxTexts().back();
    // The two searches check opposite things: the first phrase has to be found, the second must be
    // missing.
    EXPECT_NE(told.find("not made for this computer's system"), std::string::npos) << told;
    EXPECT_EQ(told.find("Download"), std::string::npos) << told;
    EXPECT_FALSE(app->IsAppDownloading(1068)) << "no installer is fetched";
    lesson->release();
    list->release();
    hub->release();
}

}  // namespace
