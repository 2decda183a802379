/*
 * Feeds crafted login replies to the application object and checks what a login installs, what a
 * refusal leaves in place and what a logout takes away. LoginSession hands replies straight to the
 * reply handler, Relogin sends the stored token to a fake login server, and SessionParts adds
 * recorders for the user list, the web views, the platform and the session's other parts. The
 * settings file on disk is read back as well, because the stored token has to follow the session
 * in memory. Fake API servers answer the follow-up requests, which are handled while frames run.
 */
#include "app/AppDelegateBase.h"
#include "app/accounts/vqLoginTokenSeal.h"
#include "app/public/vqApiSvr.h"
#include "app/public/vqSessionDataServices.h"
#include "app/public/vqUserDatabaseServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqWebViewServices.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "engine/core/CCEGLView.h"
#include "engine/core/CCUserDefault.h"
#include "os/KeyFileProtection.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/CPlatformInterface.h"
#include "testing/EngineHarness.h"
#include "testing/FakeHttpServer.h"
#include "testing/ScopedService.h"
#include "testing/AppTestFixture.h"
#include "testing/RecordingDialogs.h"
#include "testing/TestAppBase.h"
#include "testing/RecordingPlatform.h"
#include "testing/RecordingUserList.h"
#include "testing/RecordingSessionParts.h"
#include "testing/RecordingWebViews.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The fake API servers here serve no server table; its retry box is tested with the table.
class LoginDialogs : public vqtest::RecordingDialogs {
public:
    // Left in the record, that box would upset the exact counts the tests make. A null text is
    // passed on without being compared.
    void ShowMsgBox(const char* text, const char* title, int flags, cocos2d::CCObject* target,
                    SEL_MsgBoxHandler callback) override {
        if (text && std::string(text) == "@msg_getapisvr_error")
            return;
        RecordingDialogs::ShowMsgBox(text, title, flags, target, callback);
    }
};

class TestApp : public vqtest::TestAppBase {
public:
    // A test that sets the member moves time by hand, as the reminder test does to jump to one
    // second past a limit.
    time_t Now() override { return now != 0 ? now : TestAppBase::Now(); }
    time_t now = 0;  // 0: the wall clock
};

// API_URL becomes the fixture's own fake API server: a login asks it for the server table.
constexpr const char* kGoodReplyTemplate =
    R"({"result":0,"uid":42,"user_role":2,"uname":"Ann","login_name":"ann","logintoken":"ignored",)"
    R"("maxanalysisdelay":30,"setting":[{"key":"servers.tolmo.api","value":"127.0.0.1:7001"},)"
    R"({"key":"servers.tolmo.api.https","value":"API_URL"}]})";

// Builds a response as if it had come over the network, with a header block and a body. An empty
// cookie leaves the Set-Cookie line out, which is how a case sends a reply without a token.
std::unique_ptr<vqHttpResponse> MakeReply(int status, const std::string& cookie, const std::string& body) {
    auto response = std::make_unique<vqHttpResponse>();
    std::string headers = "HTTP/1.1 " + std::to_string(status) + " OK\r\nContent-Type: application/json\r\n";
    if (!cookie.empty())
        headers += "Set-Cookie: sc1=" + cookie + "; path=/\r\n";
    // The empty line ends the header block, so it has to come after the optional cookie line.
    headers += "\r\n";
    response->setResult(0, status, "");
    response->setBody(headers.c_str(), static_cast<int>(headers.size()), body.c_str(),
                      static_cast<int>(body.size()));
    return response;
}

class LoginSession : public vqtest::AppTestFixture {
protected:
    LoginSession() {
        cocos2d::CCUserDefault::purgeSharedUserDefault();
        // Replies are handed over directly, so no fake is needed behind the login server entry
        // here; Relogin points it at one. The API entry must work, since a login asks that server
        // for its table.
        writeSettings(R"({"setting":{"LoginServer":"127.0.0.1:1","ApiServer":")" + api.baseUrl() + R"("}})");
        launched = app.applicationDidFinishLaunching();
        RemoveGlobalParam("exchange_user");
        RemoveGlobalParam("kickout");
    }
    ~LoginSession() override {
        cocos2d::CCUserDefault::purgeSharedUserDefault();
    }

    // The last two values are the typed user name and the external id, which tests look for later
    // in the user record and the saved account. The response is freed when this returns, so the
    // handler has to be done with it by then.
    bool login(int status, const std::string& cookie, const std::string& body, bool silent = false) {
        auto response = MakeReply(status, cookie, body);
        return app.OnLoginReply(status, response.get(), silent, "typed", "ext-1");
    }

    void SetUp() override { ASSERT_TRUE(launched); }

    // The login token the settings file keeps, opened as the next start opens it ("x" for none at all).
    std::string storedToken() {
        auto saved = readSettings();
        os::KeyFileProtection protector;
        // The file keeps the token sealed, so it is opened inside the parsed settings before it is
        // read.
        vqLoginTokenSeal(&protector).OpenToken(saved.get());
        // The default tells a missing entry from an emptied one: a refusal or a logout leaves "",
        // a file without the entry gives "x".
        return saved->getChildString("LoginUserInfo", "logintoken", "x");
    }

