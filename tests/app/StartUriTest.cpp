/*
 * Tests how a start URI travels from SetStartUri to its effect: a login scene, an opened page, a
 * command that runs, or a text that stays pending. ProcessStartUri and StepStartUri move the text
 * on; UriApp records the commands that reach it, and the recording services catch scenes, dialogs,
 * pages and shell calls. A command that runs starts a wait, which lasts until the director is back
 * on the scene where it began. The source given with a URI decides whether a switch of account
 * asks the signed-in user. The last tests use the parent edition, where the rules differ.
 */
#include "app/AppDelegateBase.h"
#include "app/public/CReturnBuf.h"
#include "app/start/vqCommandLine.h"
#include "base/vqEdition.h"
#include "base/vqHttpResponse.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCUserDefault.h"
#include "os/SingleInstance.h"
#include "os/UserFolders.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqLoginServices.h"
#include "runtime/vqWebViewServices.h"
#include "testing/AppTestFixture.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingDialogs.h"
#include "testing/RecordingLoginServices.h"
#include "testing/RecordingPlatform.h"
#include "testing/RecordingShell.h"
#include "testing/RecordingWebViews.h"
#include "testing/ScopedService.h"
#include "testing/TestAppBase.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// The signed-in user of these tests has uid 42 and the name ann. A URI with userid=42 or
// _loginName_=ann is hers; userid=77 or bob is somebody else's.
constexpr const char* kAnn = R"({"result":0,"uid":42,"user_role":2,"login_name":"ann"})";

// The student client as far as start URIs go: its own scheme, and the process that launched it chosen by
// the test.
class UriApp : public vqtest::TestAppBase {
public:
    const char* GetAppNameById(int appId) override { return appId == 11 ? "vqstudent" : nullptr; }
    bool IsOwnAppURI(const char* text) override { return text && std::strncmp(text, "vqstudent", 9) == 0; }
    // Stands for running the command. It notes the text and the wait number as they are during the
    // call, because afterwards the text is no longer pending and the number is 0 again. Returning
    // true reports the command as run.
    bool CheckRunURI() override {
        checked.push_back(GetStartUris().GetPendingURI());
        tickets.push_back(GetStartUris().CurrentWaitTicket());
        return true;
    }
    pid_t GetLaunchingParentPid() override { return parentPid; }

    std::vector<std::string> checked;
    // The wait number a screen made for each command would note.
    std::vector<int> tickets;
    // Process 1 is not the sender in these tests, so a URI from the channel counts as coming from
    // outside unless a test changes this.
    pid_t parentPid = 1;
};

class StartUri : public vqtest::AppTestFixture {
protected:
    StartUri() {
        // Purged before and after each test, so that none works with the shared defaults object
        // another one filled.
        cocos2d::CCUserDefault::purgeSharedUserDefault();
        writeSettings(R"({"partnervideohost":"video.partner.test","setting":{"LoginServer":")" +
                      api.baseUrl() + R"(","ApiServer":")" + api.baseUrl() + R"("}})");
    }
    ~StartUri() override { cocos2d::CCUserDefault::purgeSharedUserDefault(); }

    // The launch itself may ask for a login scene. Forgetting it here means that loginScenes later
    // shows just what the URI caused.
    void launch() {
        runToFirstScreen(app);
        logins.requests.clear();
    }
    // Signs ann in by handing the app a finished reply, so no login request has to go out. The
    // home is marked ready too, since a command waits for it; a test about that wait has to set it
    // back.
    void logInAnn() {
        auto response = std::make_unique<vqHttpResponse>();
        const std::string headers =
            "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nSet-Cookie: sc1=tok-1; path=/\r\n\r\n";
        response->setResult(0, 200, "");
        response->setBody(headers.c_str(), static_cast<int>(headers.size()), kAnn,
                          static_cast<int>(std::strlen(kAnn)));
        ASSERT_TRUE(app.OnLoginReply(200, response.get(), false, "ann", ""));
        ASSERT_TRUE(app.IsLoggedIn());
        app.GetStartUris().SetHomeReady(true);
    }
    // The login scenes asked for, as their auto-login text.
    std::vector<std::string> loginScenes() const {
        std::vector<std::string> texts;
        for (const auto& request : logins.requests)
            texts.push_back(request.autoLogin);
        return texts;
    }

    // The services stand before their registrations and the app comes last. Members are destroyed
    // in reverse, so the app goes while the services are still registered.
    vqtest::FakeHttpServer api;
    vqtest::RecordingPlatform platform;
    vqtest::RecordingDialogs dialogs;
    vqtest::RecordingShell shell;
    vqtest::RecordingLoginServices logins;
    vqtest::RecordingWebViews webViews;
    vqtest::ScopedService<CPlatformInterface> platformRegistered{platform};
    vqtest::ScopedService<vqDialogServices> dialogsRegistered{dialogs};
    vqtest::ScopedService<vqShellServices> shellRegistered{shell};
    vqtest::ScopedService<vqLoginServices> loginsRegistered{logins};
    vqtest::ScopedService<vqWebViewServices> webViewsRegistered{webViews};
    UriApp app;
};

