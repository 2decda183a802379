/*
 * Tests the application object from its launch into a logged-in session, with one loopback fake
 * answering for both the login and the API server. The fixture points the settings at that fake,
 * launches the application with recording services registered, and lets tests read what happened
 * from the scene requests, the session calls and the server's request list. Most session tests go
 * through logInAgain, which saves a login, restores it and has its token accepted again. Replies
 * are handled while frames are stepped, so a test has to step or wait before it checks their
 * effect.
 */
#include "app/AppDelegateBase.h"
#include "app/public/vqApiSvr.h"
#include "app/public/vqSessionDataServices.h"
#include "app/public/vqShellServices.h"
#include "app/server/vqHttpClients.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqLoginServices.h"
#include "runtime/vqWebViewServices.h"
#include "base/vqJson.h"
#include "engine/core/CCEGLView.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCUserDefault.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqTextTables.h"
#include "testing/EngineHarness.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingLoginServices.h"
#include "testing/ScopedService.h"
#include "testing/AppTestFixture.h"
#include "testing/TestAppBase.h"
#include "testing/RecordingSessionRefresh.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// A fixed clock lets tests compare session start and message count times for equality, which the
// wall clock would make unreliable.
constexpr time_t kNow = 1700000000;

class TestApp : public vqtest::TestAppBase {
public:

protected:
    time_t Now() override { return kNow; }
};

// The order counts: the restored-login test expects these eight calls in this sequence, directly
// after five others.
const std::vector<std::string> kRefreshCalls = {"app list full", "app groups",        "assets",
                                                "gift count",    "sign-in reward",    "sign-in info",
                                                "course info",   "listen globalevent"};

// The status is separate from the body so that a case can pair an error status with a well-formed
// success body, as the 500 case of the sound setting does.
vqtest::CannedReply jsonReply(const std::string& body, int status = 200) {
    vqtest::CannedReply reply;
    reply.status = status;
    reply.contentType = "application/json";
    reply.body = body;
    return reply;
}

