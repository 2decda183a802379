#pragma once

#include "app/shell/AppDelegate.h"
#include "app/shell/vqShellObject.h"
#include "base/vqHttpResponse.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/CVQHttpClient.h"
#include "testing/AppTestFixture.h"
#include "testing/DemoPlatform.h"
#include "testing/RecordingChat.h"
#include "testing/RecordingDialogs.h"
#include "testing/RecordingLoginServices.h"
#include "testing/RecordingPlatform.h"
#include "testing/RecordingWebViews.h"
#include "testing/ScopedService.h"

#include <gtest/gtest.h>

#include <memory>

namespace vqtest {

// Signs in as the login scene does: the reply goes to the application object, and an accepted login
// succeeds.
class ShellLogin : public cocos2d::CCObject {
public:
    explicit ShellLogin(AppDelegate& app) : app_(app) {}
    void OnLoginReply(int status, vqHttpResponse* response, void*) {
        accepted = app_.OnLoginReply(status, response, false, "pupil01", "") && app_.OnLoginSucceeded();
        answered = true;
    }
    bool answered = false;
    bool accepted = false;

private:
    AppDelegate& app_;
};

// The student client's own application object and shell against the demo platform, with the chat service,
// the web views and the platform recorded.
class DemoPlatformShell : public vqtest::AppTestFixture {
protected:
    DemoPlatformShell() : AppTestFixture("vqstudent") {
        platform.pointClientAt(harness.home().dataRoot(), "vqstudent");
        webViews.localServerPort = 8123;
        platformServices.networkType = 51;
    }
    ~DemoPlatformShell() override { app.reset(); }

    void SetUp() override {
        ASSERT_TRUE(platform.started());
        app = std::make_unique<AppDelegate>();
        app->AttachServices(appServices);
        app->SetMultipleInstancesAllowed(true);
        ASSERT_TRUE(app->applicationDidFinishLaunching());
        app->OnPlatformReady();
    }

    bool signIn() {
        CVQHttpClient* client = app->CreateLoginHttpClient();
        if (!client)
            return false;
        client->retain();
        ShellLogin login(*app);
        bool sent =
            client->Login("pupil01", nullptr, nullptr, nullptr, "pupil123", nullptr, nullptr, 201, 274,
                          &login, httpresponse_selector(ShellLogin::OnLoginReply), 0, 0, nullptr, nullptr);
        bool answered = sent && harness.stepUntil([&] { return login.answered; });
        AppDelegateBase::ReleaseHttpClient(client);
        return answered && login.accepted;
    }

    vqtest::DemoPlatform platform;
    vqtest::RecordingDialogs dialogs;
    vqtest::RecordingPlatform platformServices;
    vqtest::RecordingChat chat;
    vqtest::RecordingWebViews webViews;
    vqtest::RecordingLoginServices loginScenes;
    vqShellObject shell;
    vqtest::ScopedService<vqDialogServices> dialogsRegistered{dialogs};
    vqtest::ScopedService<CPlatformInterface> platformRegistered{platformServices};
    vqtest::ScopedService<vqChatServices> chatRegistered{chat};
    vqtest::ScopedService<vqWebViewServices> webViewsRegistered{webViews};
    vqtest::ScopedService<vqLoginServices> loginScenesRegistered{loginScenes};
    vqtest::ScopedService<vqShellServices> shellRegistered{shell};
    std::unique_ptr<AppDelegate> app;
};

}  // namespace vqtest
