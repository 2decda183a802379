#include "app/public/AppLaunchDelegate.h"
#include "app/launch/vqLaunchWaitingScene.h"
#include "app/public/vqShellServices.h"
#include "app/shell/AppDelegate.h"
#include "testing/StudentShellApp.h"
#include "app/start/vqCommandLine.h"
#include "base/vqJson.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "features/classboard/vqClassBoardRegistration.h"
#include "runtime/vqDialogServices.h"
#include "testing/AppTestFixture.h"
#include "testing/DemoPlatform.h"
#include "testing/RecordingDialogs.h"
#include "testing/ScopedService.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

// The shell's part in a classroom launch: the mode's waiting scene is the shared one.
class WaitingSceneShell : public vqShellServices {
public:
    cocos2d::CCScene* CreateWaitingScene(int) override {
        cocos2d::CCScene* holder = cocos2d::CCScene::create();
        scene = vqLaunchWaitingScene::create();
        if (scene)
            holder->addChild(scene);
        return holder;
    }
    void SaveAppList(vqJson* reply) override { appLists += reply->getArray("data") ? 1 : 0; }
    vqLaunchWaitingScene* scene = nullptr;
    int appLists = 0;
};

// The class-display board's client started against the demo platform, signing in with its device account.
class ClassroomWaitingScene : public vqtest::AppTestFixture {
protected:
    ClassroomWaitingScene() : AppTestFixture("vqstudent") {
        platform.pointClientAt(harness.home().dataRoot(), "vqstudent");
        std::unique_ptr<vqJson> settings = readSettings();
        settings->setChildString("devicelogin", "password", "board601-device");
        // The demo serves plain http on loopback; a deployment takes its client over https only.
        settings->setChildInt("upgrade", "allowloopbackhttp", 1);
        std::string text;
        settings->toString(&text);
        writeSettings(text);
        cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
        resourceRoot = files->getResourceRootPath();
        const char* source = std::getenv("VQ_SOURCE_DIR");
        files->setResourceRootPath(std::string(source ? source : ".") + "/res/");
        installTextTables(R"({"MsgStrings":{"msg_upgrade_saved":"Saved to %s"}})");
    }
    ~ClassroomWaitingScene() override {
        // The scene is still shown: the delegate lets it go as it does when the scene leaves the stack.
        if (AppLaunchDelegate* mode = app ? app->GetLaunchDelegate() : nullptr)
            mode->OnLaunchSceneReleased(mode->GetLaunchScene());
        app.reset();
        vqClearLaunchText();
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(resourceRoot);
    }

    // The board's launch up to its login from the waiting scene.
    void launchBoard() {
        vqSetLaunchText("launchtype=2&landscape=90");
        app = std::make_unique<vqtest::StudentShellApp>();
        app->AttachServices(appServices);
        app->SetMultipleInstancesAllowed(true);
        ASSERT_TRUE(platform.started());
        ASSERT_TRUE(app->applicationDidFinishLaunching());
        ASSERT_NE(shell.scene, nullptr);
        harness.step();
        app->OnPlatformReady();
        ASSERT_EQ(app->GetLaunchState(), kLaunchStateLoggingIn);
    }
    std::string dbValue(const char* sql, const demo::DbValues& values) {
        return platform.db().selectOne(sql, values, "(none)");
    }

    vqtest::DemoPlatform platform;
    vqClassBoardRegistration classBoard;
    vqtest::RecordingDialogs dialogs;
    vqtest::ScopedService<vqDialogServices> dialogsRegistered{dialogs};
    WaitingSceneShell shell;
    vqtest::ScopedService<vqShellServices> shellRegistered{shell};
    std::unique_ptr<AppDelegate> app;
    std::string resourceRoot;
};

TEST_F(ClassroomWaitingScene, BoardSignsInFindsANewerClientAndSavesItWithoutStartingIt) {
    ASSERT_NO_FATAL_FAILURE(launchBoard());
    vqLaunchWaitingScene* scene = shell.scene;
    ASSERT_TRUE(harness.stepUntil([&] { return scene->GetStep() == vqLaunchWaitingScene::kUpgradeFailed; }));

    // Signed in as the board's device account, with a session on the platform.
    ASSERT_TRUE(app->IsLoggedIn());
    EXPECT_EQ(app->GetLoginUserInfo()->m_nUserID, 4001);
    EXPECT_EQ(app->GetSessionValue(),
              dbValue("SELECT token FROM sessions WHERE user_id = ?", {int64_t{4001}}));

    // The seeded newer client lies where the box says, byte for byte, and the launch does not go on.
    const std::string path = scene->GetInstallerPath();
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
              dbValue("SELECT data FROM files WHERE id = ?", {std::string("classshow-300")}));
    EXPECT_EQ(0u, path.find(harness.home().dataRoot().string())) << path;
    EXPECT_EQ(dialogs.boxTexts().back(), "Saved to " + path);
    EXPECT_FALSE(app->IsLaunchComplete());
    EXPECT_EQ(shell.appLists, 0);
}

TEST_F(ClassroomWaitingScene, ACurrentBoardLoadsItsAppsAndFinishesTheLaunch) {
    ASSERT_TRUE(
        platform.db().run("UPDATE kv SET value = ? WHERE key = 'vqDivavu_Version_win'",
                          {std::string(R"({"Version":256,"InstallUrl":"{base}/rest/dl/classshow-300"})")}));
    ASSERT_NO_FATAL_FAILURE(launchBoard());
    vqLaunchWaitingScene* scene = shell.scene;
    ASSERT_TRUE(harness.stepUntil([&] { return scene->GetStep() == vqLaunchWaitingScene::kDone; }));
    EXPECT_EQ(shell.appLists, 1);
    EXPECT_TRUE(app->IsLaunchComplete());
    EXPECT_TRUE(scene->GetInstallerPath().empty());
    EXPECT_TRUE(dialogs.boxes.empty());
}

}  // namespace