    // The raw bytes, not the parsed document, so that a token in plain text would be found
    // wherever it stood.
    std::string settingsText() {
        std::ifstream in(settingsFile(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // The good reply with its API server at the fake.
    std::string goodReply() const {
        std::string body = kGoodReplyTemplate;
        // Replaces the 7 characters of the placeholder with the address of the fake, which is
        // known only at run time.
        return body.replace(body.find("API_URL"), 7, api.baseUrl());
    }

    // The server and the dialogs are declared before the application and so outlive it; the
    // registration comes last and is undone first.
    vqtest::FakeHttpServer api;
    LoginDialogs dialogs;
    TestApp app;
    bool launched = false;
    vqtest::ScopedService<vqDialogServices> dialogsRegistered{dialogs};
};

TEST_F(LoginSession, GoodReplyInstallsUserSessionAndAccount) {
    // Set before the login, because the login saves it together with the account.
    app.SetPasswordText("secret-pw");
    ASSERT_TRUE(login(200, "tok-1", goodReply()));
    ASSERT_NE(app.GetLoginUserInfo(), nullptr);
    EXPECT_EQ(app.GetLoginUserInfo()->m_nUserID, 42);
    // The token comes from the sc1 cookie; the logintoken member of the body says "ignored" and
    // must not turn up here.
    EXPECT_EQ(app.GetLoginUserInfo()->m_strLoginToken, "tok-1");
    EXPECT_EQ(app.GetLoginUserInfo()->m_strLoginName, "ann");
    EXPECT_EQ(app.GetSessionValue(), "tok-1");
    EXPECT_EQ(app.GetApiSvr()->GetSessionValue(), "tok-1");
    EXPECT_TRUE(app.IsLoggedIn());
    // The reply carries maxanalysisdelay 30 and the expected interval is 100, so the number is not
    // taken over as it stands.
    EXPECT_EQ(app.GetClientReports().GetPageActivity().GetInterval(), 100);
    // The reply names two API addresses, and the one under the https key has to win over port
    // 7001.
    EXPECT_EQ(app.GetServerEntries().Get(vqServerEntries::kApiServer).port, api.port());
    EXPECT_TRUE(dialogs.boxes.empty());

    auto saved = readSettings();
    EXPECT_EQ(storedToken(), "tok-1");
    // The token must not be readable in the file, although the line above shows that it can be
    // opened from there.
    EXPECT_EQ(settingsText().find("tok-1"), std::string::npos) << settingsText();
    EXPECT_EQ(saved->getChildInt("LoginUserInfo", "uid", 0), 42);
    struct stat info {};
    ASSERT_EQ(::stat(settingsFile().c_str(), &info), 0);
    // Read and write for the owner and nothing for anyone else.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // The account just used is in slot 0, with the login name from the reply and not the typed
    // one.
    EXPECT_EQ(app.GetSavedAccounts()->GetSavedUserName(0), "ann");
    EXPECT_EQ(app.GetSavedAccounts()->GetSavedExternalId(0), "ext-1");
    EXPECT_EQ(app.GetSavedAccounts()->GetSavedPassword(0), "secret-pw");
}

// The title names the user only while signed in: a sign-out, by hand or because the platform ended the
// session, takes the name away again.
TEST_F(LoginSession, WindowTitleNamesTheLoggedInUserUntilTheSignOut) {
    ASSERT_NE(app.GetLaunchDelegate(), nullptr);
    // Taken before the first login, so it is the plain title each sign-out has to bring back.
    const std::string title = harness.view().getWindowTitle();
    // The second round logs in again after a sign-out, so it also shows that the name comes back.
    // The name is the reply's uname, Ann, and not the login name ann.
    for (bool kickedOut : {false, true}) {
        SCOPED_TRACE(kickedOut);
        ASSERT_TRUE(login(200, "tok-1", goodReply()));
        EXPECT_EQ(harness.view().getWindowTitle(), title + ":Ann");
        app.Logout(kickedOut, false, false);
        EXPECT_EQ(harness.view().getWindowTitle(), title);
    }
}

TEST_F(LoginSession, EmptyLoginNameStoresTheTypedName) {
    std::string body = goodReply();
    // The 18 characters are the whole member "login_name":"ann", quotes included.
    body.replace(body.find(R"("login_name":"ann")"), 18, R"("login_name":"")");
    ASSERT_TRUE(login(200, "tok-1", body));
    EXPECT_EQ(app.GetLoginUserInfo()->m_strLoginName, "typed");
}

// Bad replies keep the session in force and show one standard message.
TEST_F(LoginSession, BadReplyKeepsThePreviousSession) {
    // There has to be a session in force first, or there would be nothing for the bad replies to
    // damage.
    ASSERT_TRUE(login(200, "tok-1", goodReply()));
    // A body that is good in every other way still fails without the cookie. With a cookie, a
    // missing uid, members of the wrong type and an oversized setting list all end in the same
    // message.
    struct Case {
        const char* name;
        std::string cookie;
        std::string body;
        const char* message;
    } cases[] = {
        {"no cookie", "", goodReply(), "@error_logintokennull"},
        {"no uid", "tok-2", R"({"result":0,"user_role":2,"uname":"B"})", "@error_userinfo"},
        {"wrong types", "tok-2", R"({"result":0,"uid":"x","user_role":[1],"login_name":{}})",
         "@error_userinfo"},
        {"huge setting", "tok-2",
         [] {
             // The entries are well formed and the reply carries a valid uid 7, so the 2000
             // entries are what gets it refused. A comma goes before each entry except the first.
             std::string body = R"({"result":0,"uid":7,"user_role":2,"setting":[)";
             for (int i = 0; i < 2000; ++i)
                 body += std::string(i ? "," : "") + R"({"key":"servers.tolmo.api","value":"h:1"})";
             return body + "]}";
         }(),
         "@error_userinfo"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that a count of one means one box for this reply.
        dialogs.boxes.clear();
        EXPECT_FALSE(login(200, c.cookie, c.body)) << c.name;
        ASSERT_EQ(dialogs.boxes.size(), 1u) << c.name;
        EXPECT_EQ(dialogs.boxes[0].text, c.message) << c.name;
        // The old user, token, stored token and API port are all checked, because a reply taken
        // over in part would leave the session mixed.
        EXPECT_EQ(app.GetLoginUserInfo()->m_nUserID, 42) << c.name;
        EXPECT_EQ(app.GetSessionValue(), "tok-1") << c.name;
        EXPECT_EQ(storedToken(), "tok-1") << c.name;
        EXPECT_EQ(app.GetServerEntries().Get(vqServerEntries::kApiServer).port, api.port()) << c.name;
    }
}

TEST_F(LoginSession, RefusalClearsTokenAndShowsItsMessage) {
    // The server's own message is shown when there is one. A refusal without it gets the token
    // message, and a 503 with an empty body the unknown-error message.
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
        // Each refusal clears the stored token, so every round needs a new login to have one to
        // clear.
        ASSERT_TRUE(login(200, "tok-1", goodReply()));
        dialogs.boxes.clear();
        EXPECT_FALSE(login(c.status, "", c.body)) << c.message;
        ASSERT_EQ(dialogs.boxes.size(), 1u) << c.message;
        EXPECT_EQ(dialogs.boxes[0].text, c.message);
        EXPECT_EQ(dialogs.boxes[0].flags, kMsgBoxOk | kMsgBoxFailIcon);
        EXPECT_TRUE(app.IsLoginFailed());
        // Empty and not "x": the entry is still in the file but holds no token.
        EXPECT_EQ(storedToken(), "");
        EXPECT_EQ(app.GetLoginUserInfo()->m_nUserID, 42);  // the record stays until a login replaces it
    }
}

// The number of boxes goes 1, 1, 2: the second silent failure adds none, and the logout makes the
// next one visible again.
TEST_F(LoginSession, SilentFailureIsShownOnceUntilLogout) {
    EXPECT_FALSE(login(200, "", R"({"result":3})", true));
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_TRUE(dialogs.boxes[0].handled());  // closing it logs out
    EXPECT_FALSE(login(200, "", R"({"result":3})", true));
    EXPECT_EQ(dialogs.boxes.size(), 1u);
    app.Logout(false, false, false);
    EXPECT_FALSE(login(200, "", R"({"result":3})", true));
    EXPECT_EQ(dialogs.boxes.size(), 2u);
}

TEST_F(LoginSession, ExitNoticeRefusesWithoutInstalling) {
    // The result is 0 and there is a uid and a cookie, so the non-empty readexit entry alone turns
    // this reply into a refusal.
    std::string body =
        R"({"result":0,"uid":9,"user_role":2,"setting":[{"key":"var.notice.readexit","value":"Bye"}]})";
    EXPECT_FALSE(login(200, "tok-9", body));
    EXPECT_EQ(app.GetLoginUserInfo(), nullptr);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, "Bye");
    EXPECT_TRUE(dialogs.boxes[0].handled());
}

TEST_F(LoginSession, EyeProtectionFollowsRoleWithoutSetting) {
    std::string teacher = goodReply();
    // The 13 characters are the whole member "user_role":2. Role 1 switches eye protection on when
    // the reply says nothing about it.
    teacher.replace(teacher.find(R"("user_role":2)"), 13, R"("user_role":1)");
    ASSERT_TRUE(login(200, "tok-1", teacher));
    EXPECT_TRUE(app.IsEyeProtectionOn());
    // A second login with role 2 shows that the choice is made anew and not kept from the user
    // before.
    ASSERT_TRUE(login(200, "tok-2", goodReply()));
    EXPECT_FALSE(app.IsEyeProtectionOn());
}

TEST_F(LoginSession, OnlineTimeRemindersComeOnceEachWhileEyeProtectionIsOn) {
    installTextTables(R"({"MsgStrings":{"msg_tips_onlinetime15":"15 minutes","msg_tips_onlinetime25":"25 minutes",)"
                      R"("msg_tips_onlinetime40":"40 minutes"},"RscStrings":{"btntxt_ok":"OK"}})");
    vqtest::RecordingPlatform platform;
    vqtest::ScopedService<CPlatformInterface> platformRegistered(platform);
    ASSERT_TRUE(login(200, "tok-1", goodReply()));
    app.now = 1700000000;
    EXPECT_TRUE(app.ShowOnlineTimeTip()) << "no reminders without eye protection";
    // 3000 seconds lie beyond the last limit, 40 minutes or 2400 seconds, so a reminder that
    // ignored the missing eye protection would show here.
    app.now += 3000;
    EXPECT_TRUE(app.ShowOnlineTimeTip());
    EXPECT_TRUE(platform.boxes.empty());

    std::string pupil = goodReply();
    pupil.replace(pupil.find(R"("user_role":2)"), 13, R"("user_role":1)");
    ASSERT_TRUE(login(200, "tok-2", pupil));
    // The clock stands still during the next call, so the first tick and the steps below count
    // from the same second.
    const time_t start = app.now;
    EXPECT_FALSE(app.ShowOnlineTimeTip()) << "the time online starts with the first tick";
    struct Step {
        // Seconds since the first tick. A reminder comes once its limit has passed, not when it is
        // reached: 15 minutes are 900 seconds, so 900 shows nothing and 901 shows the box. Between
        // the limits and long after the last one nothing is repeated.
        int elapsed;
        bool shown;
        const char* text;
    } steps[] = {{900, false, nullptr},          {901, true, "15 minutes"}, {1400, false, nullptr},
                 {1501, true, "25 minutes"},     {2400, false, nullptr},    {2401, true, "40 minutes"},
                 {90000, false, nullptr}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.elapsed);
        app.now = start + step.elapsed;
        size_t before = platform.boxes.size();
        EXPECT_EQ(app.ShowOnlineTimeTip(), step.shown);
        // Fatal, because the lines below read the last box and need it to belong to this step.
        ASSERT_EQ(platform.boxes.size(), before + (step.shown ? 1 : 0));
        if (!step.shown)
            continue;
        vqJson box;
        ASSERT_TRUE(box.parse(platform.boxes.back().c_str()));
        EXPECT_STREQ(box.getString("msg", ""), step.text);
        // The defaults here and below differ from the expected values, so a missing member fails
        // the check instead of passing by accident.
        EXPECT_STREQ(box.getString("title", "x"), "");
        EXPECT_EQ(box.getInt("icon", 0), 2);
        EXPECT_FALSE(box.getBool("bEdit", true));
        std::vector<vqJsonNode*>* buttons = box.getArray("btns");
        ASSERT_NE(buttons, nullptr);
        ASSERT_EQ(buttons->size(), 1u);
        vqJson* button = buttons->front()->getObject();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getInt("id", 0), 20001);
        EXPECT_STREQ(button->getString("text", ""), "OK");
    }
}

