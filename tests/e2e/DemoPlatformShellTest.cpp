#include "app/shell/AppDelegate.h"
#include "app/shell/vqAppList.h"
#include "app/public/CAppInfo.h"
#include "app/shell/vqAppDownloads.h"
#include "app/shell/vqBackgroundDownloadApp.h"
#include "app/shell/vqNewsTips.h"
#include "app/shell/vqShellObject.h"
#include "app/shell/vqShellSession.h"
#include "app/shell/vqWebAppPackage.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/CURI.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/im/CJsonMsg.h"
#include "runtime/im/CJsonSocket.h"
#include "runtime/vqEventIds.h"
#include "testing/AppTestFixture.h"
#include "testing/DemoPlatform.h"
#include "testing/LoginSessionStores.h"
#include "testing/RecordingChat.h"
#include "testing/RecordingDialogs.h"
#include "testing/RecordingLoginServices.h"
#include "testing/RecordingPlatform.h"
#include "testing/RecordingWebViews.h"
#include "testing/ScopedService.h"
#include "tests/e2e/DemoShellFixture.h"
#include "ui/scene/CCommonScene.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace {

using vqtest::DemoPlatformShell;

// Hears the acknowledgement of a message sent over the notice socket.
class AckListener : public cocos2d::CCObject {
public:
    static void OnAck(cocos2d::CCObject* target, CJsonMsg* ack, int) {
        static_cast<AckListener*>(target)->results.push_back(ack ? ack->GetBody()->getInt("result", -1) : -2);
    }
    std::vector<int> results;
};

// A pupil signs in: the apps of the school arrive as records and are kept in "applist.json"; the notice
// socket logs in to the platform with the session's token (a message sent over it is acknowledged), the chat
// service starts on the IM server and the local web server starts. The logout closes all three and forgets
// the list.
TEST_F(DemoPlatformShell, ASignedInPupilGetsTheAppsAndTheSessionConnections) {
    ASSERT_TRUE(signIn());
    vqAppList& apps = shell.GetAppList();
    ASSERT_TRUE(harness.stepUntil([&] { return apps.IsLoaded(); }));
    std::vector<int> ids;
    for (CAppInfo* info : apps.GetApps())
        ids.push_back(info->m_nAppId);
    EXPECT_EQ(ids, (std::vector<int>{1002, 1005, 1013, 1026, 1030, 1032, 1033, 1034, 1036, 1040, 1041, 1044, 1054, 1058,
                                     1060, 1062, 1065, 1068, 1069, 1071, 1074, 1083, 1093, 1104, 1118, 1121, 1122,
                                     1130, 1131, 1132, 1138, 1146, 1154, 1155, 1162, 1165, 1166, 1171, 1175, 1178, 1187, 1209,
                                     1230, 1231, 1234, 1242, 1307, 1324, 2101}));
    ASSERT_NE(apps.GetLobby(), nullptr);
    EXPECT_EQ(apps.FindAppInfo(1005)->GetRawLaunchURI(), "vqstudent://notice");
    EXPECT_TRUE(apps.FindAppInfo(1005)->m_bInShell);
    EXPECT_EQ(apps.FindAppInfo(1166)->m_nReactWeb, 1);
    EXPECT_TRUE(std::filesystem::exists(app->GetUserShareDir() + "applist.json"));

    vqShellSession* session = shell.GetSession();
    ASSERT_NE(session, nullptr);
    CJsonSocket* notice = session->ConnectNoticeSocket();
    ASSERT_NE(notice, nullptr);
    auto* listener = new AckListener();
    vqJson body;
    body.setInt("to", 2002);
    body.setString("text", "hello");
    CJsonMsg* message = CJsonMsg::create();
    message->Set("Chat.Speak", nullptr, &body, "Chat.SpeakAckS");
    message->SetCallback(listener, &AckListener::OnAck, 1);
    notice->Send(message);
    ASSERT_TRUE(harness.stepUntil([&] { return !listener->results.empty(); }));
    EXPECT_EQ(listener->results[0], 0);
    EXPECT_EQ(chat.started.size(), 1u);
    EXPECT_EQ(webViews.localServerStarts, 1);

    app->Logout(false, false, false);
    EXPECT_EQ(shell.GetSession(), nullptr);
    EXPECT_EQ(chat.stopped, 1);
    EXPECT_EQ(webViews.localServerStops, 1);
    EXPECT_TRUE(apps.GetApps().empty());
    listener->release();
}