TEST_F(StartUri, WaitsForTheLaunchThenOpensTheLobbysLaunchCommand) {
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    // With launch as the first parameter, all that follows it is the page, so the &id=1 belongs to
    // page/x.
    app.GetStartUris().SetStartUri("vqstudent://lobby?launch=page/x&id=1", vqUriSource::Outside);
    // Here true does not mean done: before the launch is complete the text simply stays pending.
    EXPECT_TRUE(app.GetStartUris().ProcessStartUri(false)) << "not possible yet";
    EXPECT_EQ(app.GetStartUris().GetPendingURI(), "vqstudent://lobby?launch=page/x&id=1");
    EXPECT_TRUE(webViews.opened.empty());

    app.OnPlatformReady();
    // No further ProcessStartUri call is made: finishing the launch takes up the pending text by
    // itself.
    ASSERT_TRUE(harness.stepUntil([&] { return app.IsLaunchComplete(); }));
    EXPECT_EQ(webViews.opened, std::vector<std::string>{"page/x&id=1"});
    EXPECT_EQ(app.GetStartUris().GetPendingURI(), "");
    EXPECT_TRUE(logins.requests.empty()) << "the handled URI replaces the login scene";
}

TEST_F(StartUri, ALaunchTextWithALoginOpensTheLoginSceneFilledIn) {
    // The launch text has to be set before the app starts. It is used up with the login, so the
    // code is left neither there nor in the pending text.
    vqSetLaunchText("vqstudent://lobby?action=login&_loginName_=bob&_authCode_=c1");
    runToFirstScreen(app);
    EXPECT_EQ(loginScenes(), std::vector<std::string>{R"({"username":"bob","authcode":"c1"})"});
    EXPECT_EQ(app.GetStartUris().GetPendingURI(), "");
    EXPECT_EQ(vqGetLaunchText(), "");
}

TEST_F(StartUri, ALoginForTheSignedInUserIsIgnoredAndLosesItsCredentials) {
    launch();
    logInAnn();
    // The name belongs to the user already signed in. The name and the code are cut from the text,
    // while x=1, which is no credential, stays pending.
    app.GetStartUris().SetStartUri("vqstudent://lobby?action=login&_loginName_=ann&_authCode_=c1&x=1",
                                   vqUriSource::Outside);
    EXPECT_FALSE(app.GetStartUris().ProcessStartUri(false));
    EXPECT_TRUE(app.IsLoggedIn());
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_TRUE(logins.requests.empty());
    EXPECT_EQ(app.GetStartUris().GetPendingURI(), "vqstudent://lobby?action=login&x=1");
}

