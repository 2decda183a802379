#include "app/shell/AppDelegate.h"
#include "testing/StudentShellApp.h"
#include "app/shell/vqAppList.h"
#include "app/shell/vqAppUpdateVersionInfo.h"
#include "app/shell/vqBackgroundDownloadApp.h"
#include "app/shell/vqNewsTips.h"
#include "app/shell/vqShellObject.h"
#include "app/shell/vqShellSession.h"
#include "app/public/vqRedFlowerServices.h"
#include "app/start/vqAppScreenState.h"
#include "app/start/vqCommandLine.h"
#include "base/vqEdition.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/CDownloadTask.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/im/CJsonMsg.h"
#include "engine/core/CCNode.h"
#include "engine/core/CCSprite.h"
#include "runtime/vqEventIds.h"
#include "ui/layers/CReminderNode.h"
#include "testing/FakeHttpServer.h"
#include "testing/FakeImServer.h"
#include "testing/RecordingSessionParts.h"
#include "testing/ScopedService.h"
#include "testing/ShellAppFixture.h"
#include "tests/ui/layers/ProgramPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

// The shell's object with the notices it is handed recorded.
class RecordingShellObject : public vqShellObject {
public:
    std::vector<std::string> notices;
    int64_t now = 1700000000;

protected:
    void OnNoticeMsg(vqJson* message, bool) override {
        std::string text;
        message->toString(&text);
        notices.push_back(text);
    }
    int64_t Now() override { return now; }
};

std::unique_ptr<vqHttpResponse> makeLoginReply(const std::string& body) {
    auto response = std::make_unique<vqHttpResponse>();
    std::string headers =
        "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nSet-Cookie: sc1=tok-9; path=/\r\n\r\n";
    response->setResult(0, 200, "");
    response->setBody(headers.c_str(), static_cast<int>(headers.size()), body.c_str(),
                      static_cast<int>(body.size()));
    return response;
}

// The student client's application object with the shell's real object, a loopback notice server, and the
// chat service, web views and platform replaced by recorders.
class ShellSession : public vqtest::ShellAppFixture<RecordingShellObject> {
protected:
    ShellSession() {
        vqClearLaunchText();
        writeSettings(R"({"setting":{"LoginServer":"127.0.0.1:1","ApiServer":")" + api.baseUrl() +
                      R"(","NoticeServer":"127.0.0.1:)" + std::to_string(notice.port()) +
                      R"(","IMServer":"127.0.0.1:7001"}})");
    }
    // The application object goes while the fake servers still answer.
    ~ShellSession() override { app.reset(); }

    void SetUp() override { startApp(); }
    bool logIn(bool connect) {
        auto reply =
            makeLoginReply(R"({"result":0,"uid":42,"user_role":3,"uname":"Ann","login_name":"ann"})");
        return app->OnLoginReply(200, reply.get(), connect, "ann", "");
    }
    void postNotice(int code, const std::string& text, int length) {
        app->GetReturnBufs().PostReturnBuf(20, 0, code, 0, length, text.data());
        app->GetReturnBufs().DrainReturnBufs();
    }

    vqtest::FakeHttpServer api;
    vqtest::FakeImServer notice;
};

// A connecting login opens the notice socket (which logs in with the session's token), the chat service on
// the IM server and the local web server; the session's end closes all three, and the next login opens them
// again.
TEST_F(ShellSession, AConnectingLoginOpensTheConnectionsAndTheSessionEndClosesThem) {
    ASSERT_TRUE(logIn(true));
    ASSERT_NE(shell.GetSession(), nullptr);
    ASSERT_TRUE(notice.waitForFrames("User.Login", 1) || notice.accepted() == 1) << notice.frames().size();
    EXPECT_EQ(notice.accepted(), 1);
    EXPECT_EQ(chat.started, std::vector<std::string>{"127.0.0.1:7001"});
    EXPECT_EQ(shell.GetSession()->GetChatSocket(), nullptr) << "the chat service carries the messages";
    EXPECT_EQ(webViews.localServerStarts, 1);
    EXPECT_EQ(shell.GetSession()->GetLocalServerPort(), 8123);

    // A second call finds every connection made.
    app->OnLoginSucceeded();
    EXPECT_EQ(chat.started.size(), 1u);
    EXPECT_EQ(webViews.localServerStarts, 1);

    EXPECT_TRUE(app->StopAllHttpClients(false));
    EXPECT_EQ(shell.GetSession(), nullptr);
    EXPECT_TRUE(notice.waitForEnded(1));
    EXPECT_EQ(chat.stopped, 1);
    EXPECT_EQ(webViews.localServerStops, 1);

    ASSERT_TRUE(logIn(true));
    EXPECT_EQ(chat.started.size(), 2u);
    EXPECT_EQ(webViews.localServerStarts, 2);
}

TEST_F(ShellSession, ALoginWithoutTheConnectFlagConnectsNothing) {
    ASSERT_TRUE(logIn(false));
    EXPECT_EQ(shell.GetSession(), nullptr);
    EXPECT_TRUE(chat.started.empty());
    EXPECT_EQ(webViews.localServerStarts, 0);
    EXPECT_EQ(notice.accepted(), 0);
}

