#include "features/home/vqHomePageScene.h"

#include "app/appgroups/vqAppGroups.h"
#include "features/home/vqAppListScene.h"
#include "features/home/vqNewAppCell.h"
#include "app/public/vqMallServices.h"
#include "app/public/CAppInfo.h"
#include "app/public/vqAppRecordEnv.h"
#include "app/shell/vqAppDownloads.h"
#include "app/zones/vqSessionDataStores.h"
#include "base/vqEdition.h"
#include "base/vqJson.h"
#include "base/vqDigest.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCNode.h"
#include "engine/core/CCProgressTimer.h"
#include "engine/core/CCScene.h"
#include "runtime/CBackgroundThread.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/vqDownloadCache.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "testing/FakeHttpServer.h"
#include "testing/ZipArchive.h"
#include "testing/ShellDispatchFixture.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWebApp = 1166;
constexpr int kProgram = 2101;
constexpr int kClient = 11;
constexpr int kNative = 1002;

// The home page of a signed-in user on the running scene, its grid showing the records the test gives; the
// platform's route and downloads answered by a loopback server.
class HomePageLaunch : public vqtest::ShellDispatchFixture {
protected:
    HomePageLaunch() {
        writeSettings((R"({"setting":{"LoginServer":"127.0.0.1:1","ApiServer":")" + server.baseUrl() +
                       R"(","reactappdownload":")" + server.baseUrl() +
                       R"(","ShareServer":"share.school.test"}})")
                          .c_str());
        server.on("POST", "/appstate/route.ashx", vqtest::CannedReply{200, "application/json", R"({"result":0,"v1":[]})"});
        server.on("POST", "/information/Column.ashx", vqtest::CannedReply{200, "application/json", R"({"result":1})"});
    }
    void SetUp() override {
        ShellDispatchFixture::SetUp();
        ASSERT_TRUE(CBackgroundThread::CreateBackgroundThread(std::make_unique<vqDownloadCache>(), nullptr));
        ASSERT_NO_FATAL_FAILURE(logIn());
        installTextTables(R"({"MsgStrings":{"msg_appnotinstalled":"%s is missing","msg_appversiontoolower":"%s is too old",)"
                          R"("msg_apphasnewversion":"%s has news","msg_download_saved":"saved as %s",)"
                          R"("msg_downloadfail":"%s failed"}})");
        page = vqHomePageScene::create();
        ASSERT_NE(page, nullptr);
        cocos2d::CCScene* scene = cocos2d::CCScene::create();
        scene->addChild(page);
        harness.director().runWithScene(scene);
        harness.step();
    }
    void TearDown() override {
        for (int id : {kWebApp, kProgram, kClient})
            app.RemoveAppDownload(id);
        harness.director().popToRootScene();
        harness.step();
        CBackgroundThread::DestroyBackgroundThread();
    }

    // A web app whose package (holding one page) the server sends once released.
    CAppInfo* giveWebApp() {
        const std::string zip = (harness.home().root() / "notes.zip").string();
        EXPECT_TRUE(vqtest::WriteZipArchive(zip, {{"index.html", "<html>notes</html>"}}));
        char digest[41] = {};
        vq_sha1_file_hex(zip.c_str(), digest);
        std::ifstream file(zip, std::ios::binary);
        vqtest::CannedReply package{200, "application/zip", std::string(std::istreambuf_iterator<char>(file), {})};
        package.holdUntilReleased = true;
        server.on("GET", std::string("/app/react/notes/") + digest + ".dat", package);
        giveRecord(kWebApp, 1, "Notes");
        CAppInfo* record = shell.apps[kWebApp];
        record->m_bAvailable = true;
        record->m_bInShell = true;
        record->SetURIs("vqstudent://app/react/notes", (server.baseUrl() + "/unused").c_str());
        record->m_nReactWeb = 1;
        record->m_strReactMD5 = digest;
        return record;
    }
    // An app of the client's own, opened by its command.
    CAppInfo* giveNativeApp() {
        giveRecord(kNative, 1, "Class news");
        CAppInfo* record = shell.apps[kNative];
        record->m_bAvailable = true;
        record->m_bInShell = true;
        record->SetURIs("vqstudent://vqapp?appid=1002", "");
        return record;
    }
    // A program of the platform at that version whose installer the server sends, unless held; its blocks
    // end by the given clock (seconds), else by the system's.
    CAppInfo* giveProgram(int version, int minVersion, bool held = false,
                          std::function<int64_t()> now = nullptr) {
        vqtest::CannedReply installer{200, "application/octet-stream", "installer"};
        installer.holdUntilReleased = held;
        server.on("GET", "/pen-setup.bin", installer);
        giveRecord(kProgram, version, "Reading pen");
        if (now)
            giveClockedProgram(kProgram, version, "Reading pen", std::move(now));
        CAppInfo* record = shell.apps[kProgram];
        record->m_bAvailable = true;
        record->m_nMinVersion = minVersion;
        record->SetURIs("vqapp2101://open?class=pen", (server.baseUrl() + "/pen-setup.bin").c_str());
        record->m_bInShell = false;
        return record;
    }
    // The program's record read as the app list is read, its blocks ending by the clock.
    void giveClockedProgram(int appId, int version, const char* name, std::function<int64_t()> now) {
        vqJson entry;
        entry.setInt("app_id", appId);
        entry.setString("app_name", name);
        entry.setInt("curr_version", version);
        entry.setString("uri", "vqapp2101://open?class=pen");
        vqAppRecordEnv env;
        env.now = std::move(now);
        CAppInfo* record = CAppInfo::create();
        ASSERT_TRUE(record->ParseJson(&entry, env));
        record->retain();
        shell.apps[appId]->release();
        shell.apps[appId] = record;
    }
    void showOnGrid(CAppInfo* record) {
        cocos2d::CCArray* apps = cocos2d::CCArray::create();
        apps->addObject(record);
        page->LayoutAppGrid(apps);
    }
    vqNewAppCell* tileOf(int appId) {
        cocos2d::CCArray* tiles = page->GetGridContainer()->getChildren();
        for (unsigned i = 0; tiles && i < tiles->count(); ++i) {
            auto* cell = static_cast<vqNewAppCell*>(static_cast<cocos2d::CCNode*>(tiles->objectAtIndex(i))->getUserData());
            if (cell && cell->GetApp() && cell->GetApp()->m_nAppId == appId)
                return cell;
        }
        return nullptr;
    }
    // Taps the app's tile and waits for the platform's route answer to have been taken.
    void tapAndAnswer(CAppInfo* record) {
        const size_t routes = routeRequests();
        const size_t boxes = dialogs.boxes.size();
        const size_t toasts = dialogs.toasts.size();
        page->OpenAppFromTile(record);
        ASSERT_TRUE(harness.stepUntil([&] {
            return routeRequests() > routes && !dialogs.IsWaitingBoxShown() &&
                   (record->m_bDownloading || dialogs.boxes.size() > boxes ||
                    dialogs.toasts.size() > toasts || !platform.shellOpened.empty() ||
                    !platform.launchedApps.empty());
        }));
    }
    size_t routeRequests() const {
        size_t count = 0;
        for (const auto& request : server.requests())
            count += request.path == "/appstate/route.ashx";
        return count;
    }

    vqtest::FakeHttpServer server;
    vqHomePageScene* page = nullptr;
};