// Another account's login asks the signed-in user first, unless the program that launched the client
// sent it.
TEST_F(StartUri, AnotherAccountsLoginAsksUnlessTheLaunchingParentSentIt) {
    struct Case {
        const char* uri;
        vqUriSource source;
        int answer;  // 0: no question expected
        bool switched;
        // What the new login scene is given. A text without _loginName_ and a credential ends as
        // "none", an empty page, even where it has a username parameter.
        const char* scene;
        bool loginSceneIdle = false;
    } const cases[] = {
        {"vqstudent://lobby?action=login&_loginName_=bob&_authCode_=c1", vqUriSource::Outside, 1000, true,
         R"({"username":"bob","authcode":"c1"})"},
        {"vqstudent://lobby?action=login&_loginName_=bob&_authCode_=c1", vqUriSource::Outside, 1001, false,
         ""},
        {"vqstudent://lobby?action=login&_loginName_=bob&_userToken_=t9", vqUriSource::Outside, 1000, true,
         R"({"username":"bob","usertoken":"t9"})"},
        {"vqstudent://lobby?action=login&_loginName_=bob&_authCode_=c1", vqUriSource::LaunchingParent, 0,
         true, R"({"username":"bob","authcode":"c1"})"},
        {"vqstudent://lobby?action=login&_loginName_=bob&_userToken_=t9", vqUriSource::LaunchingParent, 0,
         true, R"({"username":"bob","usertoken":"t9"})"},
        {"vqstudent://lobby?action=login&username=bob", vqUriSource::Outside, 1000, true, "none"},
        {"vqstudent://lobby?action=login", vqUriSource::LaunchingParent, 0, true, "none"},
        // A login scene left showing does not take another account's login unasked either.
        {"vqstudent://lobby?action=login&_loginName_=bob&_authCode_=c1", vqUriSource::Outside, 1000, true,
         R"({"username":"bob","authcode":"c1"})", true},
    };
    launch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uri);
        // A row that switches signs ann out, so she is signed in anew for each.
        logInAnn();
        dialogs.boxes.clear();
        logins.requests.clear();
        logins.idle = c.loginSceneIdle;
        app.GetStartUris().SetStartUri(c.uri, c.source);
        app.GetStartUris().ProcessStartUri(false);
        EXPECT_EQ(app.GetStartUris().GetPendingURI(), "") << "a credential never stays pending";
        if (c.answer) {
            ASSERT_EQ(dialogs.boxes.size(), 1u);
            EXPECT_EQ(dialogs.boxes[0].text, "@msg_starturi_switch_user");
            EXPECT_TRUE(app.IsLoggedIn()) << "nothing changes before the answer";
            dialogs.press(c.answer);
        } else {
            EXPECT_TRUE(dialogs.boxes.empty());
        }
        EXPECT_EQ(app.IsLoggedIn(), !c.switched);
        EXPECT_EQ(loginScenes(), c.switched ? std::vector<std::string>{c.scene} : std::vector<std::string>{});
        // Not even the idle scene of the last row gets the login directly; with somebody signed in
        // it goes through a new scene.
        EXPECT_TRUE(logins.autoLogins.empty());
    }
}

TEST_F(StartUri, ANewerSwitchReplacesTheOpenQuestion) {
    launch();
    logInAnn();
    app.GetStartUris().SetStartUri("vqstudent://lobby?action=login&_loginName_=bob&_authCode_=c1",
                                   vqUriSource::Outside);
    app.GetStartUris().ProcessStartUri(false);
    // Cleared so that the check below can be met only by the second URI.
    dialogs.closedFor = nullptr;
    app.GetStartUris().SetStartUri("vqstudent://lobby?action=login&_loginName_=carl&_authCode_=c2",
                                   vqUriSource::Outside);
    app.GetStartUris().ProcessStartUri(false);
    EXPECT_EQ(dialogs.closedFor, &app.GetStartUris()) << "the question about bob closes unanswered";
    dialogs.press(vqAnswers::kOk);
    // The one answer goes to carl's question, and bob's login never opens a scene.
    EXPECT_EQ(loginScenes(), std::vector<std::string>{R"({"username":"carl","authcode":"c2"})"});
}

TEST_F(StartUri, AnIdleLoginSceneTakesTheLogin) {
    launch();
    // With nobody signed in there is no account to switch, so a waiting login scene is given the
    // login at once and no second scene is asked for.
    logins.idle = true;
    app.GetStartUris().SetStartUri("vqstudent://lobby?action=login&_loginName_=bob&_authCode_=c1",
                                   vqUriSource::Outside);
    EXPECT_TRUE(app.GetStartUris().ProcessStartUri(false));
    EXPECT_EQ(logins.autoLogins, std::vector<std::string>{R"({"username":"bob","authcode":"c1"})"});
    EXPECT_TRUE(logins.requests.empty());
    EXPECT_EQ(app.GetStartUris().GetPendingURI(), "");
}