// A connection that could not be made is tried again on the next call; one that was made is kept.
TEST_F(ShellSession, AConnectionThatFailedIsTriedAgain) {
    chat.starts = false;
    webViews.localServerPort = 0;
    ASSERT_TRUE(logIn(true));
    EXPECT_FALSE(shell.GetSession()->IsImServiceStarted());
    chat.starts = true;
    webViews.localServerPort = 8124;
    shell.OpenSessionConnections();
    EXPECT_TRUE(shell.GetSession()->IsImServiceStarted());
    EXPECT_EQ(shell.GetSession()->GetLocalServerPort(), 8124);
    EXPECT_EQ(chat.started.size(), 2u);
    EXPECT_EQ(webViews.localServerStarts, 2);
    app->StopAllHttpClients(false);
    EXPECT_EQ(chat.stopped, 1);
    EXPECT_EQ(webViews.localServerStops, 1);
}

// Notices handed over as type-20 return buffers are read on the UI thread; only code 1 with text counts, and
// text that is not JSON is kept in the root folder's "error.txt".
TEST_F(ShellSession, NoticeBuffersAreReadOnTheUiThread) {
    const std::string notice = R"({"type":5,"id":7})";
    postNotice(1, notice, static_cast<int>(notice.size()));
    ASSERT_EQ(shell.notices.size(), 1u);
    EXPECT_NE(shell.notices[0].find("\"id\":7"), std::string::npos);

    postNotice(2, notice, static_cast<int>(notice.size()));
    postNotice(1, notice, 0);
    EXPECT_EQ(shell.notices.size(), 1u);

    const std::filesystem::path error = std::filesystem::path(app->GetRootDir()) / "error.txt";
    EXPECT_FALSE(std::filesystem::exists(error));
    postNotice(1, "{not json", 9);
    EXPECT_EQ(shell.notices.size(), 1u);
    std::ifstream file(error);
    std::string kept((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, "{not json");
}

// The socket's known results are taken without action; a message goes to the shell's message handler.
TEST_F(ShellSession, KnownSocketResultsAreTakenAndOthersLeft) {
    const struct {
        int id;
        bool taken;
    } cases[] = {{0, true}, {1, true}, {2, false}, {3, true}, {4, true}, {5, true}, {6, true}, {7, false}};
    auto* session = new vqShellSession(*app);
    int messages = 0;
    session->onMessage = [&messages](CJsonMsg*) { ++messages; };
    CJsonMsg* message = CJsonMsg::create();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(session->OnSocketEvent(c.id, message, nullptr, nullptr), c.taken);
    }
    EXPECT_EQ(messages, 1);
    session->release();
}

// The sockets name the signed-in user, and keep the connection log only for the IM server's port with
// "WriteIMLog" on (the log once never opened: the session gave no flag, folder or user).
TEST_F(ShellSession, SocketsKeepTheirLogOnlyOnTheImPortWhenTheSettingsAskIt) {
    ASSERT_TRUE(logIn(false));
    const struct {
        int port;
        int writeLog;
        bool kept;
    } cases[] = {{vqShellSession::kLoggedImPort, 1, true},
                 {vqShellSession::kLoggedImPort, 0, false},
                 {vqShellSession::kLoggedImPort + 1, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.port);
        app->GetShareSettings()->setInt("WriteIMLog", c.writeLog);
        const vqIMSession session = vqShellSession::SessionFor(*app, vqHostPort{"127.0.0.1", c.port});
        EXPECT_EQ(session.writeLog, c.kept);
        EXPECT_EQ(session.userId, 42);
        EXPECT_EQ(session.rootDir, app->GetRootDir());
        EXPECT_FALSE(session.rootDir.empty());
    }
}

// Counts the global event of the return to the foreground scene.
class ForegroundCounter : public cocos2d::CCObject {
public:
    ForegroundCounter() {
        CGlobalEvent::AddListener(vqEvents::kBackOnForegroundScene, 0, this,
                                  globalevent_selector(ForegroundCounter::OnEvent), nullptr);
    }
    ~ForegroundCounter() override { CGlobalEvent::RemoveListenersOf(this); }
    void OnEvent(int, void*, void*, void*) { ++fired; }
    int fired = 0;
};

// Back in the foreground the session goes on and the notices stored meanwhile come; a logged-in user without
// a token gets neither, but the foreground scene follows a tenth of a second later in both cases.
TEST_F(ShellSession, TheForegroundResumesTheSessionOnlyForAUserWithAToken) {
    ASSERT_TRUE(logIn(true));
    ForegroundCounter foreground;
    const std::string stored = app->GetUserShareDir() + "notice.json";
    struct Case {
        bool withToken;
        int checks;      // so far
        size_t notices;  // so far
    } cases[] = {{true, 1, 1}, {false, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.withToken);
        if (!c.withToken)
            app->GetLoginUserInfo()->m_strLoginToken.clear();
        vqJson notice;
        ASSERT_TRUE(notice.parse(R"({"list":{"type":7}})"));
        ASSERT_TRUE(notice.saveToFile(stored.c_str()));
        int firedBefore = foreground.fired;
        app->applicationDidEnterBackground();
        app->applicationWillEnterForeground();
        EXPECT_EQ(webViews.localServerChecks, c.checks);
        EXPECT_EQ(shell.notices.size(), c.notices);
        EXPECT_EQ(foreground.fired, firedBefore) << "not at once";
        harness.advance(0.3f, 0.1f);
        EXPECT_EQ(foreground.fired, firedBefore + 1);
    }
}