// A web app without its package: the package downloads under a shrinking shadow on the tile, without a
// box; a tap meanwhile offers to stop it, which takes the shadow away; once the package has arrived the
// app opens by itself.
TEST_F(HomePageLaunch, AWebAppsPackageDownloadsOnItsTileAndTheAppOpensOnceItIsThere) {
    CAppInfo* record = giveWebApp();
    showOnGrid(record);
    ASSERT_NO_FATAL_FAILURE(tapAndAnswer(record));
    ASSERT_NE(tileOf(kWebApp), nullptr);
    ASSERT_NE(tileOf(kWebApp)->GetDownloadOverlay(), nullptr);
    EXPECT_EQ(tileOf(kWebApp)->GetDownloadOverlay()->getPercentage(), 100);
    EXPECT_TRUE(dialogs.boxes.empty()) << "no progress box: the tile shows it";
    EXPECT_TRUE(platform.busy);

    ASSERT_NO_FATAL_FAILURE(tapAndAnswer(record));
    ASSERT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@msg_downloading"});
    dialogs.press(vqAnswers::kOk);
    EXPECT_EQ(tileOf(kWebApp)->GetDownloadOverlay(), nullptr);
    EXPECT_FALSE(record->m_bDownloading);
    EXPECT_FALSE(platform.busy);

    ASSERT_NO_FATAL_FAILURE(tapAndAnswer(record));
    ASSERT_NE(tileOf(kWebApp)->GetDownloadOverlay(), nullptr);
    server.release();
    ASSERT_TRUE(harness.stepUntil([&] { return !platform.shellOpened.empty(); }));
    ASSERT_EQ(platform.shellOpened.size(), 1u);
    EXPECT_EQ(platform.shellOpened[0].rfind("file://", 0), 0u) << platform.shellOpened[0];
    EXPECT_EQ(tileOf(kWebApp)->GetDownloadOverlay(), nullptr);
    EXPECT_FALSE(record->m_bDownloading);
    EXPECT_EQ(record->CheckPackage(), CAppInfo::kPackageReady);
    EXPECT_EQ(dialogs.boxes.size(), 1u) << "only the stop question";
}