TEST_F(StartUri, ACommandForAnotherUserIdAsksBeforeRunning) {
    launch();
    // A page waits for the command's result: going back hands it the result; signing in ends the wait.
    struct Case {
        // 1006 is the button for going back and 1000 the one for signing in.
        int answer;
        bool loggedIn;
        size_t results;
    } const cases[] = {{1006, true, 1}, {1000, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        logInAnn();
        dialogs.boxes.clear();
        webViews.results.clear();
        // 77 is not ann's uid 42, so the question comes up. The 9 names the page that waits, and
        // the result has to carry it back.
        app.GetStartUris().SetStartUri("vqstudent://homework?id=5&userid=77", vqUriSource::Outside, 9);
        app.GetStartUris().StepStartUri();
        // The list is not cleared between the rounds, so in the second one this also shows that
        // the first answer ran nothing.
        EXPECT_TRUE(app.checked.empty());
        ASSERT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_EQ(dialogs.boxes[0].text, "@msgrunuri_userid_different");
        ASSERT_EQ(dialogs.boxes[0].buttons.size(), 2u);
        EXPECT_EQ(dialogs.boxes[0].buttons[0].id, 1000);
        EXPECT_EQ(dialogs.boxes[0].buttons[1].id, 1006);
        dialogs.press(c.answer);
        EXPECT_EQ(app.IsLoggedIn(), c.loggedIn);
        ASSERT_EQ(webViews.results.size(), c.results);
        if (c.results) {
            EXPECT_EQ(webViews.results[0].pageId, 9);
        }
        EXPECT_FALSE(app.GetStartUris().GetStartUriState().waitMode) << "the next command may run";
        EXPECT_EQ(platform.exits, 0);
    }
}

TEST_F(StartUri, ACommandRunsOnceTheHomeIsUpAndFinishesWhenTheUserIsBack) {
    launch();
    logInAnn();
    // logInAnn has marked the home as ready, so this takes it back.
    app.GetStartUris().SetHomeReady(false);
    app.GetStartUris().SetStartUri("vqstudent://homework?id=5&userid=42", vqUriSource::Outside);
    app.GetStartUris().StepStartUri();
    EXPECT_TRUE(app.checked.empty()) << "the home scene is not up";

    app.GetStartUris().SetHomeReady(true);
    app.GetStartUris().StepStartUri();
    EXPECT_EQ(app.checked, std::vector<std::string>{"vqstudent://homework?id=5&userid=42"});
    EXPECT_EQ(app.GetStartUris().GetPendingURI(), "");
    EXPECT_TRUE(app.GetStartUris().GetStartUriState().waitMode);

    // The command's screen comes and goes; back on the waiting scene the run is over.
    harness.director().pushScene(cocos2d::CCScene::create());
    // A pushed or popped scene takes effect with the next frame, so each change is followed by a
    // step before the wait is looked at.
    harness.step();
    EXPECT_TRUE(app.GetStartUris().GetStartUriState().waitMode);
    harness.director().popScene();
    harness.step();
    EXPECT_FALSE(app.GetStartUris().GetStartUriState().waitMode);
    EXPECT_EQ(app.GetStartUris().GetStartUriState().GetWaitingScene(), nullptr);
}

// A screen that the waited command opens notes the wait's number, and only a result under that number
// reaches the waiter: one of a screen another road opened, or of an earlier wait, is dropped.
TEST_F(StartUri, OnlyTheScreenOfTheWaitedCommandHandsItsResultBack) {
    launch();
    logInAnn();
    app.GetStartUris().SetHomeReady(true);
    vqStartUris& uris = app.GetStartUris();
    // The second round shows that a wait can start again after the first and gets another number.
    for (int round = 0; round < 2; ++round) {
        uris.SetStartUri("vqstudent://homework?id=5", vqUriSource::Outside);
        uris.StepStartUri();
        ASSERT_EQ(app.tickets.size(), static_cast<size_t>(round + 1));
        const int ticket = app.tickets.back();
        EXPECT_NE(ticket, 0);
        EXPECT_EQ(uris.CurrentWaitTicket(), 0) << "only while the command runs";
        harness.director().pushScene(cocos2d::CCScene::create());
        harness.step();
        // 0 is what a screen notes when no command is running; the neighbours of the number stand
        // for other waits.
        for (int other : {0, ticket + 1, ticket - 1}) {
            uris.SetWaitResultFor(other, 5, "a code for somebody else");
            EXPECT_EQ(uris.GetStartUriState().resultText, "") << other;
        }
        uris.SetWaitResultFor(ticket, 0, "{\"authcode\":\"c\"}");
        EXPECT_EQ(uris.GetStartUriState().resultText, "{\"authcode\":\"c\"}");
        harness.director().popScene();
        harness.step();
        EXPECT_FALSE(uris.GetStartUriState().waitMode);
        uris.SetWaitResultFor(ticket, 0, "late");
        EXPECT_NE(uris.GetStartUriState().resultText, "late") << "the wait is over";
    }
    EXPECT_NE(app.tickets[0], app.tickets[1]);
}

TEST_F(StartUri, AWaitedRunReturnsItsIdAndAllowsOneWaitAtATime) {
    launch();
    // The run's id is returned, 0 while another wait is pending, and -1 when the shell cannot run
    // the URI. Ids may have gaps: a gets 1 and d gets 3.
    EXPECT_EQ(app.GetStartUris().RunURIAndWait("vqstudent://a"), 1);
    EXPECT_EQ(app.GetStartUris().RunURIAndWait("vqstudent://b"), 0) << "a wait is pending";
    EXPECT_EQ(shell.uris, std::vector<std::string>{"vqstudent://a"});

    // Back on the scene it started from, the waiter gets the run's result under its id.
    harness.director().pushScene(cocos2d::CCScene::create());
    harness.step();
    EXPECT_EQ(app.GetReturnBufs().TakeReturnBuf(1), nullptr);
    // The result is set before the scene is popped, because going back ends the wait and delivers
    // what is there.
    app.GetStartUris().SetWaitResult(5, "done");
    harness.director().popScene();
    harness.steps(2);
    CReturnBuf* result = app.GetReturnBufs().TakeReturnBuf(1);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->m_nType, 200);
    EXPECT_EQ(result->m_nCode, 0);
    EXPECT_STREQ(result->m_pData, "done");
    EXPECT_EQ(app.GetStartUris().GetStartUriState().waitId, 0);
    EXPECT_EQ(app.GetStartUris().GetStartUriState().GetWaitingScene(), nullptr);

    shell.runsUris = false;
    EXPECT_EQ(app.GetStartUris().RunURIAndWait("vqstudent://c"), -1);
    EXPECT_EQ(app.GetStartUris().GetStartUriState().waitId, 0) << "a failed run leaves no wait";
    EXPECT_EQ(app.GetStartUris().GetStartUriState().GetWaitingScene(), nullptr);
    shell.runsUris = true;
    EXPECT_EQ(app.GetStartUris().RunURIAndWait("vqstudent://d"), 3);
}

