#include "app/shell/AppDelegate.h"
#include "app/public/CAppInfo.h"
#include "base/vqTextTableCodec.h"
#include "engine/core/CCScene.h"
#include "runtime/CURI.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "testing/FakeHttpServer.h"
#include "testing/ShellDispatchFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Events = std::vector<std::string>;

// The shell's application object routing URIs, with everything a URI can lead to recorded.
class InternalUris : public vqtest::ShellDispatchFixture {
protected:
    void SetUp() override {
        ShellDispatchFixture::SetUp();
        if (harness.director().getSceneStackCount() == 0)
            harness.director().runWithScene(cocos2d::CCScene::create());
        harness.step();
    }
    void logInWithToken() {
        auto* user = new CUserLoginInfo();
        user->m_nUserID = 42;
        user->m_strLoginName = "ann";
        user->m_strUserName = "Ann";
        user->m_strLoginToken = "tok-1";
        app.SetLoginUserInfo(user);
    }
    // The user's record of the app with that launch URI.
    CAppInfo* giveLaunchRecord(int appId, const char* uri) {
        giveRecord(appId, 1, "App");
        CAppInfo* record = shell.apps[appId];
        record->m_bAvailable = true;
        record->m_bInShell = true;
        record->SetURIs(uri, nullptr);
        return record;
    }
    // What the routing did, in one list: entries built, pages, shell opens, browser, programs, boxes.
    Events outcome() {
        Events events;
        for (const auto& call : entries.calls)
            events.push_back("app " + std::to_string(call.entry.appId) + " " + call.entry.entry +
                             (call.hadParams ? "?" + call.query : ""));
        for (const auto& page : webViews.pages)
            events.push_back("page " + page.url + " h5=" + std::to_string(page.h5Mode) +
                             " header=" + std::to_string(page.header) + " embed=" + std::to_string(page.embedType) +
                             " always=" + std::to_string(page.openAlways) + " app=" + std::to_string(page.appId));
        for (const auto& path : platform.shellOpened)
            events.push_back("shell " + path);
        for (const auto& url : platform.browserUrls)
            events.push_back("browser " + url);
        for (const auto& program : platform.launchedApps)
            events.push_back("program " + program);
        for (const auto& box : dialogs.boxTexts())
            events.push_back("box " + box);
        entries.calls.clear();
        webViews.pages.clear();
        platform.shellOpened.clear();
        platform.browserUrls.clear();
        platform.launchedApps.clear();
        dialogs.boxes.clear();
        return events;
    }
};

