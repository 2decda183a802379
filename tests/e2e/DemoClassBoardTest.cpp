#include "app/public/AppLaunchDelegate.h"
#include "features/classboard/vqClassShowDeviceInfoScene.h"
#include "features/classboard/vqClassShowObject.h"
#include "features/classboard/vqClassShowUserCache.h"
#include "features/classboard/vqClassShowWaitingScene.h"
#include "features/classboard/vqSyncFaceUserCache.h"
#include "app/public/vqShellServices.h"
#include "app/shell/AppDelegate.h"
#include "testing/LoginSessionStores.h"
#include "testing/StudentShellApp.h"
#include "app/public/CAppInfo.h"
#include "app/public/CReturnBuf.h"
#include "app/start/vqCommandLine.h"
#include "base/vqClock.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "features/classboard/vqClassBoardRegistration.h"
#include "features/login/vqLoginFeature.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqLoginServices.h"
#include "runtime/vqWebViewServices.h"
#include "testing/AppTestFixture.h"
#include "testing/DemoPlatform.h"
#include "testing/RecordingDialogs.h"
#include "testing/RecordingWebViews.h"
#include "testing/ScopedService.h"
#include "ui/widgets/controls/CLCQRImage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// The shell's part in a board's launch: the board's own start-up scene, the subscribed apps it loads
// (the home page's app among them) and the URIs it runs.
class BoardShell : public vqShellServices {
public:
    BoardShell() : home(CAppInfo::create()) { home->retain(); }
    ~BoardShell() override { home->release(); }
    cocos2d::CCScene* CreateWaitingScene(int launchType) override {
        if (launchType != 2)
            return nullptr;
        cocos2d::CCScene* holder = cocos2d::CCScene::create();
        scene = vqClassShowWaitingScene::create();
        if (scene)
            holder->addChild(scene);
        return holder;
    }
    void SaveAppList(vqJson* reply) override { appLists += reply->getArray("data") ? 1 : 0; }
    CAppInfo* FindAppInfo(int appId) override { return appId == vqClassShowObject::kHomeAppId ? home : nullptr; }
    bool RunURI(const char* uri) override {
        uris.emplace_back(uri);
        return true;
    }
    vqClassShowWaitingScene* scene = nullptr;
    CAppInfo* home;
    int appLists = 0;
    std::vector<std::string> uris;
};

// A class-display board started against the demo platform: it asks the class-board API for its
// configuration and class, signs in with its device account and opens its class's home page.
class DemoClassBoard : public vqtest::AppTestFixture {
protected:
    DemoClassBoard() : AppTestFixture("vqstudent") {
        platform.pointClientAt(harness.home().dataRoot(), "vqstudent");
        cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
        resourceRoot = files->getResourceRootPath();
        const char* source = std::getenv("VQ_SOURCE_DIR");
        files->setResourceRootPath(std::string(source ? source : ".") + "/res/");
        installTextTables(R"({"MsgStrings":{"msg_error_classshow_devicetips":"Serial %s"}})");
    }
    ~DemoClassBoard() override {
        if (AppLaunchDelegate* mode = app ? app->GetLaunchDelegate() : nullptr)
            mode->OnLaunchSceneReleased(mode->GetLaunchScene());
        app.reset();
        vqClearLaunchText();
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(resourceRoot);
    }

    // The board with that device id of vendor 7 launched up to its start-up queries.
    void launchBoard(int deviceId) {
        std::unique_ptr<vqJson> settings = readSettings();
        settings->setChildString("devicelogin", "password", "board601-device");
        settings->setChildInt("classshow", "vendorid", 7);
        settings->setChildInt("classshow", "deviceid", deviceId);
        std::string text;
        settings->toString(&text);
        writeSettings(text);
        vqSetLaunchText("launchtype=2");
        app = std::make_unique<vqtest::StudentShellApp>();
        app->AttachServices(appServices);
        app->SetMultipleInstancesAllowed(true);
        ASSERT_TRUE(platform.started());
        ASSERT_TRUE(app->applicationDidFinishLaunching());
        ASSERT_NE(shell.scene, nullptr);
        harness.step();
        app->OnPlatformReady();
        ASSERT_EQ(app->GetLaunchState(), kLaunchStateLoggingIn);
        board = dynamic_cast<vqClassShowObject*>(app->GetLaunchDelegate()->GetModeObject());
        ASSERT_NE(board, nullptr);
    }
    std::string dbValue(const char* sql, const demo::DbValues& values) {
        return platform.db().selectOne(sql, values, "(none)");
    }