TEST_F(StartUri, RunsOpensOrRefusesEachKindOfUri) {
    launch();
    struct Case {
        const char* uri;
        // Tells whether the shell accepts the URI. The platform's own launch is the other way, as
        // the vqlive row shows: the shell refuses, the platform launches, and the run counts as
        // done.
        bool shellRuns;
        bool platformLaunches;
        bool ran;
        const char* browser;  // what the browser was asked to open, or null
    } const cases[] = {
        {"open://https://school.test/p?a=1&b=2", true, false, true, "https://school.test/p?a=1&b=2"},
        {"open://file:///etc/passwd", true, false, false, "file:///etc/passwd"},
        {"vqstudent://homework?id=1", true, false, true, nullptr},
        {"vqlive://start?class=vqlive", false, true, true, nullptr},
        {"mailto:someone", false, false, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uri);
        dialogs.boxes.clear();
        platform.browserUrls.clear();
        shell.runsUris = c.shellRuns;
        platform.launchesApps = c.platformLaunches;
        // Only web addresses open in the browser.
        platform.opensBrowser = std::strncmp(c.uri, "open://http", 11) == 0;
        EXPECT_EQ(app.RunURI(c.uri), c.ran);
        EXPECT_EQ(platform.browserUrls,
                  c.browser ? std::vector<std::string>{c.browser} : std::vector<std::string>{});
        EXPECT_EQ(dialogs.boxTexts(),
                  c.ran ? std::vector<std::string>{} : std::vector<std::string>{"@msg_url_not_supported"});
    }
}