// Each kind of URI reaches its target: an app's entry, a page in an in-app window or the desktop, the browser
// or a companion program, with the web parameters read and removed.
TEST_F(InternalUris, RoutesEachKindOfUriToItsTarget) {
    logInWithToken();
    giveLaunchRecord(1005, "vqstudent://notice");
    struct Case {
        const char* uri;
        vqUriOrigin origin;
        bool answer;
        Events events;
    };
    const Case cases[] = {
        {"vqstudent://notice?id=3", vqUriOrigin::Program, true, {"app 1005 CNoticeListScene::scene"}},
        {"vqshell://notice?id=3", vqUriOrigin::Program, true, {"app 1005 CNoticeListScene::scene"}},
        {"vqstudent://vqapp?appid=1005&id=4", vqUriOrigin::Program, true, {"app 1005 CNoticeListScene::scene"}},
        {"vqshell://vqapp?appid=1005&id=4", vqUriOrigin::WebPage, true, {"app 1005 CNoticeListScene::scene"}},
        {"vqstudent://vqapp?appid=0", vqUriOrigin::Program, false, {}},
        {"vqstudent://vqapp?id=2", vqUriOrigin::Program, false, {}},
        {"vqstudent://vqapp?appid=77", vqUriOrigin::Program, false, {}},
        {"vqstudent://nosuchapp?id=1", vqUriOrigin::Program, false, {}},
        {"https://x.test/p?a=1&%WebInView%", vqUriOrigin::Program, true,
         {"page https://x.test/p?a=1 h5=0 header=1 embed=0 always=1 app=0"}},
        {"&%WebInView%https://x.test/p", vqUriOrigin::Program, false,
         {"program &%WebInView%https://x.test/p", "box @msg_url_not_supported"}},
        {"https://x.test/p?_WebInView=1&_OpenAlways=2&_EnableH5=1&_EnableHeader=0&_PopWindow=3&b=2",
         vqUriOrigin::Program, true, {"page https://x.test/p?b=2 h5=1 header=0 embed=3 always=0 app=0"}},
        {"https://x.test/p?_WebInView=1&_EmbedType=2&_WebInMobile=1&ReactWeb=1", vqUriOrigin::Program, true,
         {"page https://x.test/p h5=0 header=1 embed=2 always=1 app=0"}},
        {"https://x.test/p?a=1&_waitresult=-1&_WebInView=1", vqUriOrigin::Program, true,
         {"page https://x.test/p?a=1&_waitresult=-1 h5=0 header=1 embed=0 always=1 app=0"}},
        {"https://x.test/p?a=1&_waitresult=5", vqUriOrigin::Program, true, {"shell https://x.test/p?a=1"}},
        {"https://x.test/p?a=1&_OpenAlways=1", vqUriOrigin::Message, true, {"shell https://x.test/p?a=1"}},
        {"www.example.org/?t=1", vqUriOrigin::Program, true, {"shell www.example.org/?t=1"}},
        {"open://https://x.test/p?a=1", vqUriOrigin::Program, true, {"browser https://x.test/p?a=1"}},
        {"open://https://x.test/p?a=1", vqUriOrigin::WebPage, false, {"box @msg_url_not_supported"}},
        {"file:///home/ann/a.pdf", vqUriOrigin::Program, true, {"shell file:///home/ann/a.pdf"}},
        {"file:///home/ann/a.pdf", vqUriOrigin::Message, false, {"box @msg_url_not_supported"}},
        {"vqlive://start?class=vqlive&k=v", vqUriOrigin::Program, false,
         {"program vqlive://start?class=vqlive&k=v", "box @msg_url_not_supported"}},
        {"vqlive://start?class=vqlive", vqUriOrigin::Message, false, {"box @msg_url_not_supported"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uri);
        EXPECT_EQ(app.RunURIFrom(c.uri, c.origin), c.answer);
        EXPECT_EQ(outcome(), c.events);
    }
}

// The token goes only to the client's own targets, the platform's hosts and the app list's launch URIs; the
// other identity macros go everywhere, and a value holding a macro's name is not expanded again.
TEST_F(InternalUris, FillsTheTokenOnlyForTrustedTargets) {
    logInWithToken();
    struct Case {
        const char* uri;
        vqUriOrigin origin;
        const char* opened;
    } const cases[] = {
        {"https://api.school.test/x?t=%token%&u=%UserId%", vqUriOrigin::WebPage,
         "shell https://api.school.test/x?t=tok-1&u=42"},
        {"https://evil.test/x?t=%token%&n=%nickname%", vqUriOrigin::Program, "shell https://evil.test/x?t&n=Ann"},
        {"www.evil.test/?t=%token%", vqUriOrigin::Program, "shell www.evil.test/?t"},
        {"https://evil.test/x?t=%token%", vqUriOrigin::AppList, "shell https://evil.test/x?t=tok-1"},
        {"https://evil.test/x?n=%username%%nickname%", vqUriOrigin::Program, "shell https://evil.test/x?n=annAnn"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.uri);
        EXPECT_TRUE(app.RunURIFrom(c.uri, c.origin));
        EXPECT_EQ(outcome(), Events{c.opened});
    }
    EXPECT_TRUE(app.RunURI("vqstudent://notice?t=%token%"));
    EXPECT_EQ(outcome(), Events{"app 1005 CNoticeListScene::scene"});

    std::string text = "%userid%/%token%/%nickname%";
    app.ExpandUriText(text);
    EXPECT_EQ(text, "42/tok-1/Ann");
    CURI uri("vqstudent://x?a=%USERID%&b=x%userid%&c=%token%");
    app.ExpandURLMacros(&uri);
    EXPECT_STREQ(uri.GetParam("a", ""), "42");
    EXPECT_STREQ(uri.GetParam("b", ""), "x%userid%");
    EXPECT_STREQ(uri.GetParam("c", ""), "tok-1");
}

// Hostile text from pages, messages, banners and the scanner is refused or opened harmlessly: never a crash,
// never the token outside the platform, never a program from a message, never a local file or an outside
// opener from any of them.
TEST_F(InternalUris, HostileUrisFromOutsideNeitherLeakTheTokenNorOpenLocalThings) {
    logInWithToken();
    giveLaunchRecord(1005, "vqstudent://notice");
    const std::string longQuery = "https://evil.test/?q=" + std::string(64 * 1024, 'a') + "&t=%token%";
    const std::string texts[] = {
        longQuery,
        "https://evil.test/%zz%4?t=%token%&&=&a=&a=2&=%token%",
        "https://evil.test/\xff\xfe\xc3?t=%to%token%ken%&u=%%userid%%",
        "no scheme %token% at all",
        "www.evil.test/?t=%token%",
        std::string("https://evil.test/a\0b?t=%token%", 30),
        "vqstudent://vqapp?appid=%token%",
        "vqstudent://vqapp?appid=1005&appid=1005&_waitresult=&_waitresult=0",
        "vqshell://app/../../etc?x=%token%",
        "vqstudent://popup?level=-99999999999",
        "vqlive://x?class=vqlive&token=%token%",
        "vqlive://x?class=../../bin/sh",
        "open://file:///etc/passwd",
        "open://https://evil.test/?t=%token%",
        "file:///etc/passwd",
        "FILE:///etc/passwd",
        "&%WebInView%&%WebInView%https://evil.test/",
        "%token%://evil.test/",
        "",
    };
    for (vqUriOrigin origin : {vqUriOrigin::WebPage, vqUriOrigin::Message, vqUriOrigin::Banner, vqUriOrigin::Scanner}) {
        for (const std::string& text : texts) {
            SCOPED_TRACE(text.substr(0, 80) + " from " + std::to_string(static_cast<int>(origin)));
            app.RunURIFrom(text.c_str(), origin);
            // A question (the start of a program a page asks for) is declined.
            if (!dialogs.boxes.empty())
                dialogs.press(vqAnswers::kCancel);
            for (const std::string& event : outcome()) {
                EXPECT_EQ(event.find("tok-1"), std::string::npos) << event.substr(0, 200);
                EXPECT_NE(event.rfind("browser ", 0), 0u) << event;
                EXPECT_NE(event.rfind("shell file:", 0), 0u) << event;
                EXPECT_NE(event.rfind("shell FILE:", 0), 0u) << event;
                if (origin == vqUriOrigin::Message) {
                    EXPECT_NE(event.rfind("program ", 0), 0u) << event;
                }
            }
        }
    }
    EXPECT_FALSE(app.RunURIFrom(nullptr, vqUriOrigin::WebPage));
}

// A command keeps who called it, and tells the caller's notice address without the user's session: the
// login token goes to the platform's own hosts only. Only web addresses are told.
TEST_F(InternalUris, ACommandTellsItsCallerWithoutTheSession) {
    logInWithToken();
    giveLaunchRecord(1005, "vqstudent://notice");
    vqtest::FakeHttpServer server;
    server.on("GET", "/told", vqtest::CannedReply{200, "text/plain", "ok"});
    // The same loopback server under a name the server table does not hold, then under the one it holds.
    std::string outside = server.baseUrl();
    outside.replace(outside.find("127.0.0.1"), 9, "localhost");
    ASSERT_TRUE(app.RunURI(
        ("vqstudent://notice?PackageName=dar.od.caller&ClassName=Main&ResCode=3&NotifyUrl=" + outside + "/told?n=1")
            .c_str()));
    EXPECT_EQ(app.GetCommandCaller().package, "dar.od.caller");
    EXPECT_EQ(app.GetCommandCaller().className, "Main");
    EXPECT_EQ(app.GetCommandCaller().resultCode, 3);
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_EQ(server.requests()[0].query, "n=1");
    EXPECT_TRUE(server.requests()[0].cookies.empty()) << "the session cookie went to another host";
    ASSERT_TRUE(app.RunURI(("vqstudent://notice?NotifyUrl=" + server.baseUrl() + "/told").c_str()));
    ASSERT_TRUE(server.waitForRequests(2));
    EXPECT_FALSE(server.requests()[1].cookies.empty()) << "a platform host gets the session";

    for (const char* notify : {"file:///etc/passwd", "ftp://x.test/a", "/api/hidden", "httpx://x"})
        EXPECT_TRUE(app.RunURI((std::string("vqstudent://notice?NotifyUrl=") + notify).c_str())) << notify;
    harness.steps(3);
    EXPECT_EQ(server.requests().size(), 2u);
}

TEST_F(InternalUris, WithoutAUserTheMacrosGiveZeroInTextAndNothingInParameters) {
    std::string text = "vqshell://a?u=%userid%&t=%token%&n=%nickname%";
    app.ExpandUriText(text);
    EXPECT_EQ(text, "vqstudent://a?u=0&t=&n=");
    CURI uri("vqstudent://x?a=%userid%");
    app.ExpandURLMacros(&uri);
    EXPECT_STREQ(uri.GetParam("a", ""), "%userid%");
}

// The clipboard gets the URI as it came, behind the time marker: never the token filled in.
TEST_F(InternalUris, CopiesTheUriAsReceived) {
    logInWithToken();
    EXPECT_TRUE(app.RunURI("https://api.school.test/?copy_to_cb=1&t=%token%"));
    ASSERT_EQ(platform.clipboard.size(), 1u);
    const std::string& copied = platform.clipboard[0];
    EXPECT_EQ(copied.rfind("#vqrun@", 0), 0u) << copied;
    const std::string tail = "#https://api.school.test/?copy_to_cb=1&t=%token%";
    ASSERT_GT(copied.size(), tail.size() + 7);
    EXPECT_EQ(copied.substr(copied.size() - tail.size()), tail);
    EXPECT_GT(std::stoll(copied.substr(7)), 0);
    EXPECT_TRUE(app.RunURI("https://api.school.test/?copy_to_cb=0"));
    EXPECT_EQ(platform.clipboard.size(), 1u);
}

// Every program reads the clipboard: a login code or a token written into the address is blanked there.
TEST_F(InternalUris, TheCopiedUriHasItsCredentialsBlanked) {
    logInWithToken();
    EXPECT_TRUE(app.RunURI("https://partner.test/enter?copy_to_cb=1&code=c0de42&access_token=t0k&page=2"));
    ASSERT_EQ(platform.clipboard.size(), 1u);
    const std::string& copied = platform.clipboard[0];
    const std::string tail = "#https://partner.test/enter?copy_to_cb=1&code=***&access_token=***&page=2";
    ASSERT_GT(copied.size(), tail.size());
    EXPECT_EQ(copied.substr(copied.size() - tail.size()), tail);
}

// "_waitresult" 0 says that nobody waits for the started app's result.
TEST_F(InternalUris, AZeroWaitResultMeansNobodyWaits) {
    ASSERT_TRUE(app.GetStartUris().GetStartUriState().resultReturn);
    EXPECT_TRUE(app.RunURI("https://x.test/p?_waitresult=0"));
    EXPECT_EQ(outcome(), Events{"shell https://x.test/p"});
    EXPECT_FALSE(app.GetStartUris().GetStartUriState().resultReturn);
}

// "popup" pops to a level counted from the bottom, or from the top when negative.
TEST_F(InternalUris, PopupPopsTheStackToItsLevel) {
    const struct {
        const char* uri;
        int depth;
    } cases[] = {{"vqstudent://popup?level=-1", 2}, {"vqstudent://popup?level=1", 1}, {"vqstudent://popup", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.uri);
        while (harness.director().getSceneStackCount() < 3)
            harness.director().pushScene(cocos2d::CCScene::create());
        harness.step();
        app.RunURI(c.uri);
        EXPECT_EQ(harness.director().getSceneStackCount(), c.depth);
    }
}

// A command pushes its app's entry; "backtohome" builds the entry without parameters beneath it, and
// "replacescene" replaces the running scene instead and never builds the entry beneath.
TEST_F(InternalUris, CommandsPushOrReplaceTheirEntry) {
    logInWithToken();
    const struct {
        const char* uri;
        int added;
        Events events;
    } cases[] = {
        {"vqstudent://notice?id=1", 1, {"app 1005 CNoticeListScene::scene"}},
        {"vqstudent://notice?backtohome=1", 2, {"app 1005 CNoticeListScene::scene", "app 1005 CNoticeListScene::scene"}},
        {"vqstudent://notice?replacescene=1&backtohome=1", 0, {"app 1005 CNoticeListScene::scene"}},
        {"vqstudent://classschedule?replacescene=1", 0, {"app 1002 CScheduleScene::scene"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.uri);
        harness.step();
        const int depth = harness.director().getSceneStackCount();
        cocos2d::CCScene* top = harness.director().getSceneStackTopScene();
        EXPECT_TRUE(app.RunURI(c.uri));
        EXPECT_EQ(harness.director().getSceneStackCount(), depth + c.added);
        EXPECT_NE(harness.director().getSceneStackTopScene(), top);
        EXPECT_EQ(outcome(), c.events);
    }
    outcome();
    // An entry that cannot be built leaves the stack, answers false and says so once, however it was asked
    // for: a command, one with its entry beneath, or the app's tile.
    entries.answersNull = true;
    giveLaunchRecord(1005, "vqstudent://notice?id=1");
    std::string texts = R"({"MsgStrings":{"app_no_launched":"%s could not be opened."}})";
    vqScrambleTextTable(&texts);
    vqSetTextTables(vqParseTextTables(texts));
    const struct {
        const char* uri;
        Events events;
    } failed[] = {
        {"vqstudent://notice?id=1", {"app 1005 CNoticeListScene::scene", "box App could not be opened."}},
        {"vqstudent://notice?backtohome=1",
         {"app 1005 CNoticeListScene::scene", "box App could not be opened."}},
        {"vqstudent://vqapp?appid=1005",
         {"app 1005 CNoticeListScene::scene", "box App could not be opened."}},
    };
    for (const auto& c : failed) {
        SCOPED_TRACE(c.uri);
        const int depth = harness.director().getSceneStackCount();
        EXPECT_FALSE(app.RunURI(c.uri));
        EXPECT_EQ(harness.director().getSceneStackCount(), depth);
        EXPECT_EQ(outcome(), c.events);
    }
    vqSetTextTables(nullptr);
}

// The named commands of outside programs, help, customer service and the QR login.
TEST_F(InternalUris, NamedCommandsReachTheirTargets) {
    logInWithToken();
    giveLaunchRecord(1007, "vqcalc://run?class=calc&t=%token%");
    giveLaunchRecord(1042, "vqstudent://help?url=https://help.test/a");
    platform.launchesApps = true;
    struct Case {
        const char* uri;
        vqUriOrigin origin;
        bool answer;
        Events events;
    } const cases[] = {
        {"vqstudent://calc", vqUriOrigin::Program, true, {"program vqcalc://run?class=calc&t=tok-1"}},
        {"vqstudent://calc", vqUriOrigin::Message, false, {"box @msg_url_not_supported"}},
        {"vqstudent://qwxt", vqUriOrigin::Program, true, {}},
        {"vqstudent://help", vqUriOrigin::Program, true, {"shell https://help.test/a"}},
        {"vqstudent://qrlogin?qr_code=q", vqUriOrigin::Message, false, {}},
        {"vqstudent://qrlogin?qr_code=q", vqUriOrigin::WebPage, false, {}},
        {"vqstudent://qrlogin?qr_code=q", vqUriOrigin::Scanner, true,
         {"app 1015 CQRLoginConfirmScene::scene?qr_code=q"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.uri);
        EXPECT_EQ(app.RunURIFrom(c.uri, c.origin), c.answer);
        EXPECT_EQ(outcome(), c.events);
    }
    EXPECT_TRUE(app.RunURI("vqstudent://callService"));
    EXPECT_EQ(chat.serviceChats, 1) << "without the platform's customer-service page, the service chat opens";
}

// A page may start a companion program only once the user agreed, once per program and run.
TEST_F(InternalUris, APageStartsACompanionOnlyAfterTheUserAgreed) {
    platform.launchesApps = true;
    EXPECT_TRUE(app.RunURIFrom("vqlive://start?class=vqlive", vqUriOrigin::WebPage));
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    dialogs.press(vqAnswers::kCancel);
    EXPECT_EQ(outcome(), Events{"box @msg_start_companion_confirm"}) << "refused: nothing starts";

    EXPECT_TRUE(app.RunURIFrom("vqlive://start?class=vqlive&k=1", vqUriOrigin::WebPage));
    dialogs.press(vqAnswers::kOk);
    EXPECT_EQ(outcome(), (Events{"program vqlive://start?class=vqlive&k=1", "box @msg_start_companion_confirm"}));
    EXPECT_TRUE(app.RunURIFrom("vqlive://start?class=vqlive&k=2", vqUriOrigin::WebPage));
    EXPECT_EQ(outcome(), Events{"program vqlive://start?class=vqlive&k=2"});
}

// The lobby's login hand-over runs on the next frame; from anyone but the launching program it asks first.
TEST_F(InternalUris, TheLobbyLoginAsksUnlessTheLaunchingProgramSentIt) {
    logInWithToken();
    EXPECT_TRUE(app.RunURIFrom("vqstudent://lobby?action=login&username=bob&authcode=c1", vqUriOrigin::WebPage));
    EXPECT_TRUE(dialogs.boxes.empty()) << "not before the next frame";
    harness.step();
    EXPECT_EQ(dialogs.boxTexts(), Events{"@msg_starturi_switch_user"});
    EXPECT_TRUE(app.IsLoggedIn());
    EXPECT_TRUE(logins.requests.empty());
    dialogs.boxes.clear();

    EXPECT_TRUE(app.RunURIFrom("vqstudent://lobby?action=login&username=bob&authcode=c2",
                               vqUriOrigin::LaunchingProgram));
    harness.step();
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_FALSE(app.IsLoggedIn());
    ASSERT_EQ(logins.requests.size(), 1u);
    EXPECT_NE(logins.requests[0].autoLogin.find("c2"), std::string::npos);

    EXPECT_TRUE(app.RunURI("vqstudent://lobby?action=login&username=bob"));
    EXPECT_TRUE(app.RunURI("vqstudent://lobby?action=other&username=bob&authcode=c3"));
    harness.step();
    EXPECT_EQ(logins.requests.size(), 1u);
}

// The start URI is the launching program's; a video-chat JSON runs its address.
TEST_F(InternalUris, TheStartUriRunsAsTheLaunchingProgramsAndVideoChatRunsItsAddress) {
    EXPECT_FALSE(app.CheckRunURI());
    app.GetStartUris().SetStartUri(R"({"type":"VideoChat","url":"https://x.test/v"})",
                                   vqUriSource::LaunchingParent);
    EXPECT_TRUE(app.CheckRunURI());
    EXPECT_EQ(platform.videoChats, 1);
    EXPECT_EQ(shell.uris, Events{"https://x.test/v"});
}

// A pending start URI keeps where it came from: a page's app switch runs with the rules for pages.
TEST_F(InternalUris, APendingStartUriRunsWithTheOriginItWasStoredWith) {
    const struct {
        vqUriSource source;
        vqUriOrigin origin;
    } cases[] = {{vqUriSource::LaunchingParent, vqUriOrigin::LaunchingProgram},
                 {vqUriSource::Outside, vqUriOrigin::OutsideProgram},
                 {vqUriSource::WebPage, vqUriOrigin::WebPage}};
    for (const auto& c : cases) {
        shell.uriOrigins.clear();
        app.GetStartUris().SetStartUri("vqstudent://calc", c.source);
        EXPECT_TRUE(app.CheckRunURI());
        EXPECT_EQ(shell.uriOrigins, std::vector<vqUriOrigin>{c.origin});
    }
}

// An app's entry hears where the URI that opened it came from, so it can refuse what only some may ask;
// an app opened by the client's own screens, without a URI, is the program's.
TEST_F(InternalUris, AnAppEntryCarriesTheOriginOfItsUri) {
    logInWithToken();
    giveLaunchRecord(1005, "vqstudent://notice");
    for (vqUriOrigin origin : {vqUriOrigin::LaunchingProgram, vqUriOrigin::OutsideProgram,
                               vqUriOrigin::WebPage, vqUriOrigin::Message, vqUriOrigin::Scanner}) {
        entries.calls.clear();
        EXPECT_TRUE(app.RunURIFrom("vqstudent://notice?id=4", origin)) << static_cast<int>(origin);
        ASSERT_EQ(entries.calls.size(), 1u);
        EXPECT_EQ(entries.calls[0].entry.origin, origin) << static_cast<int>(origin);
    }
    entries.calls.clear();
    app.OpenApp(1005, true, nullptr, nullptr);
    ASSERT_EQ(entries.calls.size(), 1u);
    EXPECT_EQ(entries.calls[0].entry.origin, vqUriOrigin::Program)
        << "the routed URI's origin does not linger";
}

// URIs built for apps: the parameter each app reads, the user when given, an added query.
TEST_F(InternalUris, BuildsUrisForApps) {
    logInWithToken();
    EXPECT_TRUE(app.BuildAppURI(1065, 7, "n1"));
    EXPECT_TRUE(app.BuildAppURI(1093, 0, "b"));
    EXPECT_TRUE(app.BuildAppURIWithId(1104, 0, 9));
    EXPECT_TRUE(app.BuildAppURIWithId(1005, 3, 9));
    EXPECT_FALSE(app.BuildAppURI(4242, 0, "x"));
    EXPECT_EQ(outcome(), (Events{"app 1065 vqNewsHomeScene::sceneFromApp?userid=7&newsid=n1",
                                 "app 1093 CBlogListScene::scene", "app 1104 vqNewsVqzoHomeScene::sceneFromApp?newsid=9",
                                 "app 1005 CNoticeListScene::scene"}));

    EXPECT_TRUE(app.RunURIWithQuery("https://x.test/p", "a=1"));
    EXPECT_TRUE(app.RunURIWithQuery("https://x.test/p?b=2", "a=1"));
    EXPECT_TRUE(app.RunURIWithQuery("https://x.test/p", ""));
    EXPECT_EQ(outcome(), (Events{"shell https://x.test/p?a=1", "shell https://x.test/p?b=2&a=1", "shell https://x.test/p"}));
}

TEST_F(InternalUris, ParsesAppUrisAndFindsRecordsByBody) {
    const struct {
        const char* uri;
        bool answer;
        int appId;
        const char* item;
    } cases[] = {
        {"vqstudent://blog?id=5", true, 1093, "5"},
        {"VQSTUDENT://blog?id=", false, 1093, ""},
        {"vqstudent://notice?id=5", false, 1005, "untouched"},
        {"vqstudent://nosuch?id=5", false, 0, "untouched"},
        {"https://x.test/blog?id=5", false, -1, "untouched"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.uri);
        int appId = -1;
        std::string item = "untouched";
        EXPECT_EQ(app.ParseAppUri(c.uri, &appId, &item), c.answer);
        EXPECT_EQ(appId, c.appId);
        EXPECT_EQ(item, c.item);
    }

    CAppInfo* notices = giveLaunchRecord(1005, "vqstudent://notice?x=1");
    EXPECT_EQ(app.FindAppInfoByUri("NOTICE"), notices);
    EXPECT_EQ(app.FindAppInfoByUri("notice?x=1"), nullptr);
    EXPECT_EQ(app.FindAppInfoByUri("other"), nullptr);
}

// A record whose launch URI starts itself again is refused instead of running without end.
TEST_F(InternalUris, ARecordThatStartsItselfIsRefused) {
    logInWithToken();
    giveLaunchRecord(1166, "vqstudent://vqapp?appid=1166");
    EXPECT_FALSE(app.RunURI("vqstudent://vqapp?appid=1166"));
    EXPECT_EQ(outcome(), Events{"box @msg_url_not_supported"});
}

}  // namespace