TEST_F(LoginSession, LogoutKickedOutForgetsOnlyTheCurrentPassword) {
    app.SetPasswordText("other-pw");
    // Saved before the login, so that ann's account takes slot 0 and bob moves to slot 1.
    ASSERT_TRUE(app.GetSavedAccounts()->SaveAccount("bob", "Bob", "other-pw", "", 7));
    // Replaces the text used for bob, so the two accounts hold different passwords and the checks
    // can tell which one was forgotten.
    app.SetPasswordText("secret-pw");
    ASSERT_TRUE(login(200, "tok-1", goodReply()));
    // The first argument marks a logout forced from outside. It empties the password in slot 0 but
    // leaves that account's name in the list.
    app.Logout(true, false, false);
    EXPECT_EQ(app.GetSavedAccounts()->GetSavedUserName(0), "ann");
    EXPECT_EQ(app.GetSavedAccounts()->GetSavedPassword(0), "");
    EXPECT_EQ(app.GetSavedAccounts()->GetSavedPassword(1), "other-pw");
    EXPECT_EQ(app.GetSessionValue(), "");
    // The API client keeps a session value of its own, which has to be emptied together with the
    // application's.
    EXPECT_EQ(app.GetApiSvr()->GetSessionValue(), "");
    EXPECT_EQ(storedToken(), "");
    EXPECT_EQ(GetGlobalParam("kickout"), reinterpret_cast<void*>(1));
    EXPECT_EQ(app.GetSessionCounter(), 1);
}