TEST_F(StartUri, OpensOwnUrisAsTheyAreAndOthersInAWebView) {
    launch();
    EXPECT_TRUE(app.OpenURL("vqstudent://homework?id=1"));
    EXPECT_TRUE(app.OpenURL("https://school.test/p"));
    // The app's own text is passed on unchanged, while the web address gets a &%WebInView% mark at
    // its end.
    EXPECT_EQ(shell.uris,
              (std::vector<std::string>{"vqstudent://homework?id=1", "https://school.test/p&%WebInView%"}));
}

TEST_F(StartUri, TakesOverOnlyThePartnerVideoService) {
    launch();
    const std::string partner = "https://video.partner.test/v/1";
    const std::string other = "https://other.test/v/1";
    EXPECT_FALSE(app.OpenExternalURL(other.c_str(), static_cast<int>(other.size())));
    // Being taken over does not mean that the video opens: without a signed-in user the address is
    // still claimed, but a message is all that comes of it. The partner's host is the one the
    // fixture wrote into the settings.
    EXPECT_TRUE(app.OpenExternalURL(partner.c_str(), static_cast<int>(partner.size())));
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@msg_need_loginfirst"});
    logInAnn();
    EXPECT_TRUE(app.OpenExternalURL(partner.c_str(), static_cast<int>(partner.size())));
    EXPECT_EQ(shell.partnerVideos, std::vector<std::string>{partner});
}

// The single-instance channel: a later start's URI, trusted only from the launching parent, and the result
// of a waited run handed back to the program that waits for it.
class StartUriChannel : public StartUri {
protected:
    // Set before the launch, so that a later start hands its text to this app.
    StartUriChannel() { app.SetMultipleInstancesAllowed(false); }

    // Sends the text as a second start would and returns what came back. The call may block its
    // thread until there is an answer or five seconds pass, so it gets a thread of its own while
    // this one steps the app that has to answer.
    os::SingleInstance::Outcome send(const std::string& text, bool wait) {
        os::SingleInstance::Outcome outcome;
        std::atomic<bool> done{false};
        std::thread sender([&] {
            outcome = os::SingleInstance::send(os::UserFolders::runtimeDir(), app.GetAppIdentifier(),
                                               {os::SingleInstance::Command::Launch, text, wait},
                                               std::chrono::seconds(5));
            done = true;
        });
        // Without wait, the sender's return ends this. With wait, the reply comes only after the
        // command is over, so reaching wait mode is enough to go on.
        bool answered = harness.stepUntil(
            [&] { return done.load() || (wait && app.GetStartUris().GetStartUriState().waitMode); });
        if (wait && !done) {
            // Gives the result first and then leaves and returns to the scene, which ends the wait
            // and lets the reply go out.
            app.GetStartUris().SetWaitResult(7, "done");
            harness.director().pushScene(cocos2d::CCScene::create());
            harness.step();
            harness.director().popScene();
            answered = harness.stepUntil([&] { return done.load(); });
        }
        // The thread writes to outcome and done, which live in this function, so it has to be
        // joined before either is given up.
        sender.join();
        EXPECT_TRUE(answered);
        return outcome;
    }
};

TEST_F(StartUriChannel, OnlyTheLaunchingParentSwitchesTheAccountUnasked) {
    launch();
    // The text is sent from this very process. With getpid() as launching parent the sender is
    // that parent, and ann is signed out unasked; with 1 the question appears and, unanswered,
    // leaves her signed in.
    for (pid_t parent : {pid_t{1}, getpid()}) {
        logInAnn();
        dialogs.boxes.clear();
        app.parentPid = parent;
        send("vqstudent://lobby?action=login&_loginName_=bob&_authCode_=c1", false);
        const std::vector<std::string> shown = dialogs.boxTexts();
        EXPECT_EQ(std::count(shown.begin(), shown.end(), "@msg_starturi_switch_user"),
                  parent == getpid() ? 0 : 1);
        EXPECT_EQ(app.IsLoggedIn(), parent != getpid());
    }
}