// A package whose tile left the grid while it downloaded (the grid was laid out without the app) no
// longer counts as downloading once it has arrived: the next tap opens the app.
TEST_F(HomePageLaunch, APackageWhoseTileLeftTheGridStillEndsItsDownload) {
    CAppInfo* record = giveWebApp();
    showOnGrid(record);
    ASSERT_NO_FATAL_FAILURE(tapAndAnswer(record));
    page->LayoutAppGrid(cocos2d::CCArray::create());
    server.release();
    ASSERT_TRUE(harness.stepUntil([&] { return !platform.busy; }));
    EXPECT_FALSE(record->m_bDownloading);
    EXPECT_TRUE(platform.shellOpened.empty()) << "no tile, no opening by itself";
    ASSERT_NO_FATAL_FAILURE(tapAndAnswer(record));
    EXPECT_EQ(platform.shellOpened.size(), 1u);
    EXPECT_TRUE(dialogs.boxes.empty());
}

// A package that does not arrive whole (an error page, a cut connection, bytes other than the package the
// list names) ends its download once, with a failure box: the app neither opens nor downloads again.
TEST_F(HomePageLaunch, APackageThatDoesNotArriveWholeFailsOnceWithABox) {
    vqtest::CannedReply notFound{404, "text/html", "<html>not found</html>"};
    vqtest::CannedReply cut{200, "application/zip", std::string(4096, 'z')};
    cut.dropAfterBytes = 100;
    vqtest::CannedReply otherBytes{200, "text/html", "<html>please sign in</html>"};
    const struct {
        const char* name;
        vqtest::CannedReply reply;
    } cases[] = {{"an error page", notFound}, {"a cut connection", cut}, {"other bytes", otherBytes}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CAppInfo* record = giveWebApp();
        const std::string path = "/app/react/notes/" + record->m_strReactMD5 + ".dat";
        server.on("GET", path, c.reply);
        std::filesystem::remove(vqAppDownloads::LocalPathOf(record->GetPackageResName()));
        showOnGrid(record);
        dialogs.boxes.clear();
        const size_t before = server.requests().size();
        ASSERT_NO_FATAL_FAILURE(tapAndAnswer(record));
        auto fetches = [&] {
            const std::vector<vqtest::RecordedRequest> requests = server.requests();
            size_t count = 0;
            for (size_t i = before; i < requests.size(); ++i)
                count += requests[i].path == path;
            return count;
        };
        ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); })) << "no failure box";
        const size_t atBox = fetches();
        for (int frame = 0; frame < 5; ++frame)
            harness.step();
        EXPECT_GT(atBox, 0u);
        EXPECT_EQ(fetches(), atBox) << "no download after the failure";
        EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"Notes failed"});
        EXPECT_FALSE(record->m_bDownloading);
        EXPECT_FALSE(platform.busy);
        EXPECT_TRUE(platform.shellOpened.empty());
        EXPECT_EQ(tileOf(kWebApp)->GetDownloadOverlay(), nullptr);
    }
}