// A file that cannot be opened gives an empty string, so a missing file shows up in the caller's
// comparison and not here. Binary mode keeps the bytes exact for the sound header checks.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A launched application object whose login and API servers are one loopback fake.
class LoginScene : public vqtest::AppTestFixture {
protected:
    // The body runs after all members are built, so the recording services are already registered
    // when the application launches.
    LoginScene() {
        // The user defaults are a process-wide object; purging them here and in the destructor
        // keeps one test's values out of the next.
        cocos2d::CCUserDefault::purgeSharedUserDefault();
        installTextTables(R"({"MsgStrings":{"msg_shell_shellTips_contentNoLogin":"Not signed in"}})");
        // Kept because some tests point the shared file utilities at another resource root, and
        // that object outlives the fixture.
        resourceRoot = cocos2d::CCFileUtils::sharedFileUtils()->getResourceRootPath();
        // Written before the launch, so that the application already finds both server entries
        // pointing at the fake when it starts.
        writeSettings(R"({"setting":{"LoginServer":")" + server.baseUrl() + R"(","ApiServer":")" +
                      server.baseUrl() + R"("}})");
        launched = app.applicationDidFinishLaunching();
        if (launched)
            app.OnPlatformReady();  // settles the device name a login needs
        // These globals outlive a test. Tests check whether they are set, so a leftover value
        // would decide the result.
        RemoveGlobalParam("exchange_user");
        RemoveGlobalParam("kickout");
        // Whatever the launch recorded is dropped, because tests expect exact counts such as one
        // scene request.
        scenes.requests.clear();
        session.calls.clear();
    }
    ~LoginScene() override {
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(resourceRoot);
        cocos2d::CCUserDefault::purgeSharedUserDefault();
    }
    // Fatal assertions cannot be used in a constructor, so the launch result is kept in a member
    // and checked here. A failure at this point skips the test body.
    void SetUp() override { ASSERT_TRUE(launched); }

    // The last login of an earlier run, as the settings document keeps it.
    void saveLastLogin() {
        vqJson* saved = app.GetShareSettings()->getObject("LoginUserInfo", true);
        saved->setInt("uid", 42);
        saved->setInt("user_role", 2);
        saved->setString("username", "ann");
        saved->setString("logintoken", "tok-1");
        // A fatal failure in a helper leaves just the helper. The calling test is marked as failed
        // but goes on.
        ASSERT_TRUE(app.SaveShareSettings());
    }
    // Changing the settings text is not enough: the parsed server entries have to be loaded again
    // to follow it.
    void setServerEntry(const char* key, const std::string& value) {
        app.GetShareSettings()->setChildString("setting", key, value.c_str());
        app.GetServerEntries().Load(app.GetShareSettings());
    }
    // Takes a JSON object from host name to address. A new list is expected to replace the old
    // one: after a list without tp.example, that host has no address any more.
    void loadDnsCache(const char* list) {
        vqJson dns;
        ASSERT_TRUE(dns.parse(list));
        app.GetApiSvr()->LoadDnsCache(&dns);
    }
    // Restores the saved login and logs in again with its token, as the shell does after the main scene.
    void logInAgain() {
        // Registered before the login starts, since the token login posts to this path. Its cookie
        // carries tok-2 while the saved login holds tok-1, so a test can tell the renewed session
        // from the restored one.
        server.on("POST", "/user/sso", [](const vqtest::RecordedRequest&) {
            vqtest::CannedReply reply =
                jsonReply(R"({"result":0,"uid":42,"user_role":2,"login_name":"ann"})");
            reply.headers = {{"Set-Cookie", "sc1=tok-2; path=/"}};
            return reply;
        });
        // The saved login has to exist before the unforced call below; without it that call would
        // show the login scene instead of the main scene.
        saveLastLogin();
        ASSERT_TRUE(app.ShowLoginScene(false, true, nullptr, nullptr, nullptr, false, nullptr));
        ASSERT_TRUE(app.OnLoginSucceeded());
        // Waiting for both conditions means that the token has been accepted and that the relogin
        // itself is over before the test continues.
        ASSERT_TRUE(harness.stepUntil([&] { return app.IsLoggedIn() && !app.IsReloginPending(); }));
    }
    // Frames until every request the application object is waiting for has been answered (each pending
    // request holds a reference to it).
    void answerAll(unsigned idleReferences) {
        // The caller reads the idle count before logging in. With an idle count of 1 and three
        // requests pending the count is 4, and the wait ends when it is back at 1.
        ASSERT_TRUE(harness.stepUntil([&] { return app.retainCount() == idleReferences; }));
    }
    // Waits (bounded) until the server has seen count requests to the path.
    bool waitForRequestsTo(const std::string& path, size_t count) {
        // The server can wait just for a total over all paths, so each round waits for one more
        // request and counts the wanted path again. With 3 requests seen and none to the path it
        // waits for a 4th, and if that went elsewhere, for a 5th. A wait that runs out gives
        // false.
        for (size_t total = server.requests().size(); requestsTo(path).size() < count;) {
            if (!server.waitForRequests(++total))
                return false;
        }
        return true;
    }
    // Returns copies, so the result stays valid while the server goes on receiving requests.
    std::vector<vqtest::RecordedRequest> requestsTo(const std::string& path) {
        std::vector<vqtest::RecordedRequest> found;
        for (const auto& request : server.requests()) {
            if (request.path == path)
                found.push_back(request);
        }
        return found;
    }

    // The declaration order matters because members are destroyed in reverse: the services are
    // unregistered first, then the application goes, then the recorders and the server it used.
    vqtest::FakeHttpServer server;
    vqtest::RecordingLoginServices scenes;
    vqtest::RecordingSessionRefresh session;
    TestApp app;
    std::string resourceRoot;
    bool launched = false;
    vqtest::ScopedService<vqLoginServices> scenesRegistered{scenes};
    // One recorder stands behind three service interfaces, so session.calls holds their calls in a
    // single order that tests can compare.
    vqtest::ScopedService<vqShellServices> shellRegistered{session};
    vqtest::ScopedService<vqSessionDataServices> sessionRegistered{session};
    vqtest::ScopedService<vqWebViewServices> webViewsRegistered{session};
};