// Once the pupil's apps are there, the shell works with the platform in the background: the reading pen's
// installer arrives without a dialog and marks its tile, the news tiles learn of new articles, the update
// record reminds this client of the version the platform offers, and app clicks are named by the list.
TEST_F(DemoPlatformShell, TheShellKeepsTheAppsUpToDateInTheBackground) {
    ASSERT_TRUE(signIn());
    vqAppList& apps = shell.GetAppList();
    ASSERT_TRUE(harness.stepUntil([&] { return apps.IsLoaded(); }));
    ASSERT_TRUE(shell.PrepareMainScene());

    vqBackgroundDownloadApp* downloads = shell.GetBackgroundDownloads();
    ASSERT_NE(downloads, nullptr);
    ASSERT_NE(downloads->FindItem(2101), nullptr);
    ASSERT_TRUE(harness.stepUntil(
        [&] { return downloads->FindItem(2101)->m_nState >= vqBackgroundDownloadApp::kDownloaded; }));
    EXPECT_EQ(downloads->FindItem(2101)->m_nState, vqBackgroundDownloadApp::kDownloaded);
    EXPECT_EQ(apps.FindAppInfo(2101)->GetCount(), 1);

    CAppInfo* news = apps.FindAppInfo(vqNewsTips::kNewsAppId);
    CAppInfo* channels = apps.FindAppInfo(vqNewsTips::kChannelAppId);
    ASSERT_TRUE(news && channels);
    ASSERT_TRUE(harness.stepUntil([&] { return news->GetCount() > 0 && channels->GetCount() > 0; }));
    EXPECT_EQ(news->GetCount(), 1);
    EXPECT_EQ(channels->GetCount(), 1);

    ASSERT_TRUE(harness.stepUntil([&] { return !shell.GetInstallUrl().empty(); }));
    EXPECT_EQ(shell.GetInstallUrl(), platform.baseUrl() + "/rest/dl/client");
    EXPECT_FALSE(shell.IsUpdateRequired());
    EXPECT_EQ(shell.GetShareNotice().GetOtherCount(), 1) << "this version is the one the platform reminds";

    EXPECT_STREQ(app->GetAppNameById(1005), "Notices");
    app->ReportAppClick("userclick", 1005, nullptr);
    app->ReportButtonClick(11, "scan");
    EXPECT_EQ(platformServices.statEvents, (std::vector<std::string>{R"(userclick {"appid":"Notices"} 0)",
                                                                     R"(11_click {"btn":"scan"} 0)"}));

    app->Logout(false, false, false);
    EXPECT_EQ(shell.GetBackgroundDownloads(), nullptr);
}

// Dispatch against the platform: before signing in the notices tell the pupil to sign in; afterwards the
// notices of the pupil's app list open their entry, titled with the name the platform gives the app, by id
// and by their command URI from a page. The feature is not built yet, so its entry is the placeholder.
TEST_F(DemoPlatformShell, AnAppOfThePupilsListOpensItsEntry) {
    const char* source = std::getenv("VQ_SOURCE_DIR");
    cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(std::string(source ? source : ".") + "/res/");
    auto titleOf = [](cocos2d::CCScene* scene) {
        std::string title = "(no common screen)";
        auto* screen = scene && scene->getChildrenCount() > 0
                           ? dynamic_cast<CCommonScene*>(
                                 static_cast<cocos2d::CCNode*>(scene->getChildren()->objectAtIndex(0)))
                           : nullptr;
        if (screen)
            screen->GetTitleText(&title);
        return title;
    };
    CURI uri("vqstudent://notice?id=3");
    int handled = -1;
    EXPECT_EQ(app->OpenApp(1005, false, &uri, &handled), nullptr);
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@msg_need_loginfirst"});

    ASSERT_TRUE(signIn());
    ASSERT_TRUE(harness.stepUntil([&] { return shell.GetAppList().IsLoaded(); }));
    cocos2d::CCScene* scene = app->OpenApp(1005, false, &uri, &handled);
    EXPECT_EQ(handled, 0);
    EXPECT_EQ(titleOf(scene), "Notices");

    if (harness.director().getSceneStackCount() == 0)
        harness.director().runWithScene(cocos2d::CCScene::create());
    harness.step();
    const int depth = harness.director().getSceneStackCount();
    EXPECT_TRUE(app->RunURIFrom("vqshell://notice?id=3", vqUriOrigin::WebPage));
    ASSERT_EQ(harness.director().getSceneStackCount(), depth + 1);
    EXPECT_EQ(titleOf(harness.director().getSceneStackTopScene()), "Notices");
}