// With the all-apps screen open the download shows on both tiles of the app; its failure is said once.
TEST_F(HomePageLaunch, AFailedDownloadIsSaidOnceWithTheAllAppsScreenOpen) {
    vqSessionDataStores stores;
    vqtest::ScopedService<vqSessionDataServices> storesRegistered{stores};
    vqJson groups;
    ASSERT_TRUE(groups.parse(R"({"recom":{"lock_num":0,"app_ids":[1166]},"type":[]})"));
    stores.AppGroups().LoadMyAppList(&groups);
    CAppInfo* record = giveWebApp();
    server.on("GET", "/app/react/notes/" + record->m_strReactMD5 + ".dat",
              vqtest::CannedReply{404, "text/html", "<html>not found</html>"});
    showOnGrid(record);
    page->OpenAllApps();
    ASSERT_TRUE(harness.stepUntil([] { return vqAppListScene::Current() && vqAppListScene::Current()->isRunning(); }));
    ASSERT_NE(vqAppListScene::Current()->FindCellByAppId(kWebApp), nullptr);

    page->OpenAppFromTile(record);
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty() && !record->m_bDownloading; }));
    for (int frame = 0; frame < 5; ++frame)
        harness.step();
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"Notes failed"});
    EXPECT_EQ(vqAppListScene::Current()->FindCellByAppId(kWebApp)->GetDownloadOverlay(), nullptr);
    EXPECT_EQ(tileOf(kWebApp)->GetDownloadOverlay(), nullptr);
}

// An app of the client's own starts once: until the page is entered again a second start waits for the
// first one's scene. A start that ends in a box brings no scene, so the next tap starts again.
TEST_F(HomePageLaunch, AStartThatEndsInABoxLeavesTheNextTapItsStart) {
    CAppInfo* record = giveNativeApp();

    entries.answersNull = true;
    page->LaunchApp(record);
    page->LaunchApp(record);
    EXPECT_EQ(entries.calls.size(), 2u) << "no scene came, so the second tap starts again";
    EXPECT_EQ(dialogs.boxes.size(), 2u);
    EXPECT_FALSE(page->IsLaunching());

    entries.answersNull = false;
    const int depth = harness.director().getSceneStackCount();
    page->LaunchApp(record);
    page->LaunchApp(record);
    EXPECT_EQ(entries.calls.size(), 3u) << "the first start's scene is on its way";
    EXPECT_EQ(harness.director().getSceneStackCount(), depth + 1);
    harness.step();
    harness.director().popScene();
    ASSERT_TRUE(harness.stepUntil([&] { return page->isRunning(); }));
    page->LaunchApp(record);
    EXPECT_EQ(entries.calls.size(), 4u) << "back on the page, a tap starts again";
}

// An app that started is the app in front from its start on; one that did not start leaves the lobby in
// front.
TEST_F(HomePageLaunch, AStartedAppIsInFrontFromItsStartOn) {
    CAppInfo* record = giveNativeApp();

    entries.answersNull = true;
    page->LaunchApp(record);
    EXPECT_EQ(app.GetFrontAppId(), kClient);

    entries.answersNull = false;
    const time_t before = std::time(nullptr);
    page->LaunchApp(record);
    EXPECT_EQ(app.GetFrontAppId(), kNative);
    EXPECT_GE(app.GetFrontAppTime(), before);
    EXPECT_LE(app.GetFrontAppTime(), std::time(nullptr));
}

// The mall's detail page, recorded with the app it was made for.
class RecordingMall : public vqMallServices {
public:
    cocos2d::CCScene* CreateAppInfoScene() override {
        apps.push_back(static_cast<int>(reinterpret_cast<intptr_t>(GetGlobalParam("appid"))));
        return cocos2d::CCScene::create();
    }
    std::vector<int> apps;
};