TEST_F(LoginScene, AutoLoginNeedsANameWithACodeOrAToken) {
    struct Case {
        const char* name;
        const char* code;
        const char* token;
        const char* autoLogin;
    };
    // A name with a non-empty code, token or both gives an automatic login holding just the parts
    // present. Empty strings count as absent, so "ann" with "" and "" gives none, and so do a code
    // and token without a name.
    const Case cases[] = {
        {"ann", "c1", nullptr, R"({"username":"ann","authcode":"c1"})"},
        {"ann", nullptr, "t1", R"({"username":"ann","usertoken":"t1"})"},
        {"ann", "c1", "t1", R"({"username":"ann","authcode":"c1","usertoken":"t1"})"},
        {"ann", nullptr, nullptr, "none"},
        {"ann", "", "", "none"},
        {nullptr, "c1", "t1", "none"},
    };
    saveLastLogin();  // forced: the saved login is not restored
    for (const Case& c : cases) {
        // Each case must find exactly its own request in the record.
        scenes.requests.clear();
        // The name and the code are the third and fourth arguments, while the token comes last.
        ASSERT_TRUE(app.ShowLoginScene(true, true, c.name, c.code, nullptr, false, c.token)) << c.autoLogin;
        ASSERT_EQ(scenes.requests.size(), 1u);
        EXPECT_EQ(scenes.requests[0].autoLogin, c.autoLogin);
        EXPECT_TRUE(scenes.requests[0].flag);
        EXPECT_FALSE(scenes.requests[0].startInQrMode);
        // The director switches scenes at the next frame, so the running scene can be compared
        // only after a step.
        harness.step();
        EXPECT_EQ(harness.director().getRunningScene(), scenes.last) << c.autoLogin;
    }
    // The text comes from the table the fixture installed before the launch.
    EXPECT_EQ(harness.view().getShellTip(), "Not signed in");
    EXPECT_FALSE(app.IsLoggedIn());
    EXPECT_EQ(app.GetUserSettings(), nullptr);
}

TEST_F(LoginScene, NoSceneFromTheLoginFeatureKeepsTheRunningScene) {
    // Puts a real scene on screen first, so that there is something to keep when the next attempt
    // fails.
    ASSERT_TRUE(app.ShowLoginScene(true, false, nullptr, nullptr, nullptr, true, nullptr));
    harness.step();
    cocos2d::CCScene* running = harness.director().getRunningScene();
    ASSERT_NE(running, nullptr);
    scenes.makesScenes = false;
    EXPECT_FALSE(app.ShowLoginScene(true, false, nullptr, nullptr, nullptr, true, nullptr));
    // The frame gives a scene change queued by mistake the chance to take effect and be noticed.
    harness.step();
    EXPECT_EQ(harness.director().getRunningScene(), running);
}

TEST_F(LoginScene, WithoutForceASavedLoginShowsTheMainScene) {
    // Force is off here too, but with nothing saved there is no login to restore.
    EXPECT_TRUE(app.ShowLoginScene(false, true, nullptr, nullptr, nullptr, false, nullptr));
    EXPECT_EQ(scenes.requests.size(), 1u) << "nothing saved: the login scene";

    saveLastLogin();
    scenes.requests.clear();
    // The name and code passed in are ignored once a saved login is found: no scene is requested
    // and the user is 42, not bob.
    EXPECT_TRUE(app.ShowLoginScene(false, true, "bob", "c1", nullptr, false, nullptr));
    EXPECT_TRUE(scenes.requests.empty());
    ASSERT_NE(app.GetLoginUserInfo(), nullptr);
    EXPECT_EQ(app.GetLoginUserInfo()->m_nUserID, 42);
    // The saved token serves as the session value before the server has confirmed it.
    EXPECT_EQ(app.GetSessionValue(), "tok-1");
    EXPECT_FALSE(app.IsLoggedIn()) << "logged in only once the token is accepted again";
    // The helper saves a login record but no account, so this global stays unset.
    EXPECT_EQ(GetGlobalParam("exchange_user"), nullptr);
    EXPECT_EQ(app.GetFrontAppId(), 11);
    EXPECT_EQ(app.GetSessionStartTime(), kNow);
    EXPECT_EQ(app.GetSessionEndTime(), 0);
}