// The main scene shows the signed-in user's counts, read from the files of that user's share folder.
TEST_F(ShellSession, TheMainSceneLoadsTheUsersNoticeCounters) {
    ASSERT_TRUE(logIn(false));
    const std::string share = app->GetUserShareDir();
    struct File {
        const char* name;
        const char* content;
    } files[] = {
        {"sharenotice.json", R"({"newshare":1,"comment":{"3_4_5":2}})"},
        {"redflowernotice.json", R"({"noticecnt":4})"},
        {"friendlistnotice.json", R"({"list":[{"userID":3,"BegID":1,"TagID":0,"msg":"hi"}]})"},
        {"classmomentnotice.json",
         R"({"list":[{"ClassID":9,"PhotoCnt":2,"VideoCnt":0,"HonorCnt":0,"GrownUpCnt":1}]})"},
    };
    for (const File& file : files) {
        vqJson document;
        ASSERT_TRUE(document.parse(file.content));
        ASSERT_TRUE(document.saveToFile((share + file.name).c_str()));
    }
    app->ShowMainScene();
    EXPECT_EQ(shell.GetShareNotice().GetCount(), 3);
    EXPECT_EQ(shell.GetRedFlowerNotice().GetCount(), 4);
    EXPECT_EQ(shell.GetFriendlistNotice().GetCount(), 1);
    EXPECT_EQ(shell.GetClassMomentNotice().GetClassCount(9), 3);
}

// Stands in for the red-flower feature: a new scene each time.
class RedFlowerScenes : public vqRedFlowerServices {
public:
    cocos2d::CCScene* CreateGiveRedFlowersScene() override {
        ++created;
        return cocos2d::CCScene::create();
    }
    int created = 0;
};

// Ctrl+Shift+H gives red flowers only for a signed-in user of a class who is not of role 1 or 2, and not
// while a login is under way.
TEST_F(ShellSession, TheHotKeyGivesRedFlowersOnlyForAClassUserOfTheRightRole) {
    RedFlowerScenes flowers;
    vqtest::ScopedService<vqRedFlowerServices> flowersRegistered(flowers);
    vqtest::RecordingSessionParts sessionParts;
    vqtest::ScopedService<vqSessionDataServices> sessionRegistered(sessionParts);
    ASSERT_TRUE(logIn(false));
    struct Case {
        int role;
        bool classZones;
        bool loggingIn;
        int key;
        bool acts;
    } cases[] = {
        {3, true, false, 'H', true},   {1, true, false, 'H', false}, {2, true, false, 'H', false},
        {3, false, false, 'H', false}, {3, true, true, 'H', false},  {3, true, false, 'J', false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.role) + (c.classZones ? " class" : "") +
                     (c.loggingIn ? " pending" : ""));
        app->GetLoginUserInfo()->m_nUserRole = c.role;
        sessionParts.classZones = c.classZones;
        loginScenes.loggingIn = c.loggingIn;
        int before = flowers.created;
        int frontBefore = platformServices.broughtToFront;
        EXPECT_EQ(app->OnHotKey(1, c.key), c.acts);
        EXPECT_EQ(flowers.created - before, c.acts ? 1 : 0);
        EXPECT_EQ(platformServices.broughtToFront - frontBefore, c.acts ? 1 : 0);
    }
    loginScenes.loggingIn = false;
}

// Counts one global event.
class EventCounter : public cocos2d::CCObject {
public:
    explicit EventCounter(int id) {
        CGlobalEvent::AddListener(id, 0, this, globalevent_selector(EventCounter::OnEvent), nullptr);
    }
    ~EventCounter() override { CGlobalEvent::RemoveListenersOf(this); }
    void OnEvent(int, void*, void*, void*) { ++fired; }
    int fired = 0;
};