    vqtest::DemoPlatform platform;
    vqClassBoardRegistration classBoard;
    vqtest::RecordingDialogs dialogs;
    vqtest::ScopedService<vqDialogServices> dialogsRegistered{dialogs};
    BoardShell shell;
    vqtest::ScopedService<vqShellServices> shellRegistered{shell};
    vqtest::RecordingWebViews pages;
    vqtest::ScopedService<vqWebViewServices> pagesRegistered{pages};
    std::unique_ptr<AppDelegate> app;
    vqClassShowObject* board = nullptr;
    std::string resourceRoot;
};

TEST_F(DemoClassBoard, ABoundBoardSignsInAndOpensItsClassesHomePage) {
    ASSERT_NO_FATAL_FAILURE(launchBoard(601));
    ASSERT_TRUE(harness.stepUntil([&] { return !shell.uris.empty(); }));

    // Its configuration and class came from the class-board API, its session from the device account.
    EXPECT_TRUE(board->IsStarted());
    EXPECT_TRUE(app->IsLaunchComplete());
    EXPECT_EQ(shell.scene->GetStep(), vqClassShowWaitingScene::kStarted);
    ASSERT_TRUE(app->IsLoggedIn());
    EXPECT_EQ(app->GetLoginUserInfo()->m_nUserID, 4001);
    EXPECT_EQ(board->GetDisplay(), "Door of Primary 3, Class 1");
    EXPECT_EQ(shell.appLists, 1);
    const std::string serial = app->GetDeviceName();
    EXPECT_EQ(shell.uris, (std::vector<std::string>{
                              "vqshell://vqapp?appid=1222&_reactParam=/homeparam/501/601/440100/7/601/" + serial +
                              "/2/1"}));
    EXPECT_EQ(dbValue("SELECT device_serial FROM class_boards WHERE device_id = ?", {int64_t{601}}), serial);
    EXPECT_TRUE(board->IsCardRouting());

    // Closing the home page makes it due again; the next end of a launch opens it once more.
    app->GetLaunchDelegate()->OnAppWindowClosed(1, vqClassShowObject::kHomeAppId);
    EXPECT_TRUE(board->IsHomePending());
    EXPECT_FALSE(board->IsCardRouting());
}

TEST_F(DemoClassBoard, AnUnboundBoardShowsItsBindingCodeUntilAnAdministratorBindsIt) {
    ASSERT_NO_FATAL_FAILURE(launchBoard(602));
    vqClassShowWaitingScene* scene = shell.scene;
    ASSERT_TRUE(harness.stepUntil([&] { return scene->GetDeviceInfoScene() != nullptr; }));
    cocos2d::CCScene* shown = scene->GetDeviceInfoScene();
    harness.step();
    EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getRunningScene(), shown);
    auto* info = dynamic_cast<vqClassShowDeviceInfoScene*>(shown->getChildren()->objectAtIndex(0));
    ASSERT_NE(info, nullptr);
    ASSERT_NE(info->GetBindCode(), nullptr);
    EXPECT_EQ(info->GetBindCode()->GetText(),
              "vqshell://divavu/binddevice?vendorid=7&deviceid=602&deviceserial=" + app->GetDeviceName());

    // Still unbound after a few more questions; then the class is bound on the platform.
    harness.advance(5);
    EXPECT_EQ(scene->GetDeviceInfoScene(), shown);
    EXPECT_FALSE(app->IsLoggedIn());
    ASSERT_TRUE(platform.db().run("UPDATE class_boards SET class_id = 602 WHERE device_id = 602"));
    ASSERT_TRUE(harness.stepUntil([&] { return !shell.uris.empty(); }));
    EXPECT_EQ(scene->GetDeviceInfoScene(), nullptr);
    EXPECT_NE(cocos2d::CCDirector::sharedDirector()->getRunningScene(), shown);
    EXPECT_EQ(board->GetClassId(), 602);
    EXPECT_EQ(app->GetLoginUserInfo()->m_nUserID, 4001);
    EXPECT_EQ(shell.uris.back().find("vqshell://vqapp?appid=1222&_reactParam=/homeparam/501/602/"), 0u)
        << shell.uris.back();
}