TEST_F(LoginScene, MainSceneCopiesOnlyMissingSoundsFromThePackage) {
    // The three sounds cover the three outcomes: newmsg is in the package alone and gets copied,
    // beep is in both places and the user's file wins, over is in neither.
    harness.home().writeFile("pkg/sound/newmsg.wav", "packaged newmsg");
    harness.home().writeFile("pkg/sound/beep.wav", "packaged beep");
    cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath((harness.home().root() / "pkg").string() +
                                                                 "/");
    const std::string share = app.GetShareDir();
    // This lands in the share directory and has to be there before the main scene is shown,
    // because that is when the sounds are copied.
    harness.home().writeFile("quillan/vqtest/share/beep.wav", "user's own beep");

    ASSERT_TRUE(app.ShowMainScene());
    EXPECT_EQ(app.GetSoundFile(AppDelegateBase::kSoundNewMsg), share + "/newmsg.wav");
    EXPECT_EQ(readFile(share + "/newmsg.wav"), "packaged newmsg");
    EXPECT_EQ(readFile(share + "/beep.wav"), "user's own beep");
    // The path is reported even though no file exists there.
    EXPECT_EQ(app.GetSoundFile(AppDelegateBase::kSoundOver), share + "/over.wav");
    EXPECT_FALSE(std::ifstream(share + "/over.wav").good()) << "missing from the package: stays missing";
}

TEST_F(LoginScene, ProgramShipsItsThreeSounds) {
    // The test reads the program's real resources, so it fails rather than skips when the
    // environment does not name the source tree.
    const char* source = std::getenv("VQ_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(std::string(source) + "/res/");
    ASSERT_TRUE(app.ShowMainScene());
    for (auto sound :
         {AppDelegateBase::kSoundNewMsg, AppDelegateBase::kSoundBeep, AppDelegateBase::kSoundOver}) {
        std::string bytes = readFile(app.GetSoundFile(sound));
        // A plain WAV header takes 44 bytes, so a longer file also holds sound data. The check
        // also stops on the empty string of a missing file, for which substr(8, 4) would throw.
        ASSERT_GT(bytes.size(), 44u) << app.GetSoundFile(sound);
        EXPECT_EQ(bytes.substr(0, 4), "RIFF");
        EXPECT_EQ(bytes.substr(8, 4), "WAVE");
    }
}

TEST_F(LoginScene, RestoredLoginLogsInAgainAndRefreshesTheSession) {
    // Both replies are in place before the login, because the refresh that follows it sends these
    // requests.
    server.on("GET", "/rest/asset/userasset.ashx", jsonReply(R"({"result":0})"));
    server.on("GET", "/msgcenter/newmsgcount", jsonReply(R"({"result":0})"));
    logInAgain();
    auto logins = requestsTo("/user/sso");
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0].formValue("user_token"), "tok-1");
    EXPECT_EQ(app.GetSessionValue(), "tok-2");

    std::vector<std::string> expected = {"release school record", "zone list", "friend list", "meta policy",
                                         "user policy"};
    // Five calls come first and the eight refresh calls follow, 13 in all. Only this beginning of
    // the record is compared, so later calls do not disturb the test.
    expected.insert(expected.end(), kRefreshCalls.begin(), kRefreshCalls.end());
    // Guards the range below, which would otherwise run past the end of a shorter record.
    ASSERT_GE(session.calls.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(session.calls.begin(), session.calls.begin() + expected.size()),
              expected);
    EXPECT_EQ(app.GetMsgCountTime(), kNow);
    // The recorder notes a reply when it is handled, which happens during frames.
    ASSERT_TRUE(harness.stepUntil(
        [&] { return session.has("asset reply 200") && session.has("message count reply 200"); }));
    for (const char* path : {"/rest/asset/userasset.ashx", "/msgcenter/newmsgcount"}) {
        auto sent = requestsTo(path);
        ASSERT_EQ(sent.size(), 1u) << path;
        EXPECT_EQ(sent[0].method, "GET");
        // The refresh has to use the renewed cookie; tok-1 here would mean that it ran with the
        // restored session.
        EXPECT_EQ(sent[0].cookie("sc1"), "tok-2") << path;
    }
}