TEST_F(LoginSession, RestoreLastLoginNeedsASavedToken) {
    ASSERT_TRUE(login(200, "tok-1", goodReply()));
    EXPECT_TRUE(app.RestoreLastLogin());
    EXPECT_EQ(GetGlobalParam("exchange_user"), reinterpret_cast<void*>(1));  // slot 0 holds the account
    EXPECT_EQ(app.GetSessionValue(), "tok-1");
    app.Logout(false, false, false);
    // The logout emptied the stored token, and without one there is no login to restore.
    EXPECT_FALSE(app.RestoreLastLogin());
    // Loading succeeds even though nothing is there to load; the caller has to look at the user
    // record, which stays null.
    EXPECT_TRUE(app.LoadLoginUserInfo());
    EXPECT_EQ(app.GetLoginUserInfo(), nullptr);
}

// The session value reaches the shared API client: its requests carry the "sc1" cookie.
TEST_F(LoginSession, ApiClientSendsTheSessionCookie) {
    vqtest::FakeHttpServer server;
    // The reply moves the API server to this second fake. The test reads the cookie from the
    // client and sends nothing itself.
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
        // The base check on the launch comes first, before the platform step that builds on it.
        LoginSession::SetUp();
        app.OnPlatformReady();  // the device name is settled here; the login needs it
    }
    // The parsed entries are loaded again after the change, since they do not follow the settings
    // text by themselves.
    void pointLoginServerAt(const std::string& url) {
        app.GetShareSettings()->setChildString("setting", "LoginServer", url.c_str());
        app.GetServerEntries().Load(app.GetShareSettings());
    }
    // Runs frames until the reply has been handled (the relogin client stops then), bounded.
    void runUntil(const std::function<bool()>& done) {
        // A monotonic clock is used, so a change of the system time cannot stretch or cut the five
        // seconds. Running out is not reported here, so the caller has to check the result itself.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < deadline)
            harness.step();
    }
};

TEST_F(Relogin, StoredTokenLogsInAgainSilently) {
    // Supplies the stored token and the saved account with ext-1 that the relogin works from.
    ASSERT_TRUE(login(200, "tok-1", goodReply()));
    vqtest::FakeHttpServer server;
    vqtest::CannedReply reply;
    reply.contentType = "application/json";
    reply.body = R"({"result":0,"uid":42,"user_role":2,"uname":"Ann","login_name":"ann"})";
    reply.headers = {{"Set-Cookie", "sc1=tok-2; path=/"}};
    server.on("POST", "/user/sso", reply);
    pointLoginServerAt(server.baseUrl());
    ASSERT_TRUE(app.ReloginWithToken());
    // The fake is local to the test and goes before the application, so the relogin has to be over
    // when the test ends.
    runUntil([&] { return !app.IsReloginPending(); });
    EXPECT_EQ(app.GetSessionValue(), "tok-2");
    // The server table is asked for at the API fake, so this server sees the token login and
    // nothing else.
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_TRUE(dialogs.boxes.empty());
    // The renewed token has to reach the file too, or the next start would try the old one.
    EXPECT_EQ(storedToken(), "tok-2");
    EXPECT_EQ(app.GetSavedAccounts()->GetSavedExternalId(0), "ext-1");  // never the token
}