// A closed app says why; once the box is read, an app the mall shows (open tag 0x40) opens its detail page
// there, any other stays where it is.
TEST_F(HomePageLaunch, AClosedAppTheMallShowsOpensItsDetailPageAfterTheBox) {
    RecordingMall mall;
    vqtest::ScopedService<vqMallServices> mallRegistered{mall};
    const struct {
        int tag;
        std::vector<int> detail;
    } cases[] = {{0x04, {}}, {0x44, {kProgram}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        mall.apps.clear();
        dialogs.boxes.clear();
        CAppInfo* record = giveProgram(5, 3);
        record->m_nTagOpen = c.tag;
        showOnGrid(record);
        const int depth = harness.director().getSceneStackCount();
        ASSERT_NO_FATAL_FAILURE(tapAndAnswer(record));
        ASSERT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_TRUE(mall.apps.empty()) << "not before the box is read";
        dialogs.press(vqAnswers::kOk);
        EXPECT_EQ(mall.apps, c.detail);
        EXPECT_EQ(GetGlobalParam("appid"), nullptr);
        EXPECT_EQ(harness.director().getSceneStackCount(), depth + static_cast<int>(c.detail.size()));
        harness.director().popToRootScene();
        harness.step();
    }
}

// A program older than the app asks to be installed or updated: missing, too old for the app (forced) or
// merely older; its first open when missing downloads it without asking; up to date it starts.
TEST_F(HomePageLaunch, AProgramThatIsMissingOrOldIsOfferedForInstall) {
    struct Case {
        const char* name;
        int installed;  // -1: not installed
        bool autoInstall;
        std::string text;
        std::vector<int> buttons;
    } cases[] = {
        {"first open of a missing program", -1, true, "", {}},
        {"missing", -1, false, "Reading pen is missing", {1000, 1002, 1001}},
        {"below the minimum version", 2, true, "Reading pen is too old", {1000, 1002, 1001}},
        {"older", 4, true, "Reading pen has news", {1000, 1002, 1003}},
        {"up to date", 5, true, "", {}},
    };
    platform.launchesApps = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CAppInfo* record = giveProgram(5, 3, true);
        record->m_bAutoInstall = c.autoInstall;
        platform.installedVersions.clear();
        if (c.installed >= 0)
            platform.installedVersions["vqapp2101://open?class=pen"] = c.installed;
        showOnGrid(record);
        dialogs.boxes.clear();
        platform.launchedApps.clear();
        ASSERT_NO_FATAL_FAILURE(tapAndAnswer(record));
        std::vector<int> buttons;
        for (const vqMsgBoxButton& button : dialogs.boxes.empty() ? std::vector<vqMsgBoxButton>{}
                                                                  : dialogs.boxes.back().buttons)
            buttons.push_back(button.id);
        EXPECT_EQ(dialogs.boxTexts(), c.text.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.text});
        EXPECT_EQ(buttons, c.buttons);
        EXPECT_EQ(record->m_bDownloading, c.installed < 0 && c.autoInstall);
        EXPECT_EQ(record->m_bAutoInstall, c.autoInstall && c.installed >= 1);
        EXPECT_EQ(platform.launchedApps.size(), c.installed == 5 ? 1u : 0u);
        app.RemoveAppDownload(kProgram);
    }
}