TEST_F(LoginScene, ClosingARefusalNoticeShowsTheLoginSceneForced) {
    logInAgain();
    app.OnExitNoticeButton(vqEvents::kClicked, vqAnswers::kOk, nullptr, nullptr);
    // One request is the exact count because logInAgain went to the main scene and asked for no
    // login scene.
    ASSERT_EQ(scenes.requests.size(), 1u) << "the saved login is not restored";
    EXPECT_EQ(scenes.requests[0].autoLogin, "none");
    EXPECT_FALSE(scenes.requests[0].flag)
        << "after the server's notice no remembered account signs in by itself";
    EXPECT_FALSE(scenes.requests[0].startInQrMode);
    EXPECT_FALSE(app.IsLoggedIn());
    EXPECT_NE(GetGlobalParam("kickout"), nullptr);
    harness.step();
    EXPECT_EQ(harness.director().getRunningScene(), scenes.last);
}

// The old session's answers must not reach the application once the login scene is back.
TEST_F(LoginScene, LoginSceneDropsTheSessionsPendingRequests) {
    // Read before any login, so it is the count with no request pending.
    const unsigned idle = app.retainCount();
    logInAgain();
    answerAll(idle);
    // Starts a fresh round of requests. No frame runs before the next checks, so their answers
    // cannot have been handled yet.
    ASSERT_TRUE(app.OnLoginSucceeded());
    EXPECT_GT(app.retainCount(), idle) << "each pending request holds the application";
    ASSERT_TRUE(app.ShowLoginScene(true, false, nullptr, nullptr, nullptr, false, nullptr));
    // Checked without a step in between: the requests are dropped by the call itself, not by
    // answers coming in.
    EXPECT_EQ(app.retainCount(), idle);
    EXPECT_TRUE(session.has("release school record"));
    session.calls.clear();
    // Ten frames give answers that were not dropped the time to reach the recorder.
    harness.steps(10);
    // Either status would prove a leak; this test registers no reply of its own for that request.
    EXPECT_FALSE(session.has("asset reply 200") || session.has("asset reply 404"));
}

TEST_F(LoginScene, ClientSettingsSoundBecomesNewMsgVoice) {
    const unsigned idle = app.retainCount();
    logInAgain();
    answerAll(idle);
    struct Case {
        int status;
        const char* body;
        int stored;  // 7: the reply was ignored
    };
    // The name matches in any case, a value may be text or a number, and "2" is stored as 1.
    // Either result or code must be present and 0. Another status, a missing name, an object in
    // place of the list or a body that is not JSON leaves the setting alone.
    const Case cases[] = {
        {200, R"({"result":0,"settings":[{"name":"sound","value":"0"}]})", 0},
        {200, R"({"result":0,"settings":[{"name":"Sound","value":"1"}]})", 1},
        {200, R"({"result":0,"settings":[{"name":"other","value":"0"},{"name":"SOUND","value":"2"}]})", 1},
        {200, R"({"result":0,"settings":[{"name":"sound","value":0}]})", 0},
        {200, R"({"code":0,"settings":[{"name":"sound","value":"1"}]})", 1},
        {200, R"({"settings":[{"name":"sound","value":"1"}]})", 7},
        {200, R"({"result":3,"settings":[{"name":"sound","value":"1"}]})", 7},
        {500, R"({"result":0,"settings":[{"name":"sound","value":"1"}]})", 7},
        {200, R"({"result":0,"settings":[{"name":"other","value":"1"}]})", 7},
        {200, R"({"result":0,"settings":{"name":"sound","value":"1"}})", 7},
        {200, "sound=1", 7},
    };
    const std::string file = app.GetDirMng()->GetUserSettingsFile();
    for (const Case& c : cases) {
        server.on("GET", "/rest/userinfo/get_client_setting.ashx", jsonReply(c.body, c.status));
        // Seeds a value that no accepted reply stores, so an ignored reply can be told from a
        // stored 0 or 1.
        app.GetUserSettings()->setInt("NewMsgVoice", 7);
        ASSERT_TRUE(app.OnLoginSucceeded());
        // Without this wait the check could run before the reply has been handled, or a late reply
        // could fall into the next case.
        answerAll(idle);
        EXPECT_EQ(app.GetUserSettings()->getInt("NewMsgVoice", -1), c.stored) << c.body;
        // The seed was set in memory without a save, so the file is compared just for replies that
        // stored something.
        if (c.stored != 7) {
            vqJson saved;
            ASSERT_TRUE(saved.loadFromFile(file.c_str()));
            EXPECT_EQ(saved.getInt("NewMsgVoice", -1), c.stored) << c.body;
        }
    }
    // The eleven cases give eleven requests: each call in the loop sends one, and the login before
    // it sends none to this path.
    EXPECT_EQ(requestsTo("/rest/userinfo/get_client_setting.ashx").size(), std::size(cases));
}