TEST_F(StartUriChannel, AWaitingProgramGetsTheResultOfItsCommand) {
    launch();
    logInAnn();
    os::SingleInstance::Outcome outcome = send("vqstudent://homework?id=5&userid=42", true);
    EXPECT_EQ(app.checked, std::vector<std::string>{"vqstudent://homework?id=5&userid=42"});
    ASSERT_TRUE(outcome.reply.has_value()) << outcome.error;
    EXPECT_EQ(outcome.reply->code, 7);
    EXPECT_EQ(outcome.reply->text, "done");
}

// The parent program's form: a sign-out shows a new login page, asked first unless the launching parent
// sent the URI, and what is left of a login waits to run as a command.
TEST_F(StartUri, TheParentProgramHandsOverLoginsInItsOwnWay) {
    const vqEdition::ScopedForTest parent(Edition::Parent);
    struct Case {
        const char* uri;
        vqUriSource source;
        const char* user;  // the name signed in before
        int answer;        // 0: no question expected
        bool switched;
        const char* scene;  // the login page's auto-login text
        // In the last row the name and the auth code of ann's own login are cut and the token
        // stays.
        const char* kept;   // the pending text afterwards
    } const cases[] = {
        // No credentials: the named account of the text is not used while a scene shows.
        {"vqstudent://lobby?action=login&username=bob&authcode=c9", vqUriSource::Outside, "ann", 1000, true,
         "none", ""},
        {"vqstudent://lobby?action=login&username=bob&authcode=c9", vqUriSource::Outside, "ann", 1001, false,
         "", ""},
        {"vqstudent://lobby?action=login&username=bob&authcode=c9", vqUriSource::LaunchingParent, "ann", 0,
         true, "none", ""},
        // The auth code wins over the token, which stays for the command.
        {"vqstudent://lobby?action=login&_loginName_=bob&_authCode_=c1&_userToken_=t9", vqUriSource::Outside,
         "ann", 1000, true, R"({"username":"bob","authcode":"c1"})", ""},
        {"vqstudent://lobby?action=login&_loginName_=bob&_userToken_=t9", vqUriSource::LaunchingParent, "ann",
         0, true, R"({"username":"bob","usertoken":"t9"})", ""},
        {"vqstudent://lobby?action=login&_loginName_=ann&_authCode_=c1&_userToken_=t9", vqUriSource::Outside,
         "ann", 0, false, "", "vqstudent://lobby?action=login&_userToken_=t9"},
    };
    launch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uri);
        logInAnn();
        dialogs.boxes.clear();
        logins.requests.clear();
        app.GetStartUris().SetStartUri(c.uri, c.source);
        app.GetStartUris().ProcessStartUri(false);
        if (c.answer) {
            ASSERT_EQ(dialogs.boxes.size(), 1u);
            EXPECT_EQ(dialogs.boxes[0].text, "@msg_starturi_switch_user");
            EXPECT_TRUE(app.IsLoggedIn()) << "nothing changes before the answer";
            dialogs.press(c.answer);
        } else {
            EXPECT_TRUE(dialogs.boxes.empty());
        }
        EXPECT_EQ(app.IsLoggedIn(), !c.switched);
        EXPECT_EQ(loginScenes(), c.switched ? std::vector<std::string>{c.scene} : std::vector<std::string>{});
        if (c.switched && std::string(c.scene) == "none") {
            EXPECT_FALSE(logins.requests[0].flag) << "the empty page logs no remembered account in";
        }
        EXPECT_EQ(app.GetStartUris().GetPendingURI(), c.kept);
        EXPECT_TRUE(logins.autoLogins.empty()) << "no login is handed to a page on screen";
        // What is left of a login is no request to sign out on the next step.
        app.GetStartUris().ProcessStartUri(false);
        // The text kept in the last row still says action=login but names nobody, so a second pass
        // has to leave ann signed in. In the other rows nothing is pending any more.
        EXPECT_EQ(app.IsLoggedIn(), !c.switched);
    }
}

