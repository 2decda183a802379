#include "app/AppDelegateBase.h"
#include "app/vqApiSvr.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "engine/core/CCUserDefault.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "testing/EngineHarness.h"
#include "testing/FakeHttpServer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace {

class RecordingDialogs : public vqDialogServices {
public:
    void ShowMsgBox(const char* text, const char*, int flags, cocos2d::CCObject* target,
                    SEL_MsgBoxHandler callback) override {
        boxes.push_back({text ? text : "", flags, target != nullptr && callback != nullptr});
    }
    bool ShowMessageBox(const char* text, const std::vector<vqMsgBoxButton>&) override {
        boxes.push_back({text ? text : "", 0, false});
        return true;
    }
    struct Box {
        std::string text;
        int flags;
        bool handled;
    };
    std::vector<Box> boxes;
};

class TestApp : public AppDelegateBase {
public:
    TestApp() {
        m_nAppId = 201;
        SetMultipleInstancesAllowed(true);
    }
    const char* GetDataFolderName() override { return "vqtest"; }
};

constexpr const char* kGoodReply =
    R"({"result":0,"uid":42,"user_role":2,"uname":"Ann","login_name":"ann","logintoken":"ignored",)"
    R"("maxanalysisdelay":30,"setting":[{"key":"servers.tolmo.api","value":"127.0.0.1:7001"},)"
    R"({"key":"servers.tolmo.api.https","value":"https://api.example:8443"}]})";

std::unique_ptr<vqHttpResponse> MakeReply(int status, const std::string& cookie, const std::string& body) {
    auto response = std::make_unique<vqHttpResponse>();
    std::string headers = "HTTP/1.1 " + std::to_string(status) + " OK\r\nContent-Type: application/json\r\n";
    if (!cookie.empty())
        headers += "Set-Cookie: sc1=" + cookie + "; path=/\r\n";
    headers += "\r\n";
    response->setResult(0, status, "");
    response->setBody(headers.c_str(), static_cast<int>(headers.size()), body.c_str(),
                      static_cast<int>(body.size()));
    return response;
}

class LoginSession : public ::testing::Test {
protected:
    LoginSession() {
        cocos2d::CCUserDefault::purgeSharedUserDefault();
        vqServiceSlot<vqDialogServices>::set(&dialogs);
        harness.home().writeFile("quillan/vqtest/share/ShareSettings.json",
                                 R"({"setting":{"LoginServer":"127.0.0.1:1"}})");
        launched = app.applicationDidFinishLaunching();
        RemoveGlobalParam("exchange_user");
        RemoveGlobalParam("kickout");
    }
    ~LoginSession() override {
        vqServiceSlot<vqDialogServices>::set(nullptr);
        cocos2d::CCUserDefault::purgeSharedUserDefault();
    }

    bool login(int status, const std::string& cookie, const std::string& body, bool silent = false) {
        auto response = MakeReply(status, cookie, body);
        return app.OnLoginReply(status, response.get(), silent, "typed", "ext-1");
    }
    std::unique_ptr<vqJson> savedSettings() {
        auto settings = std::make_unique<vqJson>();
        settings->loadFromFile((harness.home().dataRoot() / "vqtest/share/ShareSettings.json").c_str());
        return settings;
    }

    void SetUp() override { ASSERT_TRUE(launched); }

    testing::EngineHarness harness;
    RecordingDialogs dialogs;
    TestApp app;
    bool launched = false;
};

