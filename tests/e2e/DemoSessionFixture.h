#pragma once

#include "app/AppDelegateBase.h"
#include "app/server/vqHttpClients.h"
#include "base/vqHttpResponse.h"
#include "runtime/CVQHttpClient.h"
#include "testing/DemoPlatform.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <utility>
#include <vector>

namespace vqtest {

class TestApp : public vqtest::TestAppBase {
public:
    time_t now = 1700000000;
    time_t Now() override { return now; }
    // The shell names its login folder after its launch mode; partial downloads live in its tmp folder.
    const char* GetAppNameById(int appId) override { return appId == 11 ? "vqshell" : nullptr; }
};

// Signs in through the client's own login request and hands the reply to the application object, as the
// login scene does.
class LoginCaller : public cocos2d::CCObject {
public:
    explicit LoginCaller(AppDelegateBase& app) : app_(app) {}
    void OnLoginReply(int status, vqHttpResponse* response, void*) {
        accepted = app_.OnLoginReply(status, response, false, loginName.c_str(), "");
        if (accepted)
            app_.OnLoginSucceeded();
        answered = true;
    }
    void OnKeyValue(int result, void*, const char* text) { values.emplace_back(result, text ? text : ""); }

    std::string loginName;
    bool answered = false;
    bool accepted = false;
    std::vector<std::pair<int, std::string>> values;

private:
    AppDelegateBase& app_;
};

// The real application object signing in to the demo platform through its own login request.
class DemoPlatformSession : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(launchAt(app, platform)); }

    // True when the client accepted the login.
    bool signIn(const std::string& loginName, const std::string& password) {
        CVQHttpClient* client = app.GetHttpClientFactory().CreateLoginHttpClient();
        EXPECT_NE(client, nullptr);
        if (!client)
            return false;
        client->retain();
        caller.loginName = loginName;
        caller.answered = false;
        bool sent = client->Login(loginName.c_str(), nullptr, nullptr, nullptr, password.c_str(), nullptr,
                                  nullptr, 201, 274, &caller,
                                  httpresponse_selector(LoginCaller::OnLoginReply), 0, 0, nullptr, nullptr);
        EXPECT_TRUE(sent);
        EXPECT_TRUE(sent && harness.stepUntil([&] { return caller.answered; }));
        vqHttpClients::ReleaseHttpClient(client);
        return caller.accepted;
    }

    std::string dbValue(const char* sql, const demo::DbValues& values) {
        return platform.db().selectOne(sql, values, "(none)");
    }
    bool waitForDb(const char* sql, const demo::DbValues& values, const std::string& expected) {
        return harness.stepUntil([&] { return dbValue(sql, values) == expected; });
    }

    vqtest::DemoPlatform platform;
    TestApp app;
    LoginCaller caller{app};
};

}  // namespace vqtest