TEST_F(LoginScene, SoundSettingIsSavedAsAJsonList) {
    server.on("POST", "/rest/userinfo/save_client_setting.ashx", jsonReply(R"({"result":0})"));
    ASSERT_TRUE(app.SaveSoundSetting("1"));
    // Pasted in unescaped, this value would close its own string and add a second name member to
    // the entry.
    ASSERT_TRUE(app.SaveSoundSetting(R"(0","name":"x)"));
    ASSERT_TRUE(waitForRequestsTo("/rest/userinfo/save_client_setting.ashx", 2));
    auto sent = requestsTo("/rest/userinfo/save_client_setting.ashx");
    ASSERT_EQ(sent.size(), 2u);
    // Both posts may be under way at once and arrive in either order, so the lists are searched
    // and not taken by position.
    std::vector<std::string> lists = {sent[0].formValue("settings"), sent[1].formValue("settings")};
    EXPECT_NE(std::find(lists.begin(), lists.end(), R"([{"name":"sound","value":"1"}])"), lists.end());
    // A quote in the value stays inside the value.
    auto odd = std::find_if(lists.begin(), lists.end(),
                            [](const std::string& list) { return list.find("\\\"") != std::string::npos; });
    ASSERT_NE(odd, lists.end());
    // Parsing the list back shows that it still has one entry and that the value returns
    // unchanged, quotes included.
    rapidjson::Document parsed;
    parsed.Parse(odd->c_str());
    ASSERT_TRUE(parsed.IsArray() && parsed.Size() == 1);
    EXPECT_STREQ(parsed[0]["name"].GetString(), "sound");
    EXPECT_STREQ(parsed[0]["value"].GetString(), R"(0","name":"x)");
}

TEST_F(LoginScene, AdvertReportsReachTheAdServer) {
    struct Case {
        const char* path;
        std::function<void()> send;
        vqtest::NameValues form;
        std::string body;
    };
    // The first case's function refers to this object when it is called later, so it has to live
    // as long as the cases.
    vqJson param;
    param.setInt("slot", 3);
    // The flag of ReportAdAction selects view or click. The push callback is sent as a raw JSON
    // body without form fields, and its spaces are gone, which shows that the text is parsed and
    // written again.
    const Case cases[] = {
        {"/ad/ad4/api/ADRecord",
         [&] { app.GetAdReports().ReportAdRecord(5, 9, "ad-1", &param); },
         {{"zoneid", "5"},
          {"providerid", "9"},
          {"ad_id", "ad-1"},
          {"devicetype", "2"},
          {"param", R"({"slot":3})"}},
         ""},
        {"/ad/ad2/api/ADRecord",
         [&] { app.GetAdReports().ReportAdAction(true, 5, 7, "ad-2"); },
         {{"action", "view"}, {"pid", "7"}, {"zoneid", "5"}, {"ad_id", "ad-2"}, {"devicetype", "2"}},
         ""},
        {"/ad/ad2/api/ADRecord",
         [&] { app.GetAdReports().ReportAdAction(false, 6, 8, "ad-3"); },
         {{"action", "click"}, {"pid", "8"}, {"zoneid", "6"}, {"ad_id", "ad-3"}, {"devicetype", "2"}},
         ""},
        {"/ad/adpush/Push/PushCallBack",
         [&] { app.GetAdReports().PostAdPushCallback(R"({ "id": 12, "msg": "x" })"); },
         {},
         R"({"id":12,"msg":"x"})"},
    };
    app.GetAdReports().PostAdPushCallback("{not json");  // refused: nothing is sent for it
    for (const Case& c : cases) {
        server.on("POST", c.path, jsonReply(R"({"result":0})"));
        // Two cases share a path, so each waits for one request more than there were before and
        // then looks at the last one.
        size_t before = requestsTo(c.path).size();
        c.send();
        ASSERT_TRUE(waitForRequestsTo(c.path, before + 1)) << c.path;
        vqtest::RecordedRequest request = requestsTo(c.path).back();
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.path, c.path);
        EXPECT_EQ(request.form, c.form) << c.path;
        if (!c.body.empty()) {
            EXPECT_EQ(request.body, c.body);
        }
    }
    // The malformed text posted before the loop would have made this two.
    EXPECT_EQ(requestsTo("/ad/adpush/Push/PushCallBack").size(), 1u);
}