TEST_F(Relogin, RefusalClearsTheTokenAndShowsItsBoxOnce) {
    ASSERT_TRUE(login(200, "tok-1", goodReply()));
    vqtest::FakeHttpServer server;
    vqtest::CannedReply reply;
    reply.contentType = "application/json";
    reply.body = R"({"result":7,"msg":"Token expired"})";
    server.on("POST", "/user/sso", reply);
    pointLoginServerAt(server.baseUrl());
    // The first refusal clears the token, yet the second attempt still starts and is refused
    // again. Both are silent logins, so they share the one box shown until a logout.
    for (int attempt = 0; attempt < 2; ++attempt) {
        ASSERT_TRUE(app.ReloginWithToken());
        runUntil([&] { return !app.IsReloginPending(); });
        EXPECT_FALSE(app.IsReloginPending());
    }
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, "Token expired");
    EXPECT_TRUE(dialogs.boxes[0].handled());
    EXPECT_EQ(storedToken(), "");
}

}  // namespace

namespace {

// The recorder writes these ids as text, so the expected lists below spell them "event 1063" and
// "event 1062".
constexpr int kLoggedInEvent = 1063;
constexpr int kLoggingOutEvent = 1062;

// Puts the login and logout events into the same record as the calls of the session's parts.
class EventRecorder : public cocos2d::CCObject {
public:
    // Both events go to one handler. The list is borrowed and has to outlive the recorder.
    explicit EventRecorder(std::vector<std::string>* calls) : calls_(calls) {
        for (int id : {kLoggedInEvent, kLoggingOutEvent})
            CGlobalEvent::AddListener(id, 0, this, globalevent_selector(EventRecorder::OnEvent), nullptr);
    }
    // The listeners hold this object's address, so an event raised after its end would reach freed
    // memory if they stayed.
    ~EventRecorder() override { CGlobalEvent::RemoveListenersOf(this); }
    void OnEvent(int id, void*, void*, void*) { calls_->push_back("event " + std::to_string(id)); }

private:
    std::vector<std::string>* calls_;
};

// Every member of the session's state back at its start value.
void expectClearedSessionState(const vqSessionState& state) {
    // Tests first fill the state with true, true, 17, 4 and 3, all different from the start
    // values, so a member that was forgotten shows up here.
    EXPECT_FALSE(state.startCommandLogin);
    EXPECT_FALSE(state.waitingApp);
    EXPECT_EQ(state.waitedAppCallId, 0);
    EXPECT_EQ(state.classFriendCount, 0);
    EXPECT_EQ(state.schoolLabFlags, 0);
}

// A login and a logout reach every part of the session, including those registered by other subsystems.
class SessionParts : public LoginSession {
protected:
    // The launch ends its own session set-up first, so that it cannot drop the login's requests.
    void SetUp() override {
        // The base set-up runs first, because the platform step needs a launched application.
        LoginSession::SetUp();
        app.OnPlatformReady();
        // Drops what the launch recorded, so that the lists compared later begin with the login.
        parts.calls.clear();
    }
    // The session's parts record into this fixture, which goes before the application object.
    void TearDown() override { app.Logout(false, false, false); }
    // The 8 characters replaced are the member "uid":42. The extra text goes directly behind the
    // opening brace, so it has to end in a comma, as in "unicom":1, for a carrier flag.
    std::string replyFor(int uid, const std::string& extra = "") const {
        std::string body = goodReply();
        body.replace(body.find(R"("uid":42)"), 8, R"("uid":)" + std::to_string(uid));
        return body.insert(1, extra);
    }
    // Frames run until done holds, bounded.
    void runUntil(const std::function<bool()>& done) {
        // The limit keeps a reply that never comes from hanging the run; the checks after the wait
        // then fail instead.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < deadline)
            harness.step();
    }
    bool hasRequest(const std::string& path) const {
        for (const vqtest::RecordedRequest& request : api.requests()) {
            if (request.path == path)
                return true;
        }
        return false;
    }