TEST_F(StartUri, TheParentProgramKeepsACredentialUntilALoginCanTakeIt) {
    const vqEdition::ScopedForTest parent(Edition::Parent);
    launch();
    const char* uri = "vqstudent://lobby?action=login&_loginName_=bob&_authCode_=c1";
    app.GetStartUris().SetStartUri(uri, vqUriSource::LaunchingParent);
    // The whole text stays pending, code included, since there is no login that could use it yet.
    EXPECT_FALSE(app.GetStartUris().ProcessStartUri(false)) << "nobody is signed in";
    EXPECT_EQ(app.GetStartUris().GetPendingURI(), uri);
    logInAnn();
    // A login under way holds the text back as well, and no scene is asked for meanwhile.
    logins.loggingIn = true;
    EXPECT_FALSE(app.GetStartUris().ProcessStartUri(false));
    EXPECT_EQ(app.GetStartUris().GetPendingURI(), uri);
    EXPECT_TRUE(logins.requests.empty());
    logins.loggingIn = false;
    // The launching parent sent the text, so ann is not asked before the new login page comes.
    app.GetStartUris().ProcessStartUri(false);
    EXPECT_EQ(loginScenes(), std::vector<std::string>{R"({"username":"bob","authcode":"c1"})"});
    EXPECT_EQ(app.GetStartUris().GetPendingURI(), "");
}

TEST_F(StartUri, TheParentProgramOpensOnlyWebPagesAndRunsLobbyCommandsWhenSettled) {
    const vqEdition::ScopedForTest parent(Edition::Parent);
    struct Case {
        const char* uri;
        // True means the text was dealt with, not that a page opened. The javascript, file and
        // data rows are used up without opening a thing; the row with a foreign scheme is refused
        // and stays pending.
        bool handled;
        std::vector<std::string> opened;
        const char* kept;
    } const cases[] = {
        {"vqstudent://lobby?launch=https://pages.test/a?b=1", true, {"https://pages.test/a?b=1"}, ""},
        {"vqstudent://lobby?launch=HTTP://pages.test/", true, {"HTTP://pages.test/"}, ""},
        {"vqstudent://lobby?launch=javascript:alert(1)", true, {}, ""},
        {"vqstudent://lobby?launch=file:///etc/passwd", true, {}, ""},
        {"vqstudent://lobby?launch=data:text/html,x", true, {}, ""},
        // "launch" not first: the rest is no address.
        {"vqstudent://lobby?x=1&launch=https://pages.test/", true, {}, ""},
        {"other://lobby?launch=https://pages.test/", false, {}, "other://lobby?launch=https://pages.test/"},
    };
    launch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uri);
        webViews.opened.clear();
        app.GetStartUris().SetStartUri(c.uri, vqUriSource::Outside);
        EXPECT_EQ(app.GetStartUris().ProcessStartUri(false), c.handled);
        EXPECT_EQ(webViews.opened, c.opened);
        EXPECT_EQ(app.GetStartUris().GetPendingURI(), c.kept);
    }

    // A command waits for the end of a login and for the home page, then runs with the text's origin.
    app.GetStartUris().SetStartUri("vqstudent://lobby?launch=&cmd=7", vqUriSource::WebPage);
    logins.loggingIn = true;
    EXPECT_FALSE(app.GetStartUris().ProcessStartUri(false));
    logins.loggingIn = false;
    EXPECT_FALSE(app.GetStartUris().ProcessStartUri(false)) << "the home page is not up";
    EXPECT_TRUE(shell.uris.empty());
    app.GetStartUris().SetHomeReady(true);
    app.GetStartUris().ProcessStartUri(false);
    EXPECT_EQ(shell.uris, std::vector<std::string>{"vqstudent://lobby?launch=&cmd=7"});
    // A source of WebPage has to reach the shell as the origin WebPage; the wait in between must
    // not lose it.
    EXPECT_EQ(shell.uriOrigins, std::vector<vqUriOrigin>{vqUriOrigin::WebPage});
    EXPECT_EQ(app.GetStartUris().GetPendingURI(), "");
}

TEST_F(StartUri, TheParentProgramTakesALaunchLoginWithoutWaitingForTheLaunch) {
    const vqEdition::ScopedForTest parent(Edition::Parent);
    vqSetLaunchText("vqstudent://lobby?action=login&_loginName_=bob&_authCode_=c1&_userToken_=t9");
    runToFirstScreen(app);
    // The auth code goes into the login and the token is left over, so the pending text keeps it.
    EXPECT_EQ(loginScenes(), std::vector<std::string>{R"({"username":"bob","authcode":"c1"})"});
    EXPECT_EQ(app.GetStartUris().GetPendingURI(), "vqstudent://lobby?action=login&_userToken_=t9");
}

}  // namespace