// The route's "v1" decides: its last element about the app (sub id 0) wins, any other element lifts a
// block. A block's note is plain text with the app's name for a "%s"; a block with a lifetime answers
// every tap until it ends without asking the platform, then the platform is asked again. A refused
// query or a failed transfer opens nothing and says so.
TEST_F(HomePageLaunch, TheRoutesLastWordOnTheAppDecidesWhetherItOpens) {
    const std::string block =
        R"({"app_id":2101,"sub_id":0,"open_state":1,"note":"%s is closed 100%d","duration":600})";
    const std::string shown = "Reading pen is closed 100%d";
    struct Case {
        const char* name;
        int status;
        std::string body;
        std::string box;  // "*": some box; "toast": a passing note instead
        bool opens;
        bool heldForTenMinutes;
    } cases[] = {
        {"no blocks", 200, R"({"result":0,"v1":[]})", "", true, false},
        {"blocked for ten minutes", 200, R"({"result":0,"v1":[)" + block + "]}", shown, false, true},
        {"lifted by the last element", 200,
         R"({"result":0,"v1":[)" + block + R"(,{"app_id":2101,"sub_id":0,"open_state":0}]})", "", true,
         false},
        {"lifted by a last element about another app", 200,
         R"({"result":0,"v1":[)" + block + R"(,{"app_id":9,"sub_id":0,"open_state":1}]})", "", true, false},
        {"a block of a sub-app", 200,
         R"({"result":0,"v1":[{"app_id":2101,"sub_id":3,"open_state":1,"note":"x","duration":600}]})", "",
         true, false},
        {"a block without lifetime", 200,
         R"({"result":0,"v1":[{"app_id":2101,"sub_id":0,"open_state":1,"note":"closed","duration":0}]})",
         "closed", false, false},
        {"a negative lifetime", 200,
         R"({"result":0,"v1":[{"app_id":2101,"sub_id":0,"open_state":1,"note":"closed","duration":-5}]})",
         "closed", false, false},
        {"v1 that is no array", 200, R"({"result":0,"v1":{"app_id":2101,"sub_id":0,"open_state":1}})", "",
         true, false},
        {"a refused query", 200, R"({"result":3,"msg":"no"})", "*", false, false},
        {"a server error", 500, R"({"result":0,"v1":[]})", "toast", false, false},
    };
    platform.launchesApps = true;
    platform.installedVersions["vqapp2101://open?class=pen"] = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int64_t now = 1700000000;
        CAppInfo* record = giveProgram(5, 3, false, [&now] { return now; });
        showOnGrid(record);
        server.on("POST", "/appstate/route.ashx", vqtest::CannedReply{c.status, "application/json", c.body});
        dialogs.boxes.clear();
        dialogs.toasts.clear();
        platform.launchedApps.clear();
        ASSERT_NO_FATAL_FAILURE(tapAndAnswer(record));
        EXPECT_EQ(platform.launchedApps.size(), c.opens ? 1u : 0u);
        EXPECT_EQ(dialogs.toasts.size(), c.box == "toast" ? 1u : 0u);
        if (c.box.empty() || c.box == "toast")
            EXPECT_TRUE(dialogs.boxes.empty()) << dialogs.boxes.back().text;
        else if (c.box != "*")
            EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{c.box});
        else
            EXPECT_EQ(dialogs.boxes.size(), 1u);

        // The next tap, a second before the ten minutes end and a second after.
        now += 599;
        const size_t asked = routeRequests();
        if (c.heldForTenMinutes) {
            page->OpenAppFromTile(record);
            EXPECT_EQ(routeRequests(), asked) << "the block answers without asking";
            EXPECT_EQ(dialogs.boxTexts(), (std::vector<std::string>{c.box, c.box}));
            now += 2;
        }
        ASSERT_NO_FATAL_FAILURE(tapAndAnswer(record));
        EXPECT_EQ(routeRequests(), asked + 1);
    }
}

// The install question's buttons: the manual download opens the share server's download page for the
// installer; "next time" starts the old program; install downloads it on the tile and, once there, says
// where it was saved (it is never run here).
TEST_F(HomePageLaunch, TheInstallQuestionsButtonsDownloadOpenTheManualPageOrStartTheOldProgram) {
    platform.launchesApps = true;
    platform.installedVersions["vqapp2101://open?class=pen"] = 4;
    CAppInfo* record = giveProgram(5, 3);
    showOnGrid(record);
    ASSERT_NO_FATAL_FAILURE(tapAndAnswer(record));
    dialogs.press(vqAnswers::kBack);  // "Manual"
    ASSERT_EQ(platform.shellOpened.size(), 1u);
    EXPECT_EQ(platform.shellOpened[0], "https://share.school.test/enginedl/index.html?url=http%3A%2F%2F127.0.0.1%3A" +
                                           std::to_string(server.port()) + "%2Fpen-setup.bin");

    ASSERT_NO_FATAL_FAILURE(tapAndAnswer(record));
    dialogs.press(vqAnswers::kContinue);  // "Next time"
    EXPECT_EQ(platform.launchedApps, std::vector<std::string>{"vqapp2101://open?class=pen"});
    EXPECT_EQ(platform.statEvents.back().rfind("enterapp", 0), 0u) << platform.statEvents.back();

    ASSERT_NO_FATAL_FAILURE(tapAndAnswer(record));
    dialogs.press(vqAnswers::kOk);
    const std::string saved = vqAppDownloads::LocalPathOf(record->m_strInstallURI);
    ASSERT_TRUE(harness.stepUntil([&] { return dialogs.boxes.back().text == "saved as pen-setup.bin"; }))
        << dialogs.boxes.back().text;
    EXPECT_TRUE(std::filesystem::exists(saved));
    EXPECT_FALSE(record->m_bDownloading);
    EXPECT_EQ(tileOf(kProgram)->GetDownloadOverlay(), nullptr);
    EXPECT_EQ(platform.launchedApps.size(), 1u) << "the installer is not run";
}