TEST_F(LoginScene, LoginClientDialsTheLoginAddressWithTheUsersToken) {
    saveLastLogin();
    // Restoring makes tok-1 the session value, which the client then has to carry.
    ASSERT_TRUE(app.RestoreLastLogin());
    // The host is a made-up name with the fake's real port, so the request can arrive just because
    // the address is looked up separately from the name.
    setServerEntry("LoginServer", "login.example:" + std::to_string(server.port()));
    // No cached address for the login host: the deployment's fallback address is dialled.
    app.GetShareSettings()->setChildString("setting", "LoginServerFallbackIp", "127.0.0.1");
    EXPECT_EQ(app.GetHttpClientFactory().GetLoginServerIp(), "127.0.0.1");
    loadDnsCache(R"({"login.example":"127.0.0.9"})");
    EXPECT_EQ(app.GetHttpClientFactory().GetLoginServerIp(), "127.0.0.1") << "the first answer stays";

    server.on("GET", "/ping", jsonReply(R"({"result":0})"));
    CVQHttpClient* client = app.GetHttpClientFactory().CreateLoginHttpClient();
    ASSERT_NE(client, nullptr);
    // The test holds its own reference while frames run, so the pointer stays valid for the checks
    // below.
    client->retain();
    EXPECT_EQ(client->GetSessionCookie(), "tok-1");
    ASSERT_TRUE(client->Request("/ping", nullptr, nullptr, nullptr));
    ASSERT_TRUE(waitForRequestsTo("/ping", 1));
    vqtest::RecordedRequest request = requestsTo("/ping")[0];
    // rfind with position 0 tests for a prefix, so a port after the name is allowed. The header
    // keeps the host name although an address was dialled.
    EXPECT_EQ(request.header("Host").rfind("login.example", 0), 0u);
    EXPECT_EQ(request.cookie("sc1"), "tok-1");
    // Release never waits for a transfer under way: the client goes at once when its reply is in.
    ASSERT_TRUE(harness.stepUntil([&] { return !client->IsTransferring(); }));
    EXPECT_TRUE(vqHttpClients::ReleaseHttpClient(client));
}

TEST_F(LoginScene, LoginServerAddressComesFromTheDnsCacheFirst) {
    setServerEntry("LoginServer", "login.example:443");
    setServerEntry("3tpLoginServer", "tp.example:81");
    // Set as well, to show that a cached address goes before the fallback.
    app.GetShareSettings()->setChildString("setting", "LoginServerFallbackIp", "127.0.0.1");
    loadDnsCache(R"({"login.example":"127.0.0.5","tp.example":"127.0.0.6"})");
    EXPECT_EQ(app.GetHttpClientFactory().GetLoginServerIp(), "127.0.0.5");
    loadDnsCache(R"({"login.example":"127.0.0.7"})");
    EXPECT_EQ(app.GetHttpClientFactory().GetLoginServerIp(), "127.0.0.5");

    std::string thirdParty;
    // Unlike the login address, this one is looked up on each call: it is empty while the cache
    // lacks tp.example and found after the next load. The login fallback is not used for it.
    const vqHostPort& entry = app.GetHttpClientFactory().ResolveThirdPartyLoginServer(&thirdParty);
    EXPECT_EQ(thirdParty, "") << "the cache changed";
    loadDnsCache(R"({"tp.example":"127.0.0.6"})");
    app.GetHttpClientFactory().ResolveThirdPartyLoginServer(&thirdParty);
    EXPECT_EQ(thirdParty, "127.0.0.6");
    EXPECT_EQ(entry.host, "tp.example");
    EXPECT_EQ(entry.port, 81);

    EXPECT_STREQ(app.GetDeviceKindName(), "win");
    EXPECT_EQ(std::string(AppDelegateBase::GetDefaultLoginServerUrl()).rfind("https://login.", 0), 0u);
}

}  // namespace