TEST(UpdateVersionInfo, ThePlatformCodeFollowsTheDeviceType) {
    struct Case {
        int deviceType, code;
    } cases[] = {{3, 2}, {4, 4}, {5, 4}, {6, 6}, {7, 6}, {8, 2}, {0, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(vqAppUpdateVersionInfo::PlatformCodeOf(c.deviceType), c.code) << c.deviceType;
}

// The record is asked for at the first tick and again only after 1800 s; the client (274) is reminded while
// it is not newer than the reminder version, and every good answer is announced; a value that is not JSON
// changes nothing.
TEST_F(ShellSession, TheUpdateRecordIsRefreshedEveryHalfHourAndRemindsOlderClients) {
    ASSERT_TRUE(logIn(false));
    // Shared with the server's thread, which may still answer a late request after this body ends.
    struct Answer {
        std::mutex lock;
        std::string value;
    };
    auto answer = std::make_shared<Answer>();
    api.on("GET", "/ssp/kv/pget.ashx", [answer](const vqtest::RecordedRequest&) {
        vqJson reply;
        reply.setInt("result", 0);
        {
            std::lock_guard<std::mutex> hold(answer->lock);
            reply.setStdString("value", answer->value);
        }
        vqtest::CannedReply canned;
        canned.contentType = "application/json";
        reply.toString(&canned.body);
        return canned;
    });
    auto asked = [&] {
        std::vector<std::string> keys;
        for (const vqtest::RecordedRequest& request : api.requests())
            if (request.path == "/ssp/kv/pget.ashx")
                keys.push_back(request.query);
        return keys;
    };
    EventCounter announced(vqEvents::kUpdateKnown);
    struct Step {
        int64_t after;
        const char* value;
        size_t requests;
        int announcements;
        int other;
        bool required;
    } steps[] = {
        {0, R"({"MinVersion":280,"ReminderVersion":274,"CurVersion":281,"InstallUrl":"https://h/setup"})", 1,
         1, 1, true},
        {1799, R"({"MinVersion":1})", 1, 1, 1, true},
        {1800, R"({"MinVersion":200,"ReminderVersion":273})", 2, 2, 0, false},
        {3600, "not json", 3, 2, 0, false},
    };
    const int64_t start = shell.now;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.after);
        shell.now = start + step.after;
        {
            std::lock_guard<std::mutex> hold(answer->lock);
            answer->value = step.value;
        }
        shell.OnFrameTick();
        EXPECT_TRUE(harness.stepUntil([&] {
            return asked().size() == step.requests && announced.fired == step.announcements &&
                   shell.GetShareNotice().GetOtherCount() == step.other;
        }));
        EXPECT_EQ(shell.IsUpdateRequired(), step.required);
    }
    EXPECT_EQ(shell.GetInstallUrl(), "") << "the last good record names no installer";
    EXPECT_NE(asked().at(0).find("key=vqshell_2_2_ver_info"), std::string::npos) << asked().at(0);
}