// A link "vqapp?appid=N" to a native app (a message's, the task centre's, the teaching tools' buttons') opens
// the same screen as the app's tile, and the link is never refused as a loop.
TEST_F(DemoPlatformShell, ALinkToANativeAppByItsIdOpensItsScreen) {
    const char* source = std::getenv("VQ_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    cocos2d::CCFileUtils::sharedFileUtils()->addSearchPath(std::string(source) + "/res/");
    ASSERT_TRUE(signIn("teacher.zhao", "teach123"));
    ASSERT_TRUE(harness.stepUntil([&] { return shell.GetAppList().IsLoaded(); }));
    if (harness.director().getSceneStackCount() == 0)
        harness.director().runWithScene(cocos2d::CCScene::create());
    harness.step();
    const int level = harness.director().getSceneStackCount();
    std::vector<std::string> log;
    engine::setLogSink([&log](const std::string& line) { log.push_back(line); });
    for (int appId : {1005, 1054, 1069, 1121}) {
        SCOPED_TRACE(appId);
        int handled = 0;
        cocos2d::CCScene* tile = app->OpenApp(appId, true, nullptr, &handled);
        ASSERT_NE(tile, nullptr);
        const std::string tileScreen = typeid(*tile).name();
        EXPECT_TRUE(app->RunURI(("vqstudent://vqapp?appid=" + std::to_string(appId)).c_str()));
        harness.step();
        ASSERT_EQ(harness.director().getSceneStackCount(), level + 1);
        EXPECT_EQ(typeid(*harness.director().getSceneStackTopScene()).name(), tileScreen);
        harness.director().popToSceneStackLevel(level);
        harness.steps(3);
    }
    engine::setLogSink(nullptr);
    for (const std::string& line : log)
        EXPECT_EQ(line.find("refused"), std::string::npos) << line;
    EXPECT_TRUE(dialogs.boxes.empty());
}

// A partner app of the list: the open platform gives the pupil an authorisation code for it, and the
// partner's page opens with that code and the tile's query.
TEST_F(DemoPlatformShell, APartnerAppOpensWithTheCodeTheOpenPlatformGave) {
    ASSERT_TRUE(signIn());
    ASSERT_TRUE(harness.stepUntil([&] { return shell.GetAppList().IsLoaded(); }));
    ASSERT_NE(app->FindAppInfo(1040), nullptr);
    EXPECT_TRUE(app->RunURI("vqstudent://vqapp?appid=1040&from=tile"));

    ASSERT_TRUE(harness.stepUntil([&] { return !platformServices.shellOpened.empty(); }));
    const std::string code = platform.db().selectOne(
        "SELECT code FROM authorizations WHERE app_id = 1040 AND user_id = "
        "(SELECT id FROM users WHERE login_name = 'pupil01')",
        {}, "(none)");
    EXPECT_EQ(platformServices.shellOpened,
              std::vector<std::string>{platform.baseUrl() + "/web/partner/?code=" + code + "&from=tile"});
    EXPECT_TRUE(dialogs.boxes.empty());
}

// An outside program of the pupil's list: missing, its tile offers the installer, which the platform serves
// and the client keeps without running it, telling the pupil by the file's name; once installed, the tile
// starts the program through its URI.
TEST_F(DemoPlatformShell, AProgramsTileFetchesItsInstallerAndLaterStartsIt) {
    ASSERT_TRUE(signIn());
    ASSERT_TRUE(harness.stepUntil([&] { return shell.GetAppList().IsLoaded(); }));
    installTextTables(R"({"MsgStrings":{"msg_download_saved":"saved as %s","msg_startapp_needdownload":"%s?"}})");
    CAppInfo* pen = app->FindAppInfo(2101);
    ASSERT_NE(pen, nullptr);
    EXPECT_TRUE(app->OnGridViewEvent(2101, "from=tile"));
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"Reading pen?"}) << "the download is offered first";
    dialogs.press(vqAnswers::kOk);
    const std::string saved = vqAppDownloads::LocalPathOf(pen->m_strInstallURI);
    ASSERT_TRUE(harness.stepUntil([&] {
        return !dialogs.boxes.empty() && dialogs.boxes.back().text == "saved as reader-setup";
    })) << dialogs.boxes.back().text;
    EXPECT_FALSE(platformServices.busy);
    std::ifstream file(saved, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "reading pen installer");
    EXPECT_TRUE(platformServices.launchedApps.empty());
    EXPECT_TRUE(platformServices.shellOpened.empty());

    platformServices.installedVersions["vqapp2101://open"] = 1;
    platformServices.launchesApps = true;
    EXPECT_TRUE(app->OnGridViewEvent(2101, "from=tile"));
    EXPECT_EQ(platformServices.launchedApps, std::vector<std::string>{"vqapp2101://open?from=tile"});
}