TEST_F(LoginSession, GoodReplyInstallsUserSessionAndAccount) {
    app.SetPasswordText("secret-pw");
    ASSERT_TRUE(login(200, "tok-1", kGoodReply));
    ASSERT_NE(app.GetLoginUserInfo(), nullptr);
    EXPECT_EQ(app.GetLoginUserInfo()->m_nUserID, 42);
    EXPECT_EQ(app.GetLoginUserInfo()->m_strLoginToken, "tok-1");
    EXPECT_EQ(app.GetLoginUserInfo()->m_strLoginName, "ann");
    EXPECT_EQ(app.GetSessionValue(), "tok-1");
    EXPECT_EQ(app.GetApiSvr()->GetSessionValue(), "tok-1");
    EXPECT_TRUE(app.IsLoggedIn());
    EXPECT_EQ(app.GetPageActivity().GetInterval(), 100);
    EXPECT_EQ(app.GetServerEntry(AppDelegateBase::kApiServer).port, 8443);
    EXPECT_TRUE(dialogs.boxes.empty());

    auto saved = savedSettings();
    EXPECT_STREQ(saved->getChildString("LoginUserInfo", "logintoken", ""), "tok-1");
    EXPECT_EQ(saved->getChildInt("LoginUserInfo", "uid", 0), 42);
    struct stat info {};
    ASSERT_EQ(::stat((harness.home().dataRoot() / "vqtest/share/ShareSettings.json").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    EXPECT_EQ(app.GetSavedUserName(0), "ann");
    EXPECT_EQ(app.GetSavedExternalId(0), "ext-1");
    EXPECT_EQ(app.GetSavedPassword(0), "secret-pw");
}

TEST_F(LoginSession, EmptyLoginNameStoresTheTypedName) {
    std::string body = kGoodReply;
    body.replace(body.find(R"("login_name":"ann")"), 18, R"("login_name":"")");
    ASSERT_TRUE(login(200, "tok-1", body));
    EXPECT_EQ(app.GetLoginUserInfo()->m_strLoginName, "typed");
}

// Bad replies keep the session in force and show one standard message.
TEST_F(LoginSession, BadReplyKeepsThePreviousSession) {
    ASSERT_TRUE(login(200, "tok-1", kGoodReply));
    struct Case {
        const char* name;
        std::string cookie;
        std::string body;
        const char* message;
    } cases[] = {
        {"no cookie", "", kGoodReply, "@error_logintokennull"},
        {"no uid", "tok-2", R"({"result":0,"user_role":2,"uname":"B"})", "@error_userinfo"},
        {"wrong types", "tok-2", R"({"result":0,"uid":"x","user_role":[1],"login_name":{}})",
         "@error_userinfo"},
        {"huge setting", "tok-2",
         [] {
             std::string body = R"({"result":0,"uid":7,"user_role":2,"setting":[)";
             for (int i = 0; i < 2000; ++i)
                 body += std::string(i ? "," : "") + R"({"key":"servers.tolmo.api","value":"h:1"})";
             return body + "]}";
         }(),
         "@error_userinfo"},
    };
    for (const Case& c : cases) {
        dialogs.boxes.clear();
        EXPECT_FALSE(login(200, c.cookie, c.body)) << c.name;
        ASSERT_EQ(dialogs.boxes.size(), 1u) << c.name;
        EXPECT_EQ(dialogs.boxes[0].text, c.message) << c.name;
        EXPECT_EQ(app.GetLoginUserInfo()->m_nUserID, 42) << c.name;
        EXPECT_EQ(app.GetSessionValue(), "tok-1") << c.name;
        EXPECT_STREQ(savedSettings()->getChildString("LoginUserInfo", "logintoken", ""), "tok-1") << c.name;
        EXPECT_EQ(app.GetServerEntry(AppDelegateBase::kApiServer).port, 8443) << c.name;
    }
}

TEST_F(LoginSession, RefusalClearsTokenAndShowsItsMessage) {
    struct Case {
        int status;
        std::string body;
        const char* message;
    } cases[] = {
        {200, R"({"result":5,"msg":"Account locked"})", "Account locked"},
        {200, R"({"result":5})", "@error_loginbyusertoken"},
        {503, "", "@error_unknown"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(login(200, "tok-1", kGoodReply));
        dialogs.boxes.clear();
        EXPECT_FALSE(login(c.status, "", c.body)) << c.message;
        ASSERT_EQ(dialogs.boxes.size(), 1u) << c.message;
        EXPECT_EQ(dialogs.boxes[0].text, c.message);
        EXPECT_EQ(dialogs.boxes[0].flags, kMsgBoxOk | kMsgBoxFailIcon);
        EXPECT_TRUE(app.IsLoginFailed());
        EXPECT_STREQ(savedSettings()->getChildString("LoginUserInfo", "logintoken", "x"), "");
        EXPECT_EQ(app.GetLoginUserInfo()->m_nUserID, 42);  // the record stays until a login replaces it
    }
}

TEST_F(LoginSession, SilentFailureIsShownOnceUntilLogout) {
    EXPECT_FALSE(login(200, "", R"({"result":3})", true));
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_TRUE(dialogs.boxes[0].handled);  // closing it logs out
    EXPECT_FALSE(login(200, "", R"({"result":3})", true));
    EXPECT_EQ(dialogs.boxes.size(), 1u);
    app.Logout(false, false, false);
    EXPECT_FALSE(login(200, "", R"({"result":3})", true));
    EXPECT_EQ(dialogs.boxes.size(), 2u);
}

TEST_F(LoginSession, ExitNoticeRefusesWithoutInstalling) {
    std::string body =
        R"({"result":0,"uid":9,"user_role":2,"setting":[{"key":"var.notice.readexit","value":"Bye"}]})";
    EXPECT_FALSE(login(200, "tok-9", body));
    EXPECT_EQ(app.GetLoginUserInfo(), nullptr);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, "Bye");
    EXPECT_TRUE(dialogs.boxes[0].handled);
}

TEST_F(LoginSession, EyeProtectionFollowsRoleWithoutSetting) {
    std::string teacher = kGoodReply;
    teacher.replace(teacher.find(R"("user_role":2)"), 13, R"("user_role":1)");
    ASSERT_TRUE(login(200, "tok-1", teacher));
    EXPECT_TRUE(app.IsEyeProtectionOn());
    ASSERT_TRUE(login(200, "tok-2", kGoodReply));
    EXPECT_FALSE(app.IsEyeProtectionOn());
}

TEST_F(LoginSession, LogoutKickedOutForgetsOnlyTheCurrentPassword) {
    app.SetPasswordText("other-pw");
    ASSERT_TRUE(app.SaveAccount("bob", "Bob", "other-pw", "", 7));
    app.SetPasswordText("secret-pw");
    ASSERT_TRUE(login(200, "tok-1", kGoodReply));
    app.Logout(true, false, false);
    EXPECT_EQ(app.GetSavedUserName(0), "ann");
    EXPECT_EQ(app.GetSavedPassword(0), "");
    EXPECT_EQ(app.GetSavedPassword(1), "other-pw");
    EXPECT_EQ(app.GetSessionValue(), "");
    EXPECT_EQ(app.GetApiSvr()->GetSessionValue(), "");
    EXPECT_STREQ(savedSettings()->getChildString("LoginUserInfo", "logintoken", "x"), "");
    EXPECT_EQ(GetGlobalParam("kickout"), reinterpret_cast<void*>(1));
    EXPECT_EQ(app.GetSessionCounter(), 1);
}

TEST_F(LoginSession, RestoreLastLoginNeedsASavedToken) {
    ASSERT_TRUE(login(200, "tok-1", kGoodReply));
    EXPECT_TRUE(app.RestoreLastLogin());
    EXPECT_EQ(GetGlobalParam("exchange_user"), reinterpret_cast<void*>(1));  // slot 0 holds the account
    EXPECT_EQ(app.GetSessionValue(), "tok-1");
    app.Logout(false, false, false);
    EXPECT_FALSE(app.RestoreLastLogin());
    EXPECT_TRUE(app.LoadLoginUserInfo());
    EXPECT_EQ(app.GetLoginUserInfo(), nullptr);
}

// The session value reaches the shared API client: its requests carry the "sc1" cookie.
TEST_F(LoginSession, ApiClientSendsTheSessionCookie) {
    testing::FakeHttpServer server;
    std::string body = R"({"result":0,"uid":42,"user_role":2,"login_name":"ann","setting":[)"
                       R"({"key":"servers.tolmo.api","value":")" +
                       server.baseUrl() + R"("}]})";
    ASSERT_TRUE(login(200, "tok-7", body));
    CVQHttpClient* client = app.GetApiSvr()->GetApiSocket();
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->GetSessionCookie(), "tok-7");
}

}  // namespace