// The parent program reads "vqApp_Version_win" when asked, at most once per interval (0: always); a newer
// version raises the new-version count once, replies for another device kind or that are no JSON object
// are ignored, no event is fired and the frame tick checks nothing.
TEST_F(ShellSession, TheParentProgramCountsEachNewerVersionOnce) {
    const vqEdition::ScopedForTest parent(Edition::Parent);
    ASSERT_TRUE(logIn(false));
    struct Answer {
        std::mutex lock;
        std::string value;
    };
    auto answer = std::make_shared<Answer>();
    api.on("GET", "/ssp/kv/pget.ashx", [answer](const vqtest::RecordedRequest&) {
        vqJson reply;
        reply.setInt("result", 0);
        {
            std::lock_guard<std::mutex> hold(answer->lock);
            reply.setStdString("value", answer->value);
        }
        vqtest::CannedReply canned;
        canned.contentType = "application/json";
        reply.toString(&canned.body);
        return canned;
    });
    auto asked = [&] {
        std::vector<std::string> keys;
        for (const vqtest::RecordedRequest& request : api.requests())
            if (request.path == "/ssp/kv/pget.ashx")
                keys.push_back(request.query);
        return keys;
    };
    EventCounter announced(vqEvents::kUpdateKnown);
    shell.OnFrameTick();
    EXPECT_TRUE(asked().empty()) << "the frame tick never checks";
    struct Step {
        int64_t at;
        int interval;
        const char* value;
        size_t requests;
        int other;
        const char* url;  // the install address once the reply is handled ("": the reply is ignored)
    } steps[] = {
        {0, 1800, R"({"Version":300,"InstallUrl":"https://h/p1"})", 1, 1, "https://h/p1"},
        {600, 1800, R"({"Version":300,"InstallUrl":"https://h/p2"})", 1, 1, ""},
        {600, 0, R"({"Version":300,"InstallUrl":"https://h/p3"})", 2, 1, "https://h/p3"},
        {700, 0, R"({"DeviceType":1,"Version":900,"InstallUrl":"https://h/x"})", 3, 1, ""},
        {800, 0, R"([{"Version":900}])", 4, 1, ""},
        {900, 0, R"({"Version":"many","CurVersion":[1],"UpdateTime":{},"InstallUrl":"https://h/p4"})", 5, 1,
         "https://h/p4"},
        {1000, 0, R"({"Version":301,"InstallUrl":"https://h/p5"})", 6, 2, "https://h/p5"},
        // The clock went back: the stored check time lies ahead, so the check is due.
        {-5000, 1800, R"({"Version":301,"InstallUrl":"https://h/p6"})", 7, 2, "https://h/p6"},
    };
    const int64_t start = shell.now;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.at);
        shell.now = start + step.at;
        {
            std::lock_guard<std::mutex> hold(answer->lock);
            answer->value = step.value;
        }
        shell.CheckAppUpdate(step.interval);
        EXPECT_TRUE(harness.stepUntil([&] {
            return asked().size() == step.requests && (!*step.url || shell.GetInstallUrl() == step.url);
        }));
        EXPECT_EQ(shell.GetShareNotice().GetOtherCount(), step.other);
    }
    EXPECT_EQ(announced.fired, 0);
    EXPECT_EQ(shell.GetNewestVersion(), 301) << "the version the settings compare with";
    EXPECT_NE(asked().at(0).find("key=vqApp_Version_win"), std::string::npos) << asked().at(0);
}

// News and channel news are asked for only when their apps are in the list, then not again for four hours,
// or ten minutes after a failed answer; tips mark the news tile.
TEST_F(ShellSession, NewsTipsArePolledByTheirOwnClock) {
    ASSERT_TRUE(logIn(false));
    // Read on the server's thread.
    std::atomic<int> newsStatus = 500;
    api.on("GET", "/news/my_news_tips.ashx", [&newsStatus](const vqtest::RecordedRequest&) {
        vqtest::CannedReply canned;
        canned.status = newsStatus;
        canned.contentType = "application/json";
        canned.body = R"({"result":0,"news_tips":[5,6]})";
        return canned;
    });
    vqtest::CannedReply channel;
    channel.contentType = "application/json";
    channel.body = R"({"result":1})";
    api.on("GET", "/edunews/getChannelHasNew.ashx", channel);
    auto polls = [&](const std::string& path) {
        const std::vector<vqtest::RecordedRequest> requests = api.requests();
        return std::count_if(requests.begin(), requests.end(),
                             [&path](const vqtest::RecordedRequest& r) { return r.path == path; });
    };
    const std::string share = app->GetUserShareDir();
    vqJson list;
    ASSERT_TRUE(list.parse(R"({"result":0,"app":[{"app_id":1041,"app_name":"News","uri":"http://h/news/"},)"
                           R"({"app_id":1065,"app_name":"Channels","uri":"http://h/channels/"}]})"));
    ASSERT_TRUE(list.saveToFile((share + "applist.json").c_str()));
    shell.ReadAppList(false, false);
    CAppInfo* news = shell.GetAppList().FindAppInfo(vqNewsTips::kNewsAppId);
    CAppInfo* channels = shell.GetAppList().FindAppInfo(vqNewsTips::kChannelAppId);
    ASSERT_TRUE(news && channels);

    struct Step {
        int64_t after;
        int newsPolls, channelPolls;
        int newsCount, channelCount;
    } steps[] = {
        {0, 1, 1, 0, 1},            // the news fail: again in ten minutes
        {599, 1, 1, 0, 1},          //
        {600, 2, 2, 1, 2},          // tips mark the tile
        {600 + 14399, 2, 2, 1, 2},  //
        {600 + 14400, 3, 3, 2, 3},
    };
    const int64_t start = shell.now;
    // The failed first answer moved the last poll back, to ten minutes before the next one is due.
    const int64_t retryAt = start - (vqNewsTips::kPollSeconds - vqNewsTips::kRetrySeconds);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.after);
        shell.now = start + step.after;
        shell.OnFrameTick();
        EXPECT_TRUE(harness.stepUntil([&] {
            if (step.after == 0 && shell.GetNewsTips().GetLastPollTime() != retryAt)
                return false;
            return polls("/news/my_news_tips.ashx") == step.newsPolls &&
                   polls("/edunews/getChannelHasNew.ashx") == step.channelPolls &&
                   news->GetCount() == step.newsCount && channels->GetCount() == step.channelCount;
        }));
        newsStatus = 200;
    }
}

// Counts the app list's change event.
class ChangeCounter : public cocos2d::CCObject {
public:
    ChangeCounter() {
        CGlobalEvent::AddListener(vqEvents::kAppListChanged, 0, this,
                                  globalevent_selector(ChangeCounter::OnChanged), nullptr);
    }
    ~ChangeCounter() override { CGlobalEvent::RemoveListenersOf(this); }
    void OnChanged(int, void*, void*, void*) { ++changes; }
    int changes = 0;
};

std::string appListReply(const std::string& lobbyName, bool withApps) {
    std::string apps =
        std::string(R"({"app_id":11,"app_name":")") + lobbyName + R"(","install_uri":"http://h/setup"})";
    if (withApps)
        apps +=
            R"(,{"app_id":1005,"app_name":"Notices","uri":"vqshell://vqapp?appid=1005"},)"
            R"({"app_id":0,"app_name":"Broken"},{"app_id":1093,"app_name":"Blogs","uri":"http://h/blogs/"})";
    return R"({"result":0,"app":[)" + apps + "]}";
}

using ShellAppList = ShellSession;

// The list is asked for with the client's version and type; a reply is kept in "applist.json" and turned
// into records, the lobby apart. The same reply again is not written and announces no change; a reply that
// holds only the lobby keeps the apps but replaces the lobby, and the user hears that the list failed.
TEST_F(ShellAppList, ServerRepliesAreKeptAndRebuiltOnlyWhenTheyChange) {
    ASSERT_TRUE(logIn(false));
    std::string reply = appListReply("Home", true);
    const std::string path = "/rest/user/subscribeapp/" + std::to_string(app->GetDeviceKind());
    api.on("POST", path, [&reply](const vqtest::RecordedRequest&) {
        vqtest::CannedReply canned;
        canned.contentType = "application/json";
        canned.body = reply;
        return canned;
    });
    ChangeCounter counter;
    int rebuilds = 0;
    vqAppList& list = shell.GetAppList();
    list.onRebuilt = [&rebuilds, shellStep = list.onRebuilt] {
        shellStep();
        ++rebuilds;
    };

    shell.ReadAppList(true, false);
    ASSERT_TRUE(harness.stepUntil([&] { return list.IsLoaded(); }));
    std::vector<vqtest::RecordedRequest> asked;
    for (const vqtest::RecordedRequest& request : api.requests())
        if (request.path == path)
            asked.push_back(request);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].formValue("client_ver"), "274");
    EXPECT_EQ(asked[0].formValue("clienttype"), "2");
    EXPECT_EQ(counter.changes, 1);
    ASSERT_EQ(list.GetApps().size(), 2u);
    EXPECT_EQ(list.GetApps()[0]->m_nAppId, 1005);
    EXPECT_EQ(list.FindAppInfo(11), list.GetLobby());
    EXPECT_EQ(list.FindAppInfo(1093)->GetRawLaunchURI(), "http://h/blogs/");
    const std::string file = app->GetUserShareDir() + "applist.json";
    std::filesystem::last_write_time(file, std::filesystem::file_time_type{});

    shell.ReadAppList(true, false);
    ASSERT_TRUE(harness.stepUntil([&] { return rebuilds == 2; }));
    EXPECT_EQ(counter.changes, 1);
    EXPECT_EQ(std::filesystem::last_write_time(file), std::filesystem::file_time_type{});

    reply = appListReply("Lobby", false);
    shell.ReadAppList(true, false);
    auto failed = [&] {
        return std::find(dialogs.texts.begin(), dialogs.texts.end(), "@error_getapplist") !=
               dialogs.texts.end();
    };
    ASSERT_TRUE(harness.stepUntil(failed));
    EXPECT_EQ(list.GetApps().size(), 2u);
    EXPECT_EQ(list.GetLobby()->m_strName, "Lobby");

    // The session's end forgets the user's apps.
    app->ResetSession();
    EXPECT_TRUE(list.GetApps().empty());
}

// A rebuilt list gives back the badges of the last day and replays the stored notices once.
TEST_F(ShellAppList, ARebuildRestoresRecentBadgesAndReplaysStoredNoticesOnce) {
    ASSERT_TRUE(logIn(false));
    const std::string share = app->GetUserShareDir();
    vqJson list;
    ASSERT_TRUE(list.parse(appListReply("Home", true).c_str()));
    ASSERT_TRUE(list.saveToFile((share + "applist.json").c_str()));
    vqJson counts;
    counts.setInt("1005", 1);
    counts.setInt64("1005_time", shell.now - 86399);
    counts.setInt("1093", 1);
    counts.setInt64("1093_time", shell.now - 86400);
    ASSERT_TRUE(counts.saveToFile((share + "noticecount.json").c_str()));
    vqJson stored;
    ASSERT_TRUE(stored.parse(R"({"list":[{"type":1},7,{"type":2}],"kept":5})"));
    ASSERT_TRUE(stored.saveToFile((share + "notice.json").c_str()));

    shell.ReadAppList(false, false);
    vqAppList& apps = shell.GetAppList();
    ASSERT_EQ(apps.GetApps().size(), 2u);
    EXPECT_EQ(apps.FindAppInfo(1005)->GetCount(), 1);
    EXPECT_EQ(apps.FindAppInfo(1093)->GetCount(), 0);
    EXPECT_EQ(shell.notices, (std::vector<std::string>{R"({"type":1})", R"({"type":2})"}));
    vqJson after;
    ASSERT_TRUE(after.loadFromFile((share + "notice.json").c_str()));
    EXPECT_EQ(after.findNode("list", false), nullptr);
    EXPECT_EQ(after.getInt("kept", 0), 5);

    shell.ReadAppList(false, false);
    EXPECT_EQ(shell.notices.size(), 2u);
}

// Apps the server marks for background download (mode bit 4) have their packages fetched once the list is
// there and the network is usable: a package already cached finishes at once, a fetched one gives its tile
// a dot unless it has unread things already, an installed program needs nothing, and a failed one is not
// tried again in this session. Web apps are never fetched. The session's end stops them all.
TEST_F(ShellAppList, PackagesMarkedForBackgroundDownloadArriveOnceThroughTheSession) {
    ASSERT_TRUE(logIn(false));
    vqtest::CannedReply package;
    package.body = "PK-package-bytes";
    api.on("GET", "/pkg/fetched.zip", package);
    vqtest::CannedReply missing;
    missing.status = 404;
    api.on("GET", "/pkg/missing.zip", missing);
    const std::string cachedUrl = api.baseUrl() + "/pkg/cached.zip";
    {
        CDownloadTask* probe = CDownloadTask::create();
        ASSERT_TRUE(probe->Init(cachedUrl.c_str()));
        const std::string local = probe->GetLocalPath();
        ASSERT_FALSE(local.empty());
        std::filesystem::create_directories(std::filesystem::path(local).parent_path());
        std::ofstream(local) << "cached";
    }
    auto entry = [&](int id, const std::string& uri, const std::string& install) {
        return R"({"app_id":)" + std::to_string(id) + R"(,"app_name":"App)" + std::to_string(id) +
               R"(","mode":4,"uri":")" + uri + R"(","install_uri":")" + install + R"("})";
    };
    const std::string reply = R"({"result":0,"app":[)" +
                              entry(2001, "vqfetched://run", api.baseUrl() + "/pkg/fetched.zip") + "," +
                              entry(2002, "vqcached://run", cachedUrl) + "," +
                              entry(2003, "vqmissing://run", api.baseUrl() + "/pkg/missing.zip") + "," +
                              entry(2004, "vqinstalled://run", api.baseUrl() + "/pkg/installed.zip") + "," +
                              entry(2005, "http://h/web/", api.baseUrl() + "/pkg/web.zip") + "]}";
    const std::string path = "/rest/user/subscribeapp/" + std::to_string(app->GetDeviceKind());
    vqtest::CannedReply list;
    list.contentType = "application/json";
    list.body = reply;
    api.on("POST", path, list);
    platformServices.installedVersions["vqinstalled://run"] = 3;
    auto fetches = [&](const std::string& file) {
        const std::vector<vqtest::RecordedRequest> requests = api.requests();
        return std::count_if(requests.begin(), requests.end(),
                             [&file](const vqtest::RecordedRequest& r) { return r.path == "/pkg/" + file; });
    };

    shell.ReadAppList(true, false);
    vqAppList& apps = shell.GetAppList();
    ASSERT_TRUE(harness.stepUntil([&] { return apps.IsLoaded(); }));
    vqBackgroundDownloadApp* downloads = shell.GetBackgroundDownloads();
    ASSERT_NE(downloads, nullptr);
    EXPECT_EQ(downloads->FindItem(2005), nullptr) << "a web app has no package to fetch";
    apps.FindAppInfo(2002)->SetCount(3);

    // No usable network: everything waits.
    platformServices.networkType = 0;
    harness.steps(5, 0.1f);
    EXPECT_EQ(downloads->FindItem(2001)->m_nState, vqBackgroundDownloadApp::kWaiting);

    platformServices.networkType = 51;
    auto settled = [&] {
        for (int id : {2001, 2003})
            if (downloads->FindItem(id)->m_nState == vqBackgroundDownloadApp::kDownloading)
                return false;
        return true;
    };
    ASSERT_TRUE(harness.stepUntil([&] { return downloads->FindItem(2001)->m_nState != 0 && settled(); }));
    EXPECT_EQ(downloads->FindItem(2001)->m_nState, vqBackgroundDownloadApp::kDownloaded);
    EXPECT_EQ(downloads->FindItem(2001)->m_nPercent, 100);
    EXPECT_EQ(apps.FindAppInfo(2001)->GetCount(), 1);
    EXPECT_EQ(downloads->FindItem(2002)->m_nState, vqBackgroundDownloadApp::kDownloaded);
    EXPECT_EQ(fetches("cached.zip"), 0);
    EXPECT_EQ(apps.FindAppInfo(2002)->GetCount(), 3) << "a tile with unread things keeps its count";
    EXPECT_EQ(downloads->FindItem(2003)->m_nState, vqBackgroundDownloadApp::kFailed);
    EXPECT_EQ(downloads->FindItem(2003)->m_nFailTime, shell.now);
    EXPECT_EQ(downloads->FindItem(2004)->m_nState, vqBackgroundDownloadApp::kInstalled);
    EXPECT_EQ(fetches("installed.zip"), 0);

    const auto missingFetches = fetches("missing.zip");
    const auto packageFetches = fetches("fetched.zip");
    EXPECT_GE(missingFetches, 1);
    harness.steps(10, 0.1f);
    EXPECT_EQ(fetches("missing.zip"), missingFetches) << "a failed package is not fetched again";
    EXPECT_EQ(fetches("fetched.zip"), packageFetches);

    // A new list of the same session adds no second item for an app.
    shell.ReadAppList(false, false);
    EXPECT_EQ(downloads->FindItem(2001)->m_nState, vqBackgroundDownloadApp::kDownloaded);

    app->ResetSession();
    EXPECT_EQ(shell.GetBackgroundDownloads(), nullptr);
}