// A web app that comes as a package: its tile finds the package missing, fetches it from the platform's
// web-app server with the progress box up, checks it against the record's digest, unpacks it into the
// share folder and opens its main page inside the client with the tile's query. Installed and current, a
// later tap opens it again without fetching it; offline, its page comes from the local web-app server.
TEST_F(DemoPlatformShell, AWebAppsTileFetchesItsPackageOnceAndOpensItInTheClient) {
    vqtest::LoginSessionStores stores;
    ASSERT_TRUE(signIn());
    ASSERT_TRUE(harness.stepUntil([&] { return shell.GetAppList().IsLoaded(); }));
    CAppInfo* homework = app->FindAppInfo(1166);
    ASSERT_NE(homework, nullptr);
    // The range of package updates the platform allows comes with the app options, after the list.
    ASSERT_TRUE(harness.stepUntil([&] { return homework->CheckPackage() == CAppInfo::kPackageMissing; }));

    EXPECT_TRUE(app->OnGridViewEvent(1166, "from=tile"));
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@msg_downloadingnotmalapp"});
    ASSERT_TRUE(harness.stepUntil([&] { return !webViews.pages.empty(); })) << ::testing::PrintToString(dialogs.boxTexts());
    EXPECT_EQ(homework->CheckPackage(), CAppInfo::kPackageReady);
    const std::string folder = app->GetShareDir() + "app/react/1166";
    const std::string main = folder + "/" + homework->m_strReactMD5 + ".html";
    EXPECT_TRUE(std::filesystem::exists(main));
    EXPECT_TRUE(std::filesystem::exists(folder + "/js/exercises.js"));
    std::ifstream page(main);
    const std::string html((std::istreambuf_iterator<char>(page)), std::istreambuf_iterator<char>());
    EXPECT_NE(html.find("<h1>Exercise packs</h1>"), std::string::npos) << "the app's own page: " << html;
    EXPECT_TRUE(platformServices.shellOpened.empty()) << "the page opens in the client, not on the desktop";
    ASSERT_EQ(webViews.pages.size(), 1u);
    EXPECT_EQ(webViews.pages[0].url, vqWebAppPackage::FileUrl(main, "from=tile"));
    EXPECT_FALSE(platformServices.busy);

    dialogs.boxes.clear();
    const std::filesystem::file_time_type fetched =
        std::filesystem::last_write_time(vqAppDownloads::LocalPathOf(homework->GetPackageResName()));
    EXPECT_TRUE(app->OnGridViewEvent(1166, nullptr));
    ASSERT_EQ(webViews.pages.size(), 2u) << "an installed, current package opens at once";
    EXPECT_TRUE(dialogs.boxes.empty()) << "and is not fetched again";
    EXPECT_EQ(std::filesystem::last_write_time(vqAppDownloads::LocalPathOf(homework->GetPackageResName())), fetched);

    app->SetOfflineMode(true);
    EXPECT_TRUE(app->OnGridViewEvent(1166, "from=tile"));
    ASSERT_EQ(webViews.pages.size(), 3u);
    EXPECT_EQ(webViews.pages[2].url, "http://localhost:8123/reactapp/1166/" + homework->m_strReactMD5 +
                                         ".html?from=tile&_vqtoken=test-token");
    ASSERT_FALSE(webViews.servedFolders.empty());
    EXPECT_EQ(webViews.servedFolders.back(), (std::pair<std::string, std::string>{"/reactapp/1166/", folder}));
    EXPECT_TRUE(dialogs.boxes.empty());
    app->SetOfflineMode(false);
    app->Logout(false, false, false);
}