namespace {

class Relogin : public LoginSession {
protected:
    void SetUp() override {
        LoginSession::SetUp();
        app.OnPlatformReady();  // the device name is settled here; the login needs it
    }
    void pointLoginServerAt(const std::string& url) {
        app.GetShareSettings()->setChildString("setting", "LoginServer", url.c_str());
        app.LoadServerSettings();
    }
    // Runs frames until the reply has been handled (the relogin client stops then), bounded.
    void runUntil(const std::function<bool()>& done) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < deadline)
            harness.step();
    }
};

TEST_F(Relogin, StoredTokenLogsInAgainSilently) {
    ASSERT_TRUE(login(200, "tok-1", kGoodReply));
    testing::FakeHttpServer server;
    testing::CannedReply reply;
    reply.contentType = "application/json";
    reply.body = R"({"result":0,"uid":42,"user_role":2,"uname":"Ann","login_name":"ann"})";
    reply.headers = {{"Set-Cookie", "sc1=tok-2; path=/"}};
    server.on("POST", "/user/sso", reply);
    pointLoginServerAt(server.baseUrl());
    ASSERT_TRUE(app.ReloginWithToken());
    runUntil([&] { return !app.IsReloginPending(); });
    EXPECT_EQ(app.GetSessionValue(), "tok-2");
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_STREQ(savedSettings()->getChildString("LoginUserInfo", "logintoken", ""), "tok-2");
    EXPECT_EQ(app.GetSavedExternalId(0), "ext-1");  // never the token
}

TEST_F(Relogin, RefusalClearsTheTokenAndShowsItsBoxOnce) {
    ASSERT_TRUE(login(200, "tok-1", kGoodReply));
    testing::FakeHttpServer server;
    testing::CannedReply reply;
    reply.contentType = "application/json";
    reply.body = R"({"result":7,"msg":"Token expired"})";
    server.on("POST", "/user/sso", reply);
    pointLoginServerAt(server.baseUrl());
    for (int attempt = 0; attempt < 2; ++attempt) {
        ASSERT_TRUE(app.ReloginWithToken());
        runUntil([&] { return !app.IsReloginPending(); });
        EXPECT_FALSE(app.IsReloginPending());
    }
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, "Token expired");
    EXPECT_TRUE(dialogs.boxes[0].handled);
    EXPECT_STREQ(savedSettings()->getChildString("LoginUserInfo", "logintoken", "x"), "");
}

}  // namespace
