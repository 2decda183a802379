#pragma once

#include "app/public/AppLaunchDelegate.h"
#include "app/public/vqShellServices.h"
#include "app/shell/AppDelegate.h"
#include "testing/StudentShellApp.h"
#include "app/start/vqCommandLine.h"
#include "base/vqTextTableCodec.h"
#include "engine/core/CCFileUtils.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqLoginServices.h"
#include "runtime/vqTextTables.h"
#include "testing/AppTestFixture.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingLoginServices.h"
#include "testing/RecordingPlatform.h"
#include "testing/RecordingShell.h"
#include "testing/ScopedService.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace vqtest {

// The student client's application object started in a launch mode, with the home-page subsystem and
// the platform replaced by recorders. A mode of a feature is there while the test holds its registration.
class LaunchModeFixture : public AppTestFixture {
protected:
    LaunchModeFixture() : AppTestFixture("vqstudent") {
        vqSetTextTables(nullptr);
        vqClearLaunchText();
        std::string tables =
            R"({"RscStrings":{"appchinesename":"Quillan","classideappname":"Class IDE",)"
            R"("classtoolsappname":"Class Tools"},"MsgStrings":{"msg_shell_confirm_content":"Quit Quillan?",)"
            R"("msg_classide_confirm_content":"Quit the IDE?","msg_classtools_confirm_content":"Quit the tools?"}})";
        vqScrambleTextTable(&tables);
        harness.home().writeFile("res/936.res", tables);
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath((harness.home().root() / "res").string());
        writeSettingsWith(R"("devicelogin":{"password":"device-secret"})");
    }
    ~LaunchModeFixture() override {
        stop();
        for (const char* service : {"special_item_uri", "special_area_id", "special_item_id"})
            RemoveGlobalParam(service);
        vqClearLaunchText();
    }

    // A login asks the API server for its table: it is the fixture's own fake, never a name to look up.
    void writeSettingsWith(const std::string& members) {
        writeSettings(R"({"setting":{"LoginServer":"127.0.0.1:1","ApiServer":")" + api.baseUrl() + R"("},)" +
                      members + "}");
    }

    // Starts in the mode of the launch text up to the platform's ready answer.
    void start(const char* launchText) {
        vqSetLaunchText(launchText);
        app = std::make_unique<vqtest::StudentShellApp>();
        app->AttachServices(appServices);
        app->SetMultipleInstancesAllowed(true);
        ASSERT_TRUE(app->applicationDidFinishLaunching());
        ASSERT_NE(app->GetLaunchDelegate(), nullptr);
    }
    // The platform is ready: the launch runs on to its login (state 8) or its end.
    void runLaunch() {
        // A shown waiting scene moves the launch on once it runs.
        if (app->GetLaunchState() == kLaunchStateLocalDocuments)
            app->ContinueLaunch();
        ASSERT_EQ(app->GetLaunchState(), kLaunchStatePlatformReady);
        app->OnPlatformReady();
    }
    AppLaunchDelegate& mode() { return *app->GetLaunchDelegate(); }
    void stop() {
        if (app && app->GetLaunchDelegate()) {
            // What a real waiting scene does when the delegate holds its last reference.
            AppLaunchDelegate* delegate = app->GetLaunchDelegate();
            delegate->OnLaunchSceneReleased(delegate->GetLaunchScene());
        }
        app.reset();
    }

    FakeHttpServer api;
    RecordingPlatform platform;
    RecordingShell shell;
    RecordingLoginServices loginScenes;
    std::unique_ptr<AppDelegate> app;
    ScopedService<CPlatformInterface> platformRegistered{platform};
    ScopedService<vqShellServices> shellRegistered{shell};
    ScopedService<vqLoginServices> loginScenesRegistered{loginScenes};
};

}  // namespace vqtest