    // The parts, their maker and the event recorder all write to this one list, so the order
    // between calls and events can be checked. It is declared first because the other two refer to
    // it.
    vqtest::RecordingSessionParts parts;
    vqtest::RecordingSessionPartsMaker partsMaker{parts.calls};
    EventRecorder events{&parts.calls};
    vqtest::RecordingUserList userList;
    vqtest::RecordingWebViews webViews;
    vqtest::RecordingPlatform platform;
    vqtest::ScopedService<vqSessionDataServices> partsRegistered{parts};
    vqtest::ScopedService<vqSessionPartsMaker> partsMakerRegistered{partsMaker};
    vqtest::ScopedService<vqUserDatabaseServices> userListRegistered{userList};
    vqtest::ScopedService<vqWebViewServices> webViewsRegistered{webViews};
    vqtest::ScopedService<CPlatformInterface> platformRegistered{platform};
};

TEST_F(SessionParts, LoginStoresTheUserAndStartsItsFollowUps) {
    ASSERT_TRUE(login(200, "tok-1", goodReply()));
    EXPECT_EQ(userList.storedUids, std::vector<int>{42});
    // The order matters: listeners hear of the login after the comments and both sets of powers
    // have been dealt with, and the log upload comes last.
    EXPECT_EQ(parts.calls, (std::vector<std::string>{"comments", "app powers", "organisation powers",
                                                     "event 1063", "log upload"}));
    // The server table is asked for with the new session.
    ASSERT_TRUE(api.waitForRequests(1));
    // The request already carries the cookie of this login, so the session value has to be
    // installed before it is sent.
    vqtest::RecordedRequest table = api.requests()[0];
    EXPECT_EQ(table.path, "/rest/common/app_setting.ashx");
    EXPECT_EQ(table.cookie("sc1"), "tok-1");
}

// Own avatars are redrawn only when the same user logs in again.
TEST_F(SessionParts, OwnLogosRefreshOnlyForTheSameUser) {
    // The user changes between the second and third login. User 7 gets no refresh at first and one
    // when logging in again, just like user 42 before.
    struct Case {
        int uid;
        bool refreshed;
    } cases[] = {{42, false}, {42, true}, {7, false}, {7, true}};
    for (const Case& c : cases) {
        parts.calls.clear();
        ASSERT_TRUE(login(200, "tok-1", replyFor(c.uid))) << c.uid;
        // Looks at the first entry alone, so a refresh that came after other calls would not
        // count. The empty check keeps the index valid.
        bool refreshed = !parts.calls.empty() && parts.calls[0] == "own logos";
        EXPECT_EQ(refreshed, c.refreshed) << c.uid;
    }
}

TEST_F(SessionParts, ClassUpgradeTimeClearsStoredGroupsWhenItChanges) {
    // The clears are a running total. 100 is new and gives 1, 100 again stays at 1, 250 gives 2,
    // and 0 counts as a change too and gives 3.
    struct Case {
        const char* time;
        int clears;
        const char* exitNotice;
    } cases[] = {{"100", 1, ""}, {"100", 1, ""}, {"250", 2, ""}, {"0", 3, ""},
                 // A refusing exit notice after a new time: the time is kept, so the groups go at once.
                 {"300", 4, "Bye"}, {"300", 4, ""}};
    for (const Case& c : cases) {
        std::string body = R"({"result":0,"uid":42,"user_role":2,"login_name":"ann","setting":[)"
                           R"({"key":"var.upgradeclass.lasttime","value":")" +
                           std::string(c.time) + R"("},{"key":"var.notice.readexit","value":")" +
                           c.exitNotice + R"("}]})";
        // The login is expected to hold exactly when the case has no notice text; an entry with an
        // empty value does not refuse it.
        EXPECT_EQ(login(200, "tok-1", body), *c.exitNotice == '\0') << c.time;
        EXPECT_EQ(userList.groupClears, c.clears) << c.time;
    }
}

// Members a server does not send, or sends in another shape, are passed over; the login still holds.
TEST_F(SessionParts, OddMembersOfAGoodReplyAreIgnored) {
    // A path map of 20000 entries does not spoil the login, in contrast to the 2000 setting
    // entries that get a reply refused.
    const std::string hugePathMap = [] {
        std::string list = R"("path_map":[)";
        for (int i = 0; i < 20000; ++i)
            list += std::string(i ? "," : "") + R"({"path":"/a/)" + std::to_string(i) + R"(","appid":5})";
        return list + "],";
    }();
    // Each text is placed between two regular members of the reply and therefore ends in a comma.
    struct Case {
        const char* name;
        std::string members;
    } cases[] = {
        {"unknown and malformed setting entries",
         R"("setting":[{"key":"servers.unknown","value":"h:1"},5,"x",{"key":7,"value":{}},{"value":"h:2"}],)"},
        {"setting not an array", R"("setting":{"key":"servers.tolmo.api","value":"h:1"},)"},
        {"dns list of another shape", R"("dns_list":[1,{"a":2}],)"},
        {"dns list with odd values", R"("dns_list":{"api.example":7,"":"","x":null},)"},
        {"huge path map", hugePathMap},
        {"flags of other types", R"("is_main_dev":"yes","unicom":"1","maxanalysisdelay":"soon",)"},
    };
    for (const Case& c : cases) {
        std::string body =
            R"({"result":0,"uid":42,"user_role":2,"login_name":"ann",)" + c.members + R"("uname":"Ann"})";
        ASSERT_TRUE(login(200, "tok-3", body)) << c.name;
        EXPECT_EQ(app.GetLoginUserInfo()->m_nUserID, 42) << c.name;
        // Some cases offer h:1 as a server address in a malformed place, and a changed port would
        // show that it had been taken.
        EXPECT_EQ(app.GetServerEntries().Get(vqServerEntries::kApiServer).port, api.port()) << c.name;
        // An entry with an unknown key is not written to the settings either, even though its
        // shape is right.
        EXPECT_EQ(app.GetShareSettings()->getChildString("setting", "servers.unknown", nullptr), nullptr)
            << c.name;
        EXPECT_TRUE(dialogs.boxes.empty()) << c.name;
    }
}

TEST_F(SessionParts, LoginResetsTheAppSwitches) {
    ASSERT_TRUE(login(200, "tok-1", goodReply()));
    // Each switch is set against its start value, so the checks after the second login can tell a
    // reset from a value that was never touched.
    app.GetAppSwitches() = {false, true, {3, 5}};
    ASSERT_TRUE(login(200, "tok-2", goodReply()));
    EXPECT_TRUE(app.GetAppSwitches().paymentsEnabled);
    EXPECT_FALSE(app.GetAppSwitches().paidAppsBanned);
    EXPECT_TRUE(app.GetAppSwitches().bannedAppIds.empty());
}