// The wall clock, with the time the test lets pass on top.
int64_t g_passed = 0;
int64_t passedNow() {
    return static_cast<int64_t>(std::time(nullptr)) + g_passed;
}

// The wall clock standing still where the test stopped it.
int64_t g_stopped = 0;
int64_t stoppedNow() {
    return g_stopped;
}

// The board's clock while a test runs; the wall clock again after it.
struct BoardClock {
    explicit BoardClock(int64_t (*source)()) { vq_set_now_source(source); }
    ~BoardClock() { vq_set_now_source(nullptr); }
};

TEST_F(DemoClassBoard, ACardReadReachesTheHomePageWithItsPupilAndItsAttendanceThePlatform) {
    ASSERT_NO_FATAL_FAILURE(launchBoard(601));
    ASSERT_TRUE(harness.stepUntil([&] { return !shell.uris.empty(); }));
    ASSERT_TRUE(board->IsCardRouting());
    // A card read while another board request is out is handed on at once, unnamed.
    ASSERT_TRUE(harness.stepUntil([&] { return !board->IsRequestInFlight(); }));
    // So is one whose lookup is not answered within a second of the board's clock: the clock stands
    // still from here, so the platform's answer comes first however slowly it is sent.
    g_stopped = std::time(nullptr);
    BoardClock clock(&stoppedNow);

    // The card reader's record, as the platform layer hands it over.
    const std::string card = "0012";
    CReturnBuf* read = CReturnBuf::create();
    read->Set(6000, 0, 0, 0, static_cast<int>(card.size()), card.data());
    ASSERT_TRUE(app->GetLaunchDelegate()->OnReturnBuf(read));
    ASSERT_TRUE(harness.stepUntil([&] { return !pages.pageEvents.empty(); }));
    EXPECT_EQ(pages.pageEvents[0], "onDivavuScanCard");
    vqJson event;
    ASSERT_TRUE(event.parse(pages.pageEventData[0].c_str()));
    EXPECT_EQ(event.getInt("user_id", 0), 2001);
    EXPECT_STREQ(event.getString("name", ""), "Ada Pupil");
    EXPECT_STREQ(event.getString("cardno", ""), "1_0012");
    EXPECT_EQ(board->GetLastCardUser(), 2001);

    // The page records the card's attendance; the platform keeps it and the board's queue empties.
    ASSERT_TRUE(board->QueueAttendance("0012", "", 1));
    ASSERT_TRUE(harness.stepUntil([&] { return board->GetAttendance().Size() == 0; }));
    EXPECT_EQ(dbValue("SELECT device_id || '/' || check_type FROM attendance WHERE card = ?", {std::string("0012")}),
              "601/1");
    EXPECT_EQ(dbValue("SELECT serial FROM attendance WHERE card = ?", {std::string("0012")}), app->GetDeviceName());
}