// The school's web apps open where the platform says: its own pages inside the client, the partner's site
// in the desktop's browser; with no browser on the desktop the pupil is shown the address instead.
TEST_F(DemoPlatformShell, WebAppsOpenInTheClientOrTheDesktopsBrowser) {
    ASSERT_TRUE(signIn());
    ASSERT_TRUE(harness.stepUntil([&] { return shell.GetAppList().IsLoaded(); }));
    struct Case {
        int appId;
        const char* page;
    };
    // The blogs (1093) are the client's own screens now.
    const Case inClient[] = {{1041, "/web/news/"},
                             {1324, "/web/lessons/"},
                             {1178, "/webapps/taskcenter/index.html"}};
    httplib::Client site("127.0.0.1", std::stoi(platform.baseUrl().substr(17)));
    for (const Case& c : inClient) {
        SCOPED_TRACE(c.appId);
        webViews.pages.clear();
        EXPECT_TRUE(app->OnGridViewEvent(c.appId, nullptr));
        ASSERT_EQ(webViews.pages.size(), 1u);
        EXPECT_EQ(webViews.pages[0].url, platform.baseUrl() + c.page);
        auto page = site.Get(c.page);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->status, 200) << "the platform serves the page";
    }
    EXPECT_TRUE(platformServices.shellOpened.empty());
    EXPECT_TRUE(dialogs.boxes.empty());

    installTextTables(R"({"MsgStrings":{"msg_no_desktop_browser":"No browser for %s"}})");
    platformServices.shellOpens = false;
    std::vector<std::string> log;
    engine::setLogSink([&log](const std::string& line) { log.push_back(line); });
    EXPECT_TRUE(app->RunURI("vqstudent://vqapp?appid=1040"));
    const bool boxShown = harness.stepUntil([&] { return !dialogs.boxes.empty(); });
    engine::setLogSink(nullptr);
    ASSERT_TRUE(boxShown);
    ASSERT_EQ(platformServices.shellOpened.size(), 1u);
    const std::string partner = platformServices.shellOpened[0];
    const std::string address = platform.baseUrl() + "/web/partner/?code=";
    ASSERT_EQ(partner.rfind(address, 0), 0u) << partner;
    // The code signs the pupil in at the partner: neither the box nor the log shows it.
    const std::string code = partner.substr(address.size());
    ASSERT_FALSE(code.empty());
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"No browser for " + address + "***"});
    for (const std::string& line : log)
        EXPECT_EQ(line.find(code), std::string::npos) << line;
    EXPECT_TRUE(webViews.pages.empty() || webViews.pages.back().url.find("/web/partner/") == std::string::npos);
}

}  // namespace

namespace {

// Every tile an officer of the bureau or a teacher sees answers a tap: a screen, a page, a program or a
// box saying why not; none does nothing.
TEST_F(DemoPlatformShell, EveryTileABureauOfficerOrATeacherTapsAnswers) {
    const std::pair<const char*, const char*> accounts[] = {{"bureau.he", "bureau123"},
                                                            {"teacher.zhao", "teach123"}};
    platformServices.shellOpens = false;
    // Apps whose feature this test does not link open their placeholder screen, which reads its layout.
    const char* source = std::getenv("VQ_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    cocos2d::CCFileUtils::sharedFileUtils()->addSearchPath(std::string(source) + "/res/");
    cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
    for (const auto& [name, password] : accounts) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(signIn(name, password));
        ASSERT_TRUE(harness.stepUntil([&] { return shell.GetAppList().IsLoaded(); }));
        std::vector<int> ids;
        for (CAppInfo* info : shell.GetAppList().GetApps())
            ids.push_back(info->m_nAppId);
        ASSERT_FALSE(ids.empty());
        const int level = director->getSceneStackCount();
        for (int id : ids) {
            SCOPED_TRACE(id);
            const cocos2d::CCScene* before = director->getRunningScene();
            const size_t pages = webViews.pages.size();
            const size_t opened = platformServices.shellOpened.size() + platformServices.browserUrls.size() +
                                  platformServices.launchedApps.size();
            const size_t boxes = dialogs.boxes.size() + dialogs.toasts.size();
            auto answered = [&] {
                return director->getRunningScene() != before || director->getSceneStackCount() != level ||
                       webViews.pages.size() != pages ||
                       dialogs.boxes.size() + dialogs.toasts.size() != boxes ||
                       platformServices.shellOpened.size() + platformServices.browserUrls.size() +
                               platformServices.launchedApps.size() !=
                           opened;
            };
            app->OnGridViewEvent(id, nullptr);
            EXPECT_TRUE(harness.stepUntil(answered)) << "the tap did nothing";
            director->popToSceneStackLevel(level);
            harness.steps(3);
        }
    }
}

}  // namespace