// Upload workers read whether videos are compressed first: the login's setting, else compressed.
TEST_F(SessionParts, TheVideoCompressionSettingReachesTheWorkersForTheSessionOnly) {
    // The rate before any login is the value that the logout and a reply without the entry have to
    // lead back to.
    EXPECT_EQ(appServices.GetVideoTranscodeRate(), 4);
    std::string reply = goodReply();
    // The 11 characters are the opening of the setting list, so the new entry goes in first and
    // the others stay.
    reply.replace(reply.find(R"("setting":[)"), 11,
                  R"("setting":[{"key":"var.video.transcode.rate","value":"0"},)");
    ASSERT_TRUE(login(200, "tok-1", reply));
    EXPECT_EQ(appServices.GetVideoTranscodeRate(), 0);
    app.Logout(false, false, false);
    EXPECT_EQ(appServices.GetVideoTranscodeRate(), 4);
    // A login without the entry must not bring back the 0 of the session before.
    ASSERT_TRUE(login(200, "tok-2", goodReply()));
    EXPECT_EQ(appServices.GetVideoTranscodeRate(), 4);
}

TEST_F(SessionParts, SessionSetUpTakesNetworkTypeAndImageLimit) {
    // Both values are put in place before the login, because the session set-up reads them while
    // the login is handled.
    platform.networkType = 3;
    app.GetShareSettings()->setInt("enablemaximage", 1);
    ASSERT_TRUE(login(200, "tok-1", goodReply()));
    EXPECT_EQ(app.GetNetworkType(), 3);
    // The limit now holds for the shorter side.
    EXPECT_TRUE(app.NeedsImageShrink(1081, 1200));
    // The shorter side decides: 1081 by 1200 is over the limit with 1081, while 1000 by 4000 stays
    // under it with 1000 in spite of its long side.
    EXPECT_FALSE(app.NeedsImageShrink(1000, 4000));
}