// Apps other than the lobby are named by the user's list, which also answers for packages the family's own
// programs do not name; a click names its app by the caller's text, the list or the id, always as valid JSON.
TEST_F(ShellAppList, AppsAreNamedAndReportedFromTheUsersList) {
    ASSERT_TRUE(logIn(false));
    vqJson list;
    ASSERT_TRUE(list.parse(R"({"result":0,"app":[{"app_id":1005,"app_name":"Notices","uri":"http://h/n/",)"
                           R"("package":"com.partner.reader"},{"app_id":1093,"app_name":"Say \"hi\"",)"
                           R"("uri":"http://h/b/"}]})"));
    ASSERT_TRUE(list.saveToFile((app->GetUserShareDir() + "applist.json").c_str()));
    EXPECT_EQ(app->GetAppNameById(1005), nullptr) << "no name before the list";
    shell.ReadAppList(false, false);

    EXPECT_STREQ(app->GetAppNameById(1005), "Notices");
    EXPECT_EQ(app->GetAppNameById(1002), nullptr) << "the app table does not name the user's apps";
    EXPECT_EQ(app->GetPackageIdOfApp("vqshell"), vqtest::StudentShellApp::kIdentifier);
    EXPECT_EQ(app->GetPackageIdOfApp("COM.partner.READER"), "com.partner.reader");
    EXPECT_EQ(app->GetPackageIdOfApp("com.unknown"), "");

    struct Case {
        const char* event;
        int appId;
        const char* text;
        const char* name;
    } cases[] = {
        {"userclick", 1005, nullptr, "Notices"},
        {"userclick", 1005, "Given", "Given"},
        {"open", 1093, "", "Say \"hi\""},
        {"open", 5, nullptr, "appid:5"},
    };
    for (const Case& c : cases) {
        platformServices.statEvents.clear();
        app->ReportAppClick(c.event, c.appId, c.text);
        ASSERT_EQ(platformServices.statEvents.size(), 1u);
        const std::string& line = platformServices.statEvents[0];
        const size_t json = line.find(' ');
        EXPECT_EQ(line.substr(0, json), c.event);
        EXPECT_EQ(line.substr(line.rfind(' ')), " 0");
        vqJson event;
        ASSERT_TRUE(event.parse(line.substr(json + 1, line.rfind(' ') - json - 1).c_str())) << line;
        EXPECT_STREQ(event.getString("appid", ""), c.name);
    }
    platformServices.statEvents.clear();
    app->ReportButtonClick(1054, "send \"now\"");
    ASSERT_EQ(platformServices.statEvents.size(), 1u);
    EXPECT_EQ(platformServices.statEvents[0], R"(1054_click {"btn":"send \"now\""} 0)");
}