// When the platform requires a newer client, the page asks once: download it or quit. The download runs
// in a box with its progress; cancelling it ends a forced update by quitting.
TEST_F(HomePageLaunch, ARequiredClientUpdateIsAskedOnceAndCancellingItsDownloadQuits) {
    vqtest::CannedReply installer{200, "application/octet-stream", "client installer"};
    installer.holdUntilReleased = true;
    server.on("GET", "/client-setup.bin", installer);
    giveRecord(kClient, 9, "Quillan");
    shell.apps[kClient]->SetURIs("", (server.baseUrl() + "/old-setup.bin").c_str());
    shell.installUrl = server.baseUrl() + "/client-setup.bin";

    CGlobalEvent::Fire(vqEvents::kUpdateKnown, nullptr, nullptr);
    EXPECT_TRUE(dialogs.boxes.empty()) << "no update required";
    shell.updateRequired = true;
    CGlobalEvent::Fire(vqEvents::kUpdateKnown, nullptr, nullptr);
    CGlobalEvent::Fire(vqEvents::kUpdateKnown, nullptr, nullptr);
    ASSERT_EQ(dialogs.boxTexts(), std::vector<std::string>{"Quillan is too old"});
    EXPECT_EQ(dialogs.boxes[0].buttons.size(), 2u);

    dialogs.press(vqAnswers::kOk);
    ASSERT_TRUE(harness.stepUntil([&] {
        for (const auto& request : server.requests())
            if (request.path == "/client-setup.bin")
                return true;
        return false;
    })) << "the offered version's installer";
    ASSERT_EQ(dialogs.boxes.size(), 2u);
    EXPECT_TRUE(dialogs.boxes[1].flags & kMsgBoxProgress) << "the client's download shows in a box";
    EXPECT_EQ(dialogs.boxes[1].text, "@msg_downloadinglobby")
        << "the table's text, not its key shown as it is";
    EXPECT_EQ(app.quits, 0);
    dialogs.press(vqAnswers::kCancel);
    EXPECT_EQ(app.quits, 1);
    EXPECT_FALSE(shell.apps[kClient]->m_bDownloading);
    EXPECT_FALSE(platform.busy);
}

// The program's own package downloading from another screen is not downloaded a second time from here.
TEST_F(HomePageLaunch, TheClientsUpdateDownloadingElsewhereIsNotStartedAgain) {
    vqtest::CannedReply installer{200, "application/octet-stream", "client installer"};
    installer.holdUntilReleased = true;
    server.on("GET", "/client-setup.bin", installer);
    giveRecord(kClient, app.GetClientVersion() + 1, "Quillan");
    shell.installUrl = server.baseUrl() + "/client-setup.bin";
    cocos2d::CCNode* settings = cocos2d::CCNode::create();
    settings->retain();
    ASSERT_TRUE(app.DownloadApp(kClient, shell.installUrl, settings, nullptr));
    page->StartAppDownload(kClient);
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@msg_update_downloading"});
    EXPECT_FALSE(shell.apps[kClient]->m_bDownloading);
    settings->release();
}

