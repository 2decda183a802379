#pragma once

#include "app/shell/AppDelegate.h"
#include "app/server/vqHttpClients.h"
#include "base/vqHttpResponse.h"
#include "runtime/CVQHttpClient.h"
#include "testing/DemoPlatform.h"
#include "testing/ShellAppFixture.h"

#include <gtest/gtest.h>

namespace vqtest {

// Signs in as the login scene does: the reply goes to the application object, and an accepted login
// succeeds.
class ShellLogin : public cocos2d::CCObject {
public:
    ShellLogin(AppDelegate& app, const char* loginName) : app_(app), loginName_(loginName) {}
    void OnLoginReply(int status, vqHttpResponse* response, void*) {
        accepted = app_.OnLoginReply(status, response, false, loginName_, "") && app_.OnLoginSucceeded();
        answered = true;
    }
    bool answered = false;
    bool accepted = false;

private:
    AppDelegate& app_;
    const char* loginName_;
};

// The student client's own application object and shell against the demo platform, with the chat service,
// the web views and the platform recorded.
class DemoPlatformShell : public vqtest::ShellAppFixture<> {
protected:
    explicit DemoPlatformShell(const char* dataFolder = "vqstudent") : ShellAppFixture(dataFolder) {
        platform.pointClientAt(harness.home().dataRoot(), dataFolder);
        platformServices.networkType = 51;
    }
    // The application object goes while the platform still answers.
    ~DemoPlatformShell() override { app.reset(); }

    void SetUp() override {
        ASSERT_TRUE(platform.started());
        startApp();
    }

    bool signIn(const char* loginName = "pupil01", const char* password = "pupil123") {
        CVQHttpClient* client = app->GetHttpClientFactory().CreateLoginHttpClient();
        if (!client)
            return false;
        client->retain();
        ShellLogin login(*app, loginName);
        bool sent =
            client->Login(loginName, nullptr, nullptr, nullptr, password, nullptr, nullptr, 201, 274,
                          &login, httpresponse_selector(ShellLogin::OnLoginReply), 0, 0, nullptr, nullptr);
        bool answered = sent && harness.stepUntil([&] { return login.answered; });
        vqHttpClients::ReleaseHttpClient(client);
        return answered && login.accepted;
    }

    vqtest::DemoPlatform platform;
};

}  // namespace vqtest