// The home tabs' badges follow the chat (1), contacts (2) and moment-feed (3) counters, placed on the
// node's top-right part; any other kind leaves the node as it was.
TEST_F(ShellSession, HomeTabBadgesFollowTheirCounters) {
    struct Case {
        int kind;
        CReminderObject* counter;
    } cases[] = {
        {1, &shell.GetChatNotice()},
        {2, &shell.GetFriendlistNotice()},
        {3, &shell.GetShareNotice()},
        {0, nullptr},
        {4, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        cocos2d::CCNode* tab = cocos2d::CCNode::create();
        tab->setContentSize(cocos2d::CCSize(100, 40));
        tab->setZOrder(3);
        EXPECT_EQ(app->AttachReminderNode(tab, c.kind), c.counter != nullptr);
        auto* badge = dynamic_cast<CReminderNode*>(tab->getChildByTag(CReminderNode::kTag));
        if (!c.counter) {
            EXPECT_EQ(badge, nullptr);
            EXPECT_EQ(tab->getZOrder(), 3);
            continue;
        }
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(tab->getZOrder(), 100);
        EXPECT_FLOAT_EQ(badge->getPositionX(), 50 + 15);
        EXPECT_FLOAT_EQ(badge->getPositionY(), 36);
    }
    shell.GetShareNotice().RaiseOther();
    cocos2d::CCNode* tab = cocos2d::CCNode::create();
    ASSERT_TRUE(app->AttachReminderNode(tab, 3));
    auto* badge = static_cast<CReminderNode*>(tab->getChildByTag(CReminderNode::kTag));
    badge->visit();
    EXPECT_EQ(badge->GetCount(), 1) << "the badge reads its counter";
    // The badges let their counters go before the shell does.
    harness.step();
}

// A tab's badge has one size whichever screen published its scales last: the sign-in screen after a
// sign-in by hand, the window's own scales after a sign-in at start.
TEST_F(ShellSession, HomeTabBadgesKeepOneSizeWhicheverScreenPublishedLast) {
    uilayerstest::ProgramPictures pictures;
    shell.GetShareNotice().RaiseOther();
    const float publishedScales[] = {0.533f, 0.758f};
    for (float published : publishedScales) {
        SCOPED_TRACE(published);
        vqPublishedScales scales;
        scales.designScaleX = scales.designScaleY = published;
        app->GetScreenState().PublishScales(scales);
        cocos2d::CCNode* tab = cocos2d::CCNode::create();
        tab->setContentSize(cocos2d::CCSize(100, 40));
        ASSERT_TRUE(app->AttachReminderNode(tab, 3));
        auto* badge = static_cast<CReminderNode*>(tab->getChildByTag(CReminderNode::kTag));
        badge->visit();
        ASSERT_NE(badge->GetDot(), nullptr);
        EXPECT_FLOAT_EQ(badge->GetDot()->getScale(), 1.0f);
        EXPECT_FLOAT_EQ(badge->getContentSize().width, 36) << "the one-digit dot at its picture's size";
    }
    harness.step();
}

// A stored list or badge file that no longer parses is replaced, and kept beside as "<name>.bad".
TEST_F(ShellAppList, ABrokenFileIsKeptBesideItsReplacement) {
    ASSERT_TRUE(logIn(false));
    const std::string share = app->GetUserShareDir();
    std::filesystem::create_directories(share);
    std::ofstream(share + "applist.json") << R"({"app":[{"app_id":)";
    std::ofstream(share + "noticecount.json") << "not json";
    vqtest::CannedReply list;
    list.contentType = "application/json";
    list.body = appListReply("Home", true);
    api.on("POST", "/rest/user/subscribeapp/" + std::to_string(app->GetDeviceKind()), list);

    shell.ReadAppList(true, false);
    vqAppList& apps = shell.GetAppList();
    ASSERT_TRUE(harness.stepUntil([&] { return apps.IsLoaded(); }));
    apps.FindAppInfo(1005)->Increase();

    auto read = [](const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    };
    EXPECT_EQ(read(share + "applist.json.bad"), R"({"app":[{"app_id":)");
    EXPECT_EQ(read(share + "noticecount.json.bad"), "not json");
    vqJson counts;
    ASSERT_TRUE(counts.loadFromFile((share + "noticecount.json").c_str()));
    EXPECT_EQ(counts.getInt("1005", 0), 1);
    EXPECT_EQ(apps.GetApps().size(), 2u);
}

}  // namespace