// The parent program's home page offers the update of the program itself on entry, once per page: none
// for the installed version, the optional prompt below the entry's version, the forced one below its
// minimum; an entry started through "open://" counts as version 0. The student program's page waits for
// the platform's word instead.
TEST_F(HomePageLaunch, TheParentProgramOffersItsOwnUpdateOncePerPage) {
    const int own = app.GetClientVersion();
    struct Case {
        const char* name;
        Edition edition;
        const char* launch;
        int version, minVersion;
        std::vector<std::string> texts;
        const char* second;  // the second button's text
    } const cases[] = {
        {"installed", Edition::Parent, "vqshell://lobby", own, 0, {}, ""},
        {"newer",
         Edition::Parent,
         "vqshell://lobby",
         own + 1,
         own,
         {"Quillan has news"},
         "@btntxt_nextprompt"},
        {"too old",
         Edition::Parent,
         "vqshell://lobby",
         own + 2,
         own + 1,
         {"Quillan is too old"},
         "@btntxt_quit"},
        {"open",
         Edition::Parent,
         "open://www.school.test/",
         1,
         0,
         {"Quillan has news"},
         "@btntxt_nextprompt"},
        {"student", Edition::Student, "vqshell://lobby", own + 2, own + 1, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const vqEdition::ScopedForTest edition(c.edition);
        giveRecord(kClient, c.version, "Quillan");
        shell.apps[kClient]->m_nMinVersion = c.minVersion;
        shell.apps[kClient]->SetURIs(c.launch, "http://127.0.0.1:1/setup.bin");
        dialogs.boxes.clear();
        vqHomePageScene* home = vqHomePageScene::create();
        ASSERT_NE(home, nullptr);
        cocos2d::CCScene* scene = cocos2d::CCScene::create();
        scene->addChild(home);
        harness.director().pushScene(scene);
        harness.step();
        EXPECT_EQ(dialogs.boxTexts(), c.texts);
        if (!c.texts.empty()) {
            ASSERT_EQ(dialogs.boxes[0].buttons.size(), 2u);
            EXPECT_EQ(dialogs.boxes[0].buttons[1].text, c.second);
        }
        // Back on the page with its grid to rebuild: no second prompt.
        harness.director().pushScene(cocos2d::CCScene::create());
        harness.step();
        CGlobalEvent::Fire(vqEvents::kAppListChanged, nullptr, nullptr);
        harness.director().popScene();
        harness.step();
        EXPECT_EQ(dialogs.boxTexts(), c.texts);
        harness.director().popScene();
        harness.step();
    }
}

// A new list from the platform that names a newer program prompts the parent program's page it shows on.
TEST_F(HomePageLaunch, TheParentProgramOffersItsUpdateWhenANewListNamesIt) {
    const vqEdition::ScopedForTest parent(Edition::Parent);
    giveRecord(kClient, app.GetClientVersion(), "Quillan");
    shell.apps[kClient]->SetURIs("vqshell://lobby", "https://www.school.test/setup.bin");
    dialogs.boxes.clear();
    CGlobalEvent::Fire(vqEvents::kAppListChanged, nullptr, nullptr);
    EXPECT_TRUE(dialogs.boxes.empty()) << "the installed version";
    shell.apps[kClient]->m_nVersion = app.GetClientVersion() + 1;
    CGlobalEvent::Fire(vqEvents::kAppListChanged, nullptr, nullptr);
    CGlobalEvent::Fire(vqEvents::kAppListChanged, nullptr, nullptr);
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"Quillan has news"});
}

// The parent program takes its own installer only from the platform's https hosts; any other address is
// refused with a box and starts nothing.
TEST_F(HomePageLaunch, TheParentProgramRefusesAnUpdateFromAnAddressThatIsNotThePlatformsHttps) {
    const vqEdition::ScopedForTest parent(Edition::Parent);
    for (const std::string& address :
         {server.baseUrl() + "/client-setup.bin", std::string("ms-store:quillan"),
          std::string("https://elsewhere.test/setup.bin")}) {
        SCOPED_TRACE(address);
        giveRecord(kClient, app.GetClientVersion() + 1, "Quillan");
        shell.apps[kClient]->SetURIs("vqshell://lobby", address.c_str());
        dialogs.boxes.clear();
        page->StartAppDownload(kClient);
        EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@msg_update_not_available"});
        EXPECT_FALSE(shell.apps[kClient]->m_bDownloading);
    }
    harness.steps(5);
    for (const auto& request : server.requests())
        EXPECT_NE(request.path, "/client-setup.bin");
}

}  // namespace