TEST_F(DemoClassBoard, ABoardKeepsItsSchoolsUsersWithTheirFacesAndPassesARecognisedFaceToItsPage) {
    g_passed = 0;
    BoardClock clock(&passedNow);
    ASSERT_NO_FATAL_FAILURE(launchBoard(601));
    ASSERT_TRUE(harness.stepUntil([&] { return !shell.uris.empty(); }));
    vqClassShowUserCache* users = board->GetUserCache();
    ASSERT_NE(users, nullptr);

    // The school's users come in one page; pupil01's face picture follows.
    ASSERT_TRUE(harness.stepUntil([&] { return users->FindByCard("0012") != nullptr; }));
    EXPECT_EQ(users->FindByCard("0012")->ints[vqClassShowUserItem::kUserId], 2001);
    const std::string picture = vqSyncFaceUserCache::PicturePath(users->GetFolder(), "face-2001.png");
    ASSERT_TRUE(harness.stepUntil([&] { return std::filesystem::exists(picture); }));
    std::ifstream kept(picture, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}),
              platform.db().select("SELECT data FROM files WHERE id = ?", {std::string("face-2001")}).at(0).at(0));
    // Their names with the next round.
    g_passed += 121;
    ASSERT_TRUE(harness.stepUntil([&] { return users->GetNamedMark() > 0 && !users->IsRequestInFlight(); }));
    EXPECT_EQ(users->FindByUserId(2001)->texts[vqClassShowUserItem::kName], "Ada Pupil");

    // The face engine recognises pupil01: the home page hears of it with the pupil and the picture.
    const std::string taken = (harness.home().root() / "taken.png").string();
    std::filesystem::copy_file(picture, taken);
    const std::string recognised = R"({"image":")" + taken + R"(","id":2001})";
    CReturnBuf* record = CReturnBuf::create();
    record->Set(vqSyncFaceUserCache::kEventKind, 0, 2, 0, static_cast<int>(recognised.size()), recognised.data());
    ASSERT_TRUE(app->GetLaunchDelegate()->OnReturnBuf(record));
    ASSERT_EQ(pages.pageEvents, (std::vector<std::string>{"onFaceRecognise"}));
    vqJson event;
    ASSERT_TRUE(event.parse(pages.pageEventData[0].c_str()));
    EXPECT_STREQ(event.getString("name", ""), "Ada Pupil");
    EXPECT_STREQ(event.getString("cardno", ""), "0012");
    EXPECT_EQ(event.getInt("classid", 0), 601);
    EXPECT_TRUE(std::filesystem::exists(event.getString("image", "")));
    EXPECT_EQ(board->GetLastCardUser(), 2001);
}

// The board with the login screen and the session data of the program, which sign a card user in.
class DemoClassBoardCardLogin : public DemoClassBoard {
protected:
    vqtest::LoginSessionStores stores;
    vqLoginFeature login;
    vqtest::ScopedService<vqLoginServices> loginRegistered{login};
};

TEST_F(DemoClassBoardCardLogin, TheHomePageSignsInThePupilOfTheCardJustPresented) {
    ASSERT_NO_FATAL_FAILURE(launchBoard(601));
    ASSERT_TRUE(harness.stepUntil([&] { return !shell.uris.empty(); }));
    ASSERT_TRUE(harness.stepUntil([&] { return !board->IsRequestInFlight(); }));
    const std::string card = "0028";
    CReturnBuf* read = CReturnBuf::create();
    read->Set(6000, 0, 0, 0, static_cast<int>(card.size()), card.data());
    ASSERT_TRUE(app->GetLaunchDelegate()->OnReturnBuf(read));
    ASSERT_TRUE(harness.stepUntil([&] { return board->GetLastCardUser() == 2028; }));

    // Another pupil is refused on the board; the card's pupil signs in with a code the platform grants.
    EXPECT_FALSE(board->EnterVqzo(2001));
    ASSERT_TRUE(board->EnterVqzo(2028));
    ASSERT_TRUE(harness.stepUntil([&] { return app->IsLoggedIn() && app->GetLoginUserInfo()->m_nUserID == 2028; }));
    EXPECT_EQ(dbValue("SELECT used FROM auth_codes WHERE user_id = ? AND code LIKE 'board-%'", {int64_t{2028}}), "1");
    EXPECT_EQ(board->GetLastCardUser(), 0);
}
}  // namespace