TEST_F(SessionParts, LogoutEndsEveryPartOfTheSession) {
    ASSERT_TRUE(login(200, "tok-1", goodReply()));
    // A connected pair lets the test watch both sides: the registered end as its owner, the other
    // as the peer.
    int ends[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
    // The address of the variable is registered, not just the number in it, which is how the
    // logout can set it to -1.
    app.GetSockets().Register(&ends[0]);
    app.GetSessionState() = {true, true, 17, 4, 3};
    // Cleared after the login, so that the list compared below holds the logout's calls alone.
    parts.calls.clear();

    app.Logout(false, false, false);
    EXPECT_EQ(webViews.closed, std::vector<int64_t>{0});
    EXPECT_EQ(platform.screenCaptureStops, 1);
    // The session's stores go with it, once the logout is announced.
    EXPECT_EQ(parts.calls, (std::vector<std::string>{"event 1062", "session parts gone"}));
    expectClearedSessionState(app.GetSessionState());
    // The registered socket is closed: its owner sees -1 and the peer sees the end.
    EXPECT_EQ(ends[0], -1);
    char byte;
    // A read of 0 bytes means that the other side is closed. If the logout had left it open, this
    // read would block.
    EXPECT_EQ(::read(ends[1], &byte, 1), 0);
    ::close(ends[1]);
    // The registry knows the address of a local array, so the entry has to go before the array
    // does.
    app.GetSockets().Unregister(&ends[0]);
}

// A logout drops the whole session: the next user starts from nothing the previous one left behind.
TEST_F(SessionParts, NextUserAfterALogoutInheritsNothingOfThePreviousSession) {
    // The first user's session is filled with values that differ from those of a fresh one,
    // including a carrier notice that is still waiting.
    platform.networkType = 3;
    platform.mobile = true;
    vqtest::CannedReply notice;
    notice.contentType = "application/json";
    notice.body = R"({"result":1,"msg":"Your number","phone":"130","content":"details"})";
    api.on("GET", "/rest/phone/hbunicom.ashx", notice);
    // Three changes to the good reply: the carrier flag in front, role 1 for eye protection, and a
    // customer service address as the first setting.
    std::string teacher = replyFor(42, R"("unicom":1,)");
    teacher.replace(teacher.find(R"("user_role":2)"), 13, R"("user_role":1)");
    teacher.replace(teacher.find(R"("setting":[)"), 11,
                    R"("setting":[{"key":"var.kefu.qiyu.web","value":"https://help.example/ann"},)");
    ASSERT_TRUE(login(200, "tok-1", teacher));
    // The call gives false while a notice is waiting, so this ends when the carrier's reply has
    // come in and been shown.
    runUntil([&] { return !app.ShowPendingPhoneNotice(); });
    app.GetSessionState() = {true, true, 17, 4, 3};
    app.GetAppSwitches() = {false, true, {3, 5}};
    app.GetUserSettings()->setInt("NewMsgVoice", 1);
    app.RefreshUserData(true);
    // These four checks make sure that the values really were set; otherwise finding them empty
    // after the logout would prove nothing.
    ASSERT_EQ(app.GetLoginAppValues().customerServiceUrl, "https://help.example/ann");
    ASSERT_TRUE(app.IsEyeProtectionOn());
    ASSERT_EQ(app.GetNetworkType(), 3);
    ASSERT_NE(app.GetMsgCountTime(), 0);

    // Changed before the logout, so that a 3 after the next login could only come from the
    // previous session.
    platform.networkType = 0;
    platform.mobile = false;
    app.Logout(false, false, false);
    EXPECT_FALSE(app.IsLoggedIn());
    EXPECT_EQ(app.GetLoginUserInfo(), nullptr);
    EXPECT_STREQ(app.GetLoginName(), "");
    EXPECT_EQ(app.GetUserSettings(), nullptr);

    std::string other = replyFor(7);
    other.replace(other.find(R"("login_name":"ann")"), 18, R"("login_name":"bob")");
    ASSERT_TRUE(login(200, "tok-2", other));
    EXPECT_EQ(app.GetLoginUserInfo()->m_nUserID, 7);
    EXPECT_EQ(app.GetLoginAppValues().customerServiceUrl, "");
    EXPECT_FALSE(app.IsEyeProtectionOn());
    EXPECT_EQ(app.GetNetworkType(), 0);
    EXPECT_EQ(app.GetMsgCountTime(), 0);
    // The default of -1 comes back, so the setting is absent for the new user and not just 0.
    EXPECT_EQ(app.GetUserSettings()->getInt("NewMsgVoice", -1), -1);
    expectClearedSessionState(app.GetSessionState());
    EXPECT_TRUE(app.GetAppSwitches().paymentsEnabled);
    EXPECT_TRUE(app.GetAppSwitches().bannedAppIds.empty());
    // Counted first, because a true result alone would not show that no box was opened.
    size_t boxes = dialogs.boxes.size();
    EXPECT_TRUE(app.ShowPendingPhoneNotice()) << "the previous user's carrier notice is gone";
    EXPECT_EQ(dialogs.boxes.size(), boxes);
}

TEST_F(SessionParts, RestoredUserNeedsReadablePolicies) {
    ASSERT_TRUE(login(200, "tok-1", goodReply()));
    struct Case {
        bool meta;
        bool policy;
        bool restored;
    } cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
    for (const Case& c : cases) {
        parts.metaPolicyReadable = c.meta;
        parts.policyReadable = c.policy;
        EXPECT_EQ(app.RestoreLastLogin(), c.restored) << c.meta << c.policy;
    }
}

TEST_F(SessionParts, CarrierNoticeOnAMobileNetworkIsShownAndMarkedRead) {
    // The platform has to report a mobile network before the login, and the reply has to carry the
    // unicom flag, for the notice to be fetched.
    platform.mobile = true;
    vqtest::CannedReply notice;
    notice.contentType = "application/json";
    notice.body = R"({"result":1,"msg":"Your number","phone":"130","content":"details"})";
    api.on("GET", "/rest/phone/hbunicom.ashx", notice);
    ASSERT_TRUE(login(200, "tok-1", replyFor(42, R"("unicom":1,)")));
    runUntil([&] { return !app.ShowPendingPhoneNotice(); });
    // The wait stops at the first call that shows the notice, so there is exactly one box although
    // the call may have been made many times before.
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, "Your number");
    EXPECT_EQ(dialogs.boxes[0].flags, kMsgBoxContinue);
    EXPECT_TRUE(dialogs.boxes[0].handled());

    // This answer ends the notice and also sends a request that marks it as read.
    app.OnPhoneNoticeButton(vqEvents::kClicked, 1003, nullptr, nullptr);
    EXPECT_TRUE(app.ShowPendingPhoneNotice());
    runUntil([&] { return hasRequest("/rest/phone/markhb.ashx"); });
    int phoneRequests = 0;
    for (const vqtest::RecordedRequest& request : api.requests()) {
        // Other follow-ups of the login, such as the server table, reach the same fake and are
        // left out of the count.
        if (request.path.rfind("/rest/phone/", 0) != 0)
            continue;
        ++phoneRequests;
        EXPECT_EQ(request.queryValue("no"), "ann") << request.path;
        EXPECT_EQ(request.cookie("sc1"), "tok-1") << request.path;
    }
    // One request fetched the notice and one marked it as read; both name the user and carry the
    // session cookie.
    EXPECT_EQ(phoneRequests, 2);
}

// Only a refusal that carries all of its texts becomes a notice.
TEST_F(SessionParts, CarrierNoticeNeedsARefusalWithItsTexts) {
    ASSERT_TRUE(login(200, "tok-1", goodReply()));
    // A result other than 0 or a 500 status counts as a refusal, even when the body has no result.
    // With result 0, a missing phone, an empty msg or a body that is not JSON, no notice is kept.
    struct Case {
        int status;
        const char* body;
        bool pending;
    } cases[] = {
        {200, R"({"result":1,"msg":"m","phone":"p","content":"c"})", true},
        {500, R"({"msg":"m","phone":"p","content":"c"})", true},
        {200, R"({"result":0,"msg":"m","phone":"p","content":"c"})", false},
        {200, R"({"result":1,"msg":"m","content":"c"})", false},
        {200, R"({"result":1,"msg":"","phone":"p","content":"c"})", false},
        {200, "not json", false},
    };
    for (const Case& c : cases) {
        // The reply is handed over directly, so neither a mobile network nor a request is needed
        // here.
        auto response = MakeReply(c.status, "", c.body);
        app.OnPhoneNoticeReply(c.status, response.get(), nullptr);
        // The call gives true when nothing is waiting, hence the negation.
        EXPECT_EQ(app.ShowPendingPhoneNotice(), !c.pending) << c.body;
        // Any button but Continue drops the notice.
        app.OnPhoneNoticeButton(vqEvents::kClicked, vqAnswers::kOk, nullptr, nullptr);
        // Holds for all cases, so no notice is carried from one round into the next.
        EXPECT_TRUE(app.ShowPendingPhoneNotice()) << c.body;
    }
}

}  // namespace
