#include "app/AppDelegateBase.h"
#include "app/public/AppLaunchDelegate.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqLaunchTypes.h"
#include "app/services/vqAppObjectServices.h"
#include "app/start/vqAppScreenState.h"
#include "app/start/vqCommandLine.h"
#include "runtime/CBackgroundThread.h"
#include "runtime/CPlatformInterface.h"
#include "app/start/vqStoragePermissionPrompt.h"
#include "app/public/vqUserDatabaseServices.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqAppFolderServices.h"
#include "runtime/vqAppLogServices.h"
#include "runtime/vqAppWorkerServices.h"
#include "runtime/vqClientIdentityServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/scene/vqAdServices.h"
#include "base/vqBase64.h"
#include "base/vqEdition.h"
#include "base/vqFileSystem.h"
#include "base/vqJson.h"
#include "base/vqTextTableCodec.h"
#include "engine/core/CCEGLView.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/ui/Widget.h"
#include "runtime/vqDebugConsole.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqLoginServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqStdFontSize.h"
#include "testing/EngineHarness.h"
#include "testing/ScopedService.h"
#include "testing/AppTestFixture.h"
#include "testing/RecordingDialogs.h"
#include "testing/RecordingLoginServices.h"
#include "testing/TestAppBase.h"
#include "testing/RecordingPlatform.h"
#include "testing/RecordingUserList.h"
#include "testing/RecordingAds.h"
#include "ui/widgets/vqReportServices.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace {

// The version that TestApp reports. The numbers in the stored settings below are relative to it:
// 273 stands for a settings document left by an older version, 274 for one left by this version.
constexpr int kVersion = 274;

// A launch delegate that records the launch states it is told about.
class RecordingDelegate : public AppLaunchDelegate {
public:
    // Static because make() takes no arguments, so a delegate created deep inside the start could
    // not be handed its list. The fixture points it at its own vector, which must outlive the
    // delegates that write to it.
    static std::vector<int>* states;
    // These four switches are read when the launch asks, so a test can flip one in the middle of a
    // start. They survive from one test to the next until the fixture's constructor sets them back
    // to false.
    static bool waitsForLogin;
    static bool startsLogin;
    static bool showsConsent;
    static bool usesAd;
    static AppLaunchDelegate* make() { return new RecordingDelegate(); }

    void OnLaunchStateChanged(int state) override { states->push_back(state); }
    bool WaitsForLaunchLogin() override { return waitsForLogin; }
    bool StartLaunchLogin() override { return startsLogin; }
    bool ShowsFirstRunConsent() override { return showsConsent; }
    bool UsesLaunchAd() override { return usesAd; }
};
std::vector<int>* RecordingDelegate::states = nullptr;
bool RecordingDelegate::waitsForLogin = false;
bool RecordingDelegate::startsLogin = false;
bool RecordingDelegate::showsConsent = false;
bool RecordingDelegate::usesAd = false;

class TestApp : public vqtest::TestAppBase {
public:
    // Set in the constructor because the start compares this number with the version in the
    // settings to decide about first run, the permission request and the device identity.
    TestApp() { m_nClientVersion = kVersion; }
    const char* GetAppNameById(int id) override { return id == 11 ? "vqtest" : nullptr; }
    // Null options and launch type 1 get the recording delegate. Another type, including a missing
    // one, which reads as 0, goes to the base class, so a test that wants type 4 recorded has to
    // register make() for it, and an unknown type fails as it does in the program.
    AppLaunchDelegate* CreateLaunchDelegate(vqJson* options) override {
        if (!options || options->getInt("launchtype", 0) == 1) {
            AppLaunchDelegate* delegate = RecordingDelegate::make();
            delegate->Init(options);
            // Hands the reference from new to the autorelease pool, so the delegate is returned
            // without ownership. A caller that keeps it has to retain it.
            delegate->autorelease();
            return delegate;
        }
        return AppDelegateBase::CreateLaunchDelegate(options);
    }
    // The log files' clock.
    time_t now = 1700000000;
    // Time stands still unless a test moves the field, so log idle times do not depend on how fast
    // the test runs.
    time_t Now() override { return now; }
};

class AppLaunch : public vqtest::AppTestFixture {
protected:
    AppLaunch() {
        // The statics still hold what the previous test left, and the old states pointer refers to
        // a destroyed vector, so they are set again before an application can create a delegate.
        RecordingDelegate::states = &states;
        RecordingDelegate::waitsForLogin = false;
        RecordingDelegate::startsLogin = false;
        RecordingDelegate::showsConsent = false;
        RecordingDelegate::usesAd = false;
        // Text tables and launch text belong to the process. Without this reset, strings or launch
        // options of an earlier test could answer in this one.
        vqSetTextTables(nullptr);
        vqClearLaunchText();
        resources = harness.home().root() / "res";
        std::string tables = R"({"RscStrings":{"appchinesename":"Quillan Test","vqshellapprunname":"Run"},)"
                             R"("MsgStrings":{"error_connectfail":"No server"}})";
        // The start unscrambles the resource file when it loads it, so the plain JSON has to pass
        // through the matching scrambler before it is written.
        vqScrambleTextTable(&tables);
        harness.home().writeFile("res/936.res", tables);
        // The count is the upper bound that SelectSkin checks: with 2, skin 2 is accepted and skin
        // 3 is ignored.
        harness.home().writeFile("res/ui/shell/shell.json", R"({"SkinCount":2})");
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(resources.string());
        // The login server is a closed local port.
        writeSettings(R"({"setting":{"LoginServer":"127.0.0.1:1"}})");
    }
    // Removes launch text that a test set but no start consumed.
    ~AppLaunch() override { vqClearLaunchText(); }

    // Runs the start sequence up to the platform's ready answer and past it.
    void launch(TestApp& app) {
        // The platform counts ready calls over the whole test, and some tests launch two
        // applications, so the check below looks for one more call rather than for a total of one.
        int readyBefore = platform.readyCalls;
        // An ASSERT in a helper leaves only the helper. Callers wrap launch() in
        // ASSERT_NO_FATAL_FAILURE so that the test stops too, instead of going on with an
        // application that never started.
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        ASSERT_EQ(app.GetLaunchState(), kLaunchStatePlatformReady);
        ASSERT_EQ(platform.readyCalls, readyBefore + 1);
        app.OnPlatformReady();  // what the platform's "ready" return buffer does
    }

    vqtest::RecordingPlatform platform;
    std::vector<int> states;
    std::filesystem::path resources;
    vqtest::RecordingLoginServices loginScenes;
    // Declared after the objects they register: members are destroyed in reverse order, so the
    // registrations end while platform and loginScenes still exist.
    vqtest::ScopedService<CPlatformInterface> platformRegistered{platform};
    vqtest::ScopedService<vqLoginServices> loginScenesRegistered{loginScenes};
};

// With the switches off, the launch passes from 6 to 9 without being held for a login, and ends at
// 100.
TEST_F(AppLaunch, NormalModeRunsToTheLoginScene) {
    TestApp app;
    ASSERT_NO_FATAL_FAILURE(launch(app));
    // State 1 is set before the delegate exists; it hears every change after that.
    EXPECT_EQ(states, (std::vector<int>{2, 3, 4, 5, 6, 9, 100}));
    EXPECT_TRUE(app.IsLaunchComplete());
    // The director swaps scenes at the next frame, so the login scene becomes the running one only
    // after a step.
    harness.step();
    ASSERT_NE(loginScenes.last, nullptr);
    EXPECT_EQ(harness.director().getRunningScene(), loginScenes.last);
    DebugPrint("after the start");  // the start-up console is over
    EXPECT_EQ(GetDebugConsole(), nullptr);
    EXPECT_FALSE(app.IsStorageReadOnly());
    EXPECT_EQ(app.GetServerEntries().Get(vqServerEntries::kLoginServer).port, 1);
    EXPECT_EQ(app.GetServerEntries().Get(vqServerEntries::kNoticeServer).port, 8084);
    EXPECT_EQ(app.GetServerEntries().Get(vqServerEntries::kIMServer).port, 8082);
}

// Waiting for a login keeps the launch in state 7, and a login that starts moves it on to 8, where
// it stays. The states therefore end in 7, 8 and not in 9, 100.
TEST_F(AppLaunch, ClassroomModeLogsInDuringTheLaunch) {
    RecordingDelegate::waitsForLogin = true;
    RecordingDelegate::startsLogin = true;
    // Type 4 is not handled by TestApp itself, so the base class must find this factory for the
    // states to be recorded.
    vqLaunchTypeRegistration recording(4, {&RecordingDelegate::make});
    vqSetLaunchText("launchtype=4&landscape=90");
    TestApp app;
    ASSERT_NO_FATAL_FAILURE(launch(app));
    EXPECT_EQ(states, (std::vector<int>{2, 3, 4, 5, 6, 7, 8}));
    EXPECT_TRUE(vqGetLaunchText().empty());  // the options were taken from it
    app.ContinueLaunch();                    // nothing moves while the waiting scene logs in
    EXPECT_EQ(app.GetLaunchState(), kLaunchStateLoggingIn);
    // Once the login scene is done, RestartLaunch takes the launch out of the waiting state and
    // through to its end, although waitsForLogin is still true.
    app.RestartLaunch();
    EXPECT_EQ(app.GetLaunchState(), kLaunchStateComplete);
}

// Entering state 7 asks the delegate whether to wait. With false, setting 7 ends in 9 within the
// same call; with true it stays at 7, and it does not reach 8 because startsLogin is still false.
TEST_F(AppLaunch, LaunchStateSevenSkipsToNineUnlessTheModeLogsIn) {
    TestApp app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    app.SetLaunchState(kLaunchStateLaunchLogin);
    EXPECT_EQ(app.GetLaunchState(), kLaunchStateFinish);
    RecordingDelegate::waitsForLogin = true;
    app.SetLaunchState(kLaunchStateLaunchLogin);
    EXPECT_EQ(app.GetLaunchState(), kLaunchStateLaunchLogin);
    EXPECT_FALSE(app.IsLaunchComplete());
}

// None of these texts gives type 1, so the choice falls to the base class, which has no delegate
// for them. The start must then report failure rather than fall back to the normal mode.
TEST_F(AppLaunch, UnknownLaunchTypeStopsTheStart) {
    for (const char* text : {"launchtype=9", "launchtype=", "launchtype=3"}) {
        vqSetLaunchText(text);
        // Made after the launch text is set, with a fresh application for each text, so that one
        // failed start cannot influence the next.
        TestApp app;
        EXPECT_FALSE(app.applicationDidFinishLaunching()) << text;
    }
}

TEST_F(AppLaunch, FirstRunWritesTheSettingsDocument) {
    TestApp app;
    ASSERT_NO_FATAL_FAILURE(launch(app));
    // Owns a document parsed anew from the disk. Strings read from it point into it, so it has to
    // live as long as they are used.
    std::unique_ptr<vqJson> settingsDocument = readSettings();
    vqJson& settings = *settingsDocument;
    // The member holds a version number, not a flag: finishing the first run stores 274, and
    // SetFirstRunInSystem(true) below stores 0, which matches no version.
    EXPECT_EQ(settings.getInt("firstruninsystem", -1), kVersion);
    EXPECT_STREQ(settings.getString("device_name", ""), "serial-1");
    EXPECT_EQ(settings.getInt("device_type", -1), 2);
    EXPECT_EQ(settings.getInt("new_device", -1), 1);
    EXPECT_EQ(settings.getInt("version", -1), kVersion);
    // The start adds its members to the existing document and must not drop the ones already
    // there.
    EXPECT_EQ(settings.getChildString("setting", "LoginServer", ""), std::string("127.0.0.1:1"));
    EXPECT_EQ(app.GetDeviceName(), "serial-1");
    EXPECT_FALSE(app.IsFirstRunInSystem());
    app.SetFirstRunInSystem(true);
    EXPECT_EQ(readSettings()->getInt("firstruninsystem", -1), 0);
    for (const char* folder :
         {"share/download", "share/group", "share/agreement", "vqtest/data", "vqtest/tmp"}) {
        auto path = harness.home().dataRoot() / "vqtest" / folder;
        EXPECT_TRUE(std::filesystem::is_directory(path)) << folder;
        // The mask leaves out the special mode bits, so the comparison covers just the nine read,
        // write and execute bits. They must equal 0700: the owner has full access, group and
        // others have none.
        EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_all);
    }
}

// The stored name equals the platform's serial and both versions equal 274, so there is nothing to
// change. The unchanged write time shows that the file was not even rewritten with the same
// content.
TEST_F(AppLaunch, KnownDeviceAndVersionWriteNothing) {
    writeSettings(R"({"firstruninsystem":274,"device_name":"serial-1","version":274})");
    // Taken after the test's own write and before the start, so a later time could only come from
    // the application.
    auto before = std::filesystem::last_write_time(settingsFile());
    TestApp app;
    ASSERT_NO_FATAL_FAILURE(launch(app));
    EXPECT_EQ(std::filesystem::last_write_time(settingsFile()), before);
    EXPECT_EQ(readSettings()->getInt("new_device", -1), -1);
}

// Without a serial, the start makes up a 32-character name and stores it. The second application
// must read that name back; a new random one would make the same machine look like another device.
TEST_F(AppLaunch, MissingDeviceIdMakesAndKeepsARandomOne) {
    platform.serial.clear();
    std::string first;
    {
        TestApp app;
        ASSERT_NO_FATAL_FAILURE(launch(app));
        first = app.GetDeviceName();
        EXPECT_EQ(first.size(), 32u);
    }
    TestApp again;
    ASSERT_NO_FATAL_FAILURE(launch(again));
    EXPECT_EQ(again.GetDeviceName(), first);
}

// The launch halts in the first-run state until the user has answered twice: first the platform's
// permission request, then the tips that explain a refusal. Answer 1005 goes on without storage,
// which leaves the application read-only and unable to start apps.
TEST_F(AppLaunch, RefusedStoragePermissionAskedOnceThenRunsReadOnly) {
    platform.granted = false;
    {
        TestApp app;
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        EXPECT_EQ(app.GetLaunchState(), kLaunchStateFirstRun);
        EXPECT_EQ(platform.permissionRequests, 1);
        // Stores the version that asked, not a flag, so the request is not repeated for 274 but
        // may come again with another version.
        EXPECT_EQ(readSettings()->getInt("firstcheckpermission", -1), kVersion);
        platform.pendingAnswer(false);
        EXPECT_EQ(app.GetLaunchState(), kLaunchStateFirstRun);  // the user is asked first
        app.OnStorageTipsAnswer(vqEvents::kClicked, 1005, nullptr, nullptr);
        EXPECT_EQ(app.GetLaunchState(), kLaunchStatePlatformReady);
        EXPECT_TRUE(app.IsStorageReadOnly());
        EXPECT_FALSE(app.GetLaunchQuestions().CanStartApps());
    }
    // The platform still holds the callback of the destroyed application. Calling it must not
    // reach that object.
    platform.pendingAnswer(true);  // an answer that comes after the application object is gone
    // The stored 274 matches this version, so the second start neither asks nor waits and goes
    // straight on in read-only mode.
    TestApp again;
    ASSERT_TRUE(again.applicationDidFinishLaunching());
    EXPECT_EQ(platform.permissionRequests, 1);  // asked for this version already
    EXPECT_EQ(again.GetLaunchState(), kLaunchStatePlatformReady);
    EXPECT_TRUE(again.IsStorageReadOnly());
}

TEST_F(AppLaunch, TextTablesAreUnscrambledFromTheResourceFile) {
    TestApp app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    // The leading "@" marks a key to look up and is not part of it: the table's member is
    // "appchinesename". The same entry also supplies the window title.
    EXPECT_STREQ(GetRscString("@appchinesename"), "Quillan Test");
    EXPECT_STREQ(app.GetWindowTitle(), "Quillan Test");
    EXPECT_EQ(harness.view().getWindowTitle(), "Quillan Test");
}

// The first task has an empty parameter and so starts the normal mode; the other two carry launch
// options for types 4 and 5. The name "Run" comes from the fixture's text table.
TEST_F(AppLaunch, LaunchCompletionHandsTheLauncherThreeTasks) {
    TestApp app;
    ASSERT_NO_FATAL_FAILURE(launch(app));
    ASSERT_EQ(platform.tasks.size(), 3u);
    EXPECT_EQ(platform.tasks[0].showName, "Run");
    EXPECT_EQ(platform.tasks[0].param, "");
    EXPECT_EQ(platform.tasks[1].param, "launchtype=4&landscape=90");
    EXPECT_EQ(platform.tasks[1].icon, 2);
    EXPECT_EQ(platform.tasks[2].param, "launchtype=5&landscape=90");
    EXPECT_EQ(platform.tasks[2].icon, 1);
    EXPECT_FALSE(platform.tasks[2].program.empty());
}

TEST_F(AppLaunch, SkinChoiceIsStoredAndRestartsAfterThisProcess) {
    TestApp app;
    ASSERT_NO_FATAL_FAILURE(launch(app));
    // Checked against "SkinCount" from shell.json, which is 2 here. Values outside the range must
    // neither be stored nor cause a restart.
    app.GetLaunchDelegate()->SelectSkin(3);  // above "SkinCount": ignored
    app.GetLaunchDelegate()->SelectSkin(-1);
    EXPECT_TRUE(platform.restarts.empty());
    app.GetLaunchDelegate()->SelectSkin(2);
    ASSERT_EQ(platform.restarts.size(), 1u);
    // The new process is given the id of this one, and the director ends below so that this
    // process makes way for it.
    EXPECT_EQ(platform.restarts[0], (std::vector<std::string>{"/processID:" + std::to_string(getpid())}));
    EXPECT_EQ(readSettings()->getChildInt("Skin", "CurSkinIndex", -1), 2);
    EXPECT_TRUE(harness.director().hasEnded());
}

// The toggle changes the sign of the stored value: 1 becomes -1 and back, while 0 stays 0. INT_MIN
// has no positive counterpart in an int, so negating it would overflow; it becomes 0 instead. The
// restart happens even when the value stays the same.
TEST_F(AppLaunch, ScaleSkinToggleStoresTheNegatedTypeAndRestarts) {
    TestApp app;
    ASSERT_NO_FATAL_FAILURE(launch(app));
    const struct {
        int stored;
        int toggled;
    } cases[] = {
        {0, 0},
        {1, -1},
        {-1, 1},
        {INT_MIN, 0},  // a value with no negation counts as the default
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // One application serves the whole table, so the restarts of the previous case are dropped
        // before counting.
        platform.restarts.clear();
        app.GetShareSettings()->setChildInt("Skin", "ScaleSkinType", c.stored);
        app.GetLaunchDelegate()->ToggleScaleSkin();
        // The fallback 99 occurs in no case, so a missing member cannot pass for a stored 0.
        EXPECT_EQ(readSettings()->getChildInt("Skin", "ScaleSkinType", 99), c.toggled);
        EXPECT_EQ(platform.restarts.size(), 1u);
    }
}

// The ratio alone does not decide: 1024x768 and 2048x1536 are both 4:3, yet they give kinds 4 and
// 2 with different folders. 2160/1080 is 2.0 and gives kind 5, 1440/960 is 1.5 and gives kind 3,
// and 16:9 needs no extra folder.
TEST_F(AppLaunch, ScreenRatioKindFollowsTheFrame) {
    TestApp app;
    struct {
        float width, height;
        int kind;
        std::vector<std::string> folders;
    } cases[] = {
        {1920, 1080, 0, {}},        {1024, 768, 4, {"win32/"}}, {2048, 1536, 2, {"4x3/"}},
        {2160, 1080, 5, {"18x9/"}}, {1440, 960, 3, {"3x2/"}},
    };
    for (const auto& c : cases) {
        harness.view().setFrameSize(c.width, c.height);
        app.GetWindowShape().SetupDesignResolution(&harness.view());
        EXPECT_EQ(app.GetWindowShape().GetScreenRatioKind(), c.kind) << c.width << "x" << c.height;
        EXPECT_EQ(cocos2d::CCFileUtils::sharedFileUtils()->getSearchResolutionsOrder(), c.folders);
    }
    // No such kind exists. The call answers 0 and clears the search folders, while the kind
    // remains 3 from the last row of the table.
    EXPECT_EQ(app.GetWindowShape().SetScreenRatioKind(9), 0);
    EXPECT_EQ(app.GetWindowShape().GetScreenRatioKind(), 3);
    EXPECT_TRUE(cocos2d::CCFileUtils::sharedFileUtils()->getSearchResolutionsOrder().empty());
}

// By default the longer side counts against 1920, so 3000x1000 shrinks by 1920/3000 = 0.64. A side
// equal to the limit is not above it, which is why 1920x1920 stays as it is.
TEST_F(AppLaunch, ImagesAboveTheLimitShrink) {
    TestApp app;
    EXPECT_TRUE(app.NeedsImageShrink(3000, 1000));
    EXPECT_NEAR(app.GetImageShrinkScale(3000, 1000), 0.64f, 1e-6);
    EXPECT_FALSE(app.NeedsImageShrink(1920, 1920));
    app.SetImageLimit(1080, 1);  // "enablemaximage": the shorter side counts
    // In this mode the shorter side is compared with 1080: 1000 fits although the other side is
    // 3000, while 2000 does not and gives 1080/2000 = 0.54.
    EXPECT_FALSE(app.NeedsImageShrink(3000, 1000));
    EXPECT_TRUE(app.NeedsImageShrink(3000, 2000));
    EXPECT_NEAR(app.GetImageShrinkScale(3000, 2000), 0.54f, 1e-6);
    // Mode 7 is not a known one. It switches shrinking off, so even a large image keeps the scale
    // 1.
    app.SetImageLimit(1080, 7);
    EXPECT_FALSE(app.NeedsImageShrink(9000, 9000));
    EXPECT_FLOAT_EQ(app.GetImageShrinkScale(9000, 9000), 1.0f);
}

// Questions may reach the application before a delegate exists. They must then get fixed answers:
// empty folders, -1 for ids and true for the consent and quit questions.
TEST_F(AppLaunch, FoldersAreEmptyBeforeTheStartAndDefaultsAnswerWithoutADelegate) {
    TestApp app;
    EXPECT_TRUE(app.GetRootDir().empty());
    EXPECT_TRUE(app.GetUserTmpDir().empty());
    EXPECT_EQ(app.GetDefaultAppId(), -1);
    EXPECT_EQ(app.GetSmallIconId(), -1);
    EXPECT_TRUE(app.GetLaunchQuestions().ShowsFirstRunConsent());
    EXPECT_TRUE(app.GetLaunchQuestions().AllowsSelfQuit());
    // Filled beforehand to show that the call empties the string and does not simply leave it
    // alone.
    std::string key = "unchanged";
    app.GetLaunchQuestions().GetVersionKey(&key, 2);
    EXPECT_TRUE(key.empty());
    // The shell's own name maps to the application identifier and "http" maps to itself. An
    // unknown name gives an empty string.
    EXPECT_EQ(app.GetPackageIdOfApp("VQSHELL"), app.GetAppIdentifier());
    EXPECT_EQ(app.GetPackageIdOfApp("http"), "http");
    EXPECT_EQ(app.GetPackageIdOfApp("nobody"), "");
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    app.GetLaunchQuestions().GetVersionKey(&key, 0);
    EXPECT_EQ(key, "vqApp_Version_win");
    EXPECT_EQ(app.GetUserTmpDir(), (harness.home().dataRoot() / "vqtest/vqtest/tmp/").string());
    EXPECT_TRUE(app.CheckStorageWritable());
    // The writability check must leave no trial file behind.
    EXPECT_FALSE(std::filesystem::exists(harness.home().dataRoot() / "vqtest/tmp.dat"));
}

}  // namespace

namespace {

// A write in read-only mode reports success and keeps the bytes in memory, so callers need no
// special case. The engine's file functions have to find such a file as well, or a resource
// written earlier would seem lost.
TEST_F(AppLaunch, EngineSeesFilesKeptInMemoryWhileStorageIsReadOnly) {
    TestApp app;
    std::string path = (harness.home().root() / "memory-only.txt").string();
    app.SetStorageReadOnly(true);
    ASSERT_TRUE(vq_write_file(path.c_str(), "kept", 4));
    EXPECT_FALSE(std::filesystem::exists(path));  // nothing reached the disk
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(cocos2d::CCFileUtils::sharedFileUtils()->getFileBytes(path, bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "kept");
    // A directory on the disk must not count as a file.
    EXPECT_FALSE(cocos2d::CCFileUtils::sharedFileUtils()->isFileExist(harness.home().root().string()));
    // vq_write_file takes no application argument, so the mode acts beyond this object and is
    // switched off again before the test ends.
    app.SetStorageReadOnly(false);
}

}  // namespace

namespace {

// A chosen angle is stored only after the user confirms it, because a wrong rotation may leave the
// screen unusable. OK stores it and the program goes on; letting the 30 seconds run out stores 0
// and ends the program.
TEST_F(AppLaunch, ChosenRotationIsConfirmedBeforeItIsStored) {
    vqtest::RecordingDialogs dialogs;
    vqtest::ScopedService<vqDialogServices> dialogsRegistered(dialogs);
    TestApp app;
    ASSERT_NO_FATAL_FAILURE(launch(app));
    app.GetWindowShape().PromptPendingRotation();  // nothing chosen: nothing asked
    EXPECT_TRUE(dialogs.boxes.empty());

    app.GetWindowShape().SetPendingRotation(90);
    app.GetWindowShape().PromptPendingRotation();
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes.back().flags, 16387);
    EXPECT_EQ(app.GetWindowShape().GetRotatePromptSeconds(), 30);
    // The fallback -1 shows that nothing has been written while the question is open.
    EXPECT_EQ(readSettings()->getChildInt("landscape", "rotateangle", -1), -1);
    app.GetWindowShape().OnRotatePromptButton(vqEvents::kClicked, vqAnswers::kOk);
    EXPECT_EQ(readSettings()->getChildInt("landscape", "rotateangle", -1), 90);
    EXPECT_FALSE(harness.director().hasEnded());

    app.GetWindowShape().SetPendingRotation(270);
    app.GetWindowShape().PromptPendingRotation();
    app.GetWindowShape().OnRotatePromptButton(2002, 0);  // the countdown ran out
    // The timeout goes back to upright, not to the 90 that was confirmed before.
    EXPECT_EQ(readSettings()->getChildInt("landscape", "rotateangle", -1), 0);
    EXPECT_TRUE(harness.director().hasEnded());

    app.GetWindowShape().SetPendingRotation(0);
    app.GetWindowShape().PromptPendingRotation();
    EXPECT_EQ(dialogs.boxes.size(), 2u);  // a return to upright needs no confirmation
}

}  // namespace

namespace {

// A surface change takes three calls and a frame: the size is reported, applied to the view, and
// then the scenes are either moved or rebuilt. The sequence is driven by hand here, so the order
// of the calls matters.
TEST_F(AppLaunch, SmallResizeMovesTheScreensAndALargeOneRebuildsThem) {
    TestApp app;
    ASSERT_NO_FATAL_FAILURE(launch(app));
    harness.step();
    cocos2d::CCScene* first = harness.director().getRunningScene();
    ASSERT_NE(first, nullptr);
    cocos2d::CCSize frame = harness.view().getFrameSize();

    int width = static_cast<int>(frame.width);
    // With the width unchanged, the share of the area that is lost is 40/height, which stays below
    // a tenth for a frame higher than 400.
    int height = static_cast<int>(frame.height) - 40;  // within a tenth of the area
    app.OnSurfaceSizeChanged(width, height);
    app.GetWindowShape().ApplySurfaceChange();
    ASSERT_TRUE(app.GetWindowShape().IsResizePending());
    EXPECT_EQ(harness.view().getFrameSize().height, height);
    app.GetWindowShape().RestoreSavedSceneSize();
    harness.step();
    EXPECT_EQ(harness.director().getRunningScene(), first);
    // The scene is kept and shifted by exactly the height that was lost.
    EXPECT_EQ(first->getPosition().y, -40);

    // Half of both sides leaves a quarter of the area, far beyond a tenth, so the screens are
    // built anew.
    app.OnSurfaceSizeChanged(width / 2, height / 2);
    app.GetWindowShape().ApplySurfaceChange();
    app.GetWindowShape().RestoreSavedSceneSize();
    harness.step();
    EXPECT_NE(harness.director().getRunningScene(), first);
    EXPECT_EQ(harness.director().getRunningScene(), loginScenes.last);
    // The rebuilt login scene replaces the old one; it is not pushed on top of it.
    EXPECT_EQ(harness.director().getSceneStackCount(), 1);
}

// A screen's window policy (class mode takes the work area) resizes the window itself: the screens
// below stay, also when the system then reports the size, and giving the size back keeps them too.
TEST_F(AppLaunch, AResizeByTheProgramKeepsTheScreens) {
    TestApp app;
    ASSERT_NO_FATAL_FAILURE(launch(app));
    harness.step();
    cocos2d::CCScene* first = harness.director().getRunningScene();
    ASSERT_NE(first, nullptr);
    const cocos2d::CCSize frame = harness.view().getFrameSize();
    const int width = static_cast<int>(frame.width);
    const int height = static_cast<int>(frame.height);
    // Doubling both sides makes the area four times as large, which would rebuild the screens if
    // it came from the system. The second pass gives the old size back.
    for (const auto& [w, h] : {std::pair{width * 2, height * 2}, std::pair{width, height}}) {
        harness.view().resizeWindow(w, h, false);
        EXPECT_EQ(harness.view().getFrameSize().width, w);
        // The system reports a size that the view already has, so the tick must find nothing left
        // to do.
        app.OnSurfaceSizeChanged(w, h);
        app.GetWindowShape().TickSurfaceChanges();
        harness.step();
        EXPECT_FALSE(app.GetWindowShape().IsResizePending());
        EXPECT_EQ(harness.director().getRunningScene(), first) << w << "x" << h;
    }
}

}  // namespace

namespace {

TEST_F(AppLaunch, DefaultLogosAreReadWithTheirDigests) {
    // Written before the launch, because the logos are read and hashed during the start.
    harness.home().writeFile("res/default/userlogo", "abc");
    TestApp app;
    ASSERT_NO_FATAL_FAILURE(launch(app));
    const AppDelegateBase::DefaultLogo& user = app.GetDefaultUserLogo();
    EXPECT_EQ(user.path, (resources / "default/userlogo").string());
    EXPECT_EQ(user.bytes, "abc");
    // The SHA-1 of the three bytes "abc" in lowercase hexadecimal.
    EXPECT_EQ(user.sha1, "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_TRUE(app.GetDefaultGroupLogo().sha1.empty());  // missing: no digest

    app.SetAdPersonalRecommend(false);
    // The fallback is true, so the check passes only if false was really written to the document.
    EXPECT_FALSE(readSettings()->getBool("adPersonalRecommend", true));
}

}  // namespace

namespace {

TEST_F(AppLaunch, LaunchOptionsComeFromTheLaunchTextThenTheSettingsThenThePlatform) {
    // Registered over the fixture's platform, so the options in the table can be set without
    // touching that one.
    vqtest::RecordingPlatform stored;
    vqtest::ScopedService<CPlatformInterface> storedRegistered(stored);
    // The first source that yields usable options wins whole; sources are not merged. "not
    // options" holds no launch type, so the second row falls through to the settings. The last row
    // has no options anywhere and still starts, with an empty parameter.
    struct {
        const char* launchText;
        const char* settings;
        const char* platformOptions;
        const char* param;
    } cases[] = {
        {"launchtype=1&param=text", R"({"launchoptions":{"launchtype":1,"param":"settings"}})",
         "launchtype=1&param=platform", "text"},
        {"not options", R"({"launchoptions":{"launchtype":1,"param":"settings"}})",
         "launchtype=1&param=platform", "settings"},
        {"", "{}", "launchtype=1&param=platform", "platform"},
        {"", "{}", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.param);
        vqSetLaunchText(c.launchText);
        writeSettings(c.settings);
        stored.launchOptions = c.platformOptions;
        TestApp app;
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        EXPECT_STREQ(app.GetLaunchDelegate()->GetLaunchParam(), c.param);
    }
}

}  // namespace

namespace {

TEST_F(AppLaunch, RefusedStorageCanBeAskedAgainFromTheTips) {
    vqtest::RecordingDialogs dialogs;
    vqtest::ScopedService<vqDialogServices> dialogsRegistered(dialogs);
    platform.granted = false;
    TestApp app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    platform.pendingAnswer(false);
    // The table of the fixture lacks this key, so the box shows the key itself.
    ASSERT_EQ(dialogs.boxTexts(), (std::vector<std::string>{"@storage_auth_permissiontips"}));
    // Closing the box decides nothing: the launch stays where it is and the tips can still be
    // answered.
    app.OnStorageTipsAnswer(vqEvents::kClicked, 1003, nullptr, nullptr);  // closed without a choice
    EXPECT_EQ(app.GetLaunchState(), kLaunchStateFirstRun);
    platform.granted = true;  // granted in the meantime
    // Answer 1000 asks for the permission again. It is granted by now, so the launch moves on
    // without a second pendingAnswer call.
    app.OnStorageTipsAnswer(vqEvents::kClicked, 1000, nullptr, nullptr);
    EXPECT_EQ(app.GetLaunchState(), kLaunchStatePlatformReady);
    EXPECT_FALSE(app.IsStorageReadOnly());
}

}  // namespace

namespace {

// Commands come to a program that is already running. They must do their work without sending the
// finished launch back through its states.
TEST_F(AppLaunch, LaunchCommandsReachTheirHandlers) {
    TestApp app;
    ASSERT_NO_FATAL_FAILURE(launch(app));
    harness.step();
    cocos2d::CCScene* first = harness.director().getRunningScene();

    EXPECT_TRUE(app.HandleLaunchCommand(902, nullptr));
    EXPECT_EQ(platform.screenSaver, 0);
    EXPECT_TRUE(app.HandleLaunchCommand(904, nullptr));
    EXPECT_FALSE(app.HandleLaunchCommand(905, nullptr));  // the normal mode handles no others

    // Puts the application into the state in which command 901 has something to ask for. The
    // answer gives the storage back, and that must not continue a launch that is already complete.
    app.SetStorageReadOnly(true);
    EXPECT_TRUE(app.HandleLaunchCommand(901, "ignored"));
    ASSERT_EQ(platform.permissionRequests, 1);
    platform.pendingAnswer(true);
    EXPECT_FALSE(app.IsStorageReadOnly());
    EXPECT_EQ(app.GetLaunchState(), kLaunchStateComplete);  // the launch does not run again

    EXPECT_TRUE(app.HandleLaunchCommand(900, nullptr));
    harness.step();
    EXPECT_NE(harness.director().getRunningScene(), first);
    EXPECT_EQ(harness.director().getRunningScene(), loginScenes.last);
    // The session ended as kicked out: the login screen says so.
    EXPECT_NE(GetGlobalParam("kickout"), nullptr);
    // Global parameters outlive the application, so a later login screen would also report a
    // kick-out.
    RemoveGlobalParam("kickout");
}

}  // namespace

namespace {

TEST_F(AppLaunch, WindowClosesAsTheCloseSettingsSayAndInputResetsTheIdleTimer) {
    TestApp app;
    ASSERT_NO_FATAL_FAILURE(launch(app));
    // Without its dialog's layout the saved choice holds: hide to the tray, the program goes on.
    EXPECT_FALSE(harness.view().handleCloseRequest());
    EXPECT_EQ(platform.trayHides, 1);
    EXPECT_EQ(platform.closeQuestions, 0);
    // With the prompt off, "bClose" alone decides: 1 lets the request through, so the call returns
    // true and the window may close.
    app.GetShareSettings()->setChildInt("CloseWnd", "bPrompt", 0);
    app.GetShareSettings()->setChildInt("CloseWnd", "bClose", 1);
    EXPECT_TRUE(harness.view().handleCloseRequest());
    // A tap may reset the timer more than once, so the check compares with the count before it and
    // asks for more, not for an exact number.
    int before = platform.idleResets;
    harness.tap(cocos2d::CCPoint(10, 10));
    EXPECT_GT(platform.idleResets, before);
    // The platform scrolls the views under the cursor.
    EXPECT_TRUE(harness.wheel(-2, cocos2d::CCPoint(10, 10)));
    EXPECT_FALSE(platform.wheelDeltas.empty());
    // The view follows the platform's flag for a system dialog above the window.
    EXPECT_FALSE(harness.view().isModalDialogOpen());
    platform.modalDialog = true;
    EXPECT_TRUE(harness.view().isModalDialogOpen());
    platform.modalDialog = false;
}

}  // namespace

// Lower layers reach the application through service interfaces. It must answer them with its
// settings while it lives, and must withdraw when it is destroyed so that nobody is led to a dead
// object.
TEST_F(AppLaunch, RuntimeAsksTheRunningAppForItsSettingsAndIdentity) {
    writeSettings(R"({"setting":{"LoginServer":"127.0.0.1:1","3tpLoginServer":"127.0.0.1:7"},)"
                  R"("net":{"timeout":33,"maxconnectcount":3},"enablelog":1,"enablenetlog":2})");
    {
        TestApp app;
        ASSERT_NO_FATAL_FAILURE(launch(app));
        // The argument is the caller's own fallback. The answer 33 therefore proves that the
        // settings were read, just as 20 after the application's end proves that they no longer
        // are.
        EXPECT_EQ(GetAppLogServices().GetNetTimeout(20), 33);
        EXPECT_EQ(GetAppLogServices().GetMaxConnectCount(), 3);
        EXPECT_TRUE(GetAppLogServices().IsLogEnabled());
        EXPECT_EQ(GetAppLogServices().GetNetLogMode(), 2);
        EXPECT_EQ(GetClientIdentityServices().GetDeviceName(), "serial-1");
        EXPECT_EQ(GetClientIdentityServices().GetDeviceKind(), app.GetDeviceKind());
        EXPECT_FLOAT_EQ(GetScreenStateServices().GetDpi(), static_cast<float>(app.GetWindowShape().GetDPI()));
        // Holds text beforehand to show that the call clears it for this address and does not
        // leave an old host header in place.
        std::string host, hostHeader = "stale";
        int port = 0;
        ASSERT_TRUE(GetClientIdentityServices().GetExternalLoginServer(&host, &port, &hostHeader));
        EXPECT_EQ(host, "127.0.0.1");
        EXPECT_EQ(port, 7);
        EXPECT_EQ(hostHeader, "");
        EXPECT_FALSE(GetAppWorkerServices().IsExiting());
    }
    // Gone with the application: the defaults answer again.
    EXPECT_EQ(GetClientIdentityServices().GetDeviceName(), "");
    EXPECT_EQ(GetAppLogServices().GetNetTimeout(20), 20);
}

// The timeout echoes the caller's 20, while the connect count has a built-in default of 5.
TEST_F(AppLaunch, RuntimeKeepsItsDefaultsWhereTheSettingsSayNothing) {
    TestApp app;
    ASSERT_NO_FATAL_FAILURE(launch(app));
    EXPECT_EQ(GetAppLogServices().GetNetTimeout(20), 20);
    EXPECT_EQ(GetAppLogServices().GetMaxConnectCount(), 5);
    EXPECT_FALSE(GetAppLogServices().IsLogEnabled());
}

// Two clocks take part: Now() decides whether the file has been idle long enough, and the frame
// time decides when to look. The first is moved by 5 at once; the second passes 4.5 seconds
// without a flush and 5.2 seconds with one.
TEST_F(AppLaunch, TickFlushesTheLogFileEveryFiveSecondsOnceItIsIdle) {
    writeSettings(R"({"setting":{"LoginServer":"127.0.0.1:1"},"enablelog":1})");
    TestApp app;
    ASSERT_NO_FATAL_FAILURE(launch(app));
    std::filesystem::path log = std::filesystem::path(app.GetUserTmpDir()) / "socketraw.txt";
    // Reads the file afresh on every call. A file that does not exist yet reads as an empty
    // string, which is what the first check expects.
    auto logged = [&] {
        std::ifstream in(log, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    app.GetLogs().WriteRawLog("hello");
    app.now += 5;
    harness.advance(4.5f);
    EXPECT_EQ(logged(), "") << "flushed before five seconds of ticks";
    harness.advance(0.7f);
    // The file starts with the UTF-8 byte order mark. The hex escape ends before "h" because that
    // is not a hexadecimal digit.
    EXPECT_EQ(logged(), "\xEF\xBB\xBFhello");
}

// Worker threads use the application's services, so the shutdown has to stop them before those go
// away. The count must be 0 as soon as applicationWillTerminate returns.
TEST_F(AppLaunch, ShutDownStopsTheSharedClientsWhileTheEngineRuns) {
    TestApp app;
    ASSERT_NO_FATAL_FAILURE(launch(app));
    // The cast succeeds only if the application's own object answers behind the interface, and it
    // gives access to the worker count.
    auto* services = dynamic_cast<vqAppObjectServices*>(&GetAppWorkerServices());
    ASSERT_NE(services, nullptr);
    // The API client's workers start with the settings; wait for one to count itself in.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // A worker counts itself in on its own thread, at an unknown moment. Without this wait the
    // count could be 0 from the start and the check after the shutdown would prove nothing. The
    // deadline keeps a failure from hanging the test.
    while (services->GetLiveWorkers() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    ASSERT_GT(services->GetLiveWorkers(), 0);
    EXPECT_NE(CBackgroundThread::GetInstance(), nullptr);
    app.applicationWillTerminate();
    EXPECT_TRUE(services->IsExiting());
    EXPECT_EQ(services->GetLiveWorkers(), 0);
    EXPECT_EQ(CBackgroundThread::GetInstance(), nullptr);
}

TEST_F(AppLaunch, ScreensGetTheWindowShapeAndScalesFromTheApp) {
    TestApp app;
    ASSERT_NO_FATAL_FAILURE(launch(app));
    // Layout scales are frame divided by design: 1080/720 = 1.5, or 768/720 in the last row.
    // Design scales use a fixed reference: 1080x1920 for upright frames, and 1920x1080 with a
    // further factor 0.8 for wide ones, so 1024x768 gives 0.8*1024/1920 and 0.8*768/1080.
    struct {
        float frameWidth, frameHeight;
        cocos2d::CCSize design;
        vqScreenShape shape;
        cocos2d::CCPoint layout, scales;
    } cases[] = {
        {1080, 1920, {720, 1280}, vqScreenShape::Other, {1.5f, 1.5f}, {1, 1}},
        // A tall window keeps the vertical design scale to the horizontal one.
        {1080, 2160, {1080, 1920}, vqScreenShape::Ratio18X9, {1, 1.125f}, {1, 1}},
        {1920, 1080, {1920, 1080}, vqScreenShape::Other, {1, 1}, {0.8f, 0.8f}},
        {1024, 768, {1280, 720}, vqScreenShape::Ratio4X3, {0.8f, 768.0f / 720}, {0.8f * 1024 / 1920, 0.8f * 768 / 1080}},
    };
    vqScreenStateServices& screens = GetScreenStateServices();
    for (const auto& c : cases) {
        harness.view().setFrameSize(c.frameWidth, c.frameHeight);
        // The shape is worked out from the new frame here, before the scales are computed for the
        // design size.
        app.GetWindowShape().SetupDesignResolution(&harness.view());
        screens.ComputeDesignScales(c.design);
        SCOPED_TRACE(testing::Message() << c.frameWidth << "x" << c.frameHeight);
        EXPECT_EQ(screens.GetScreenShape(), c.shape);
        EXPECT_FLOAT_EQ(screens.GetLayoutScales().x, c.layout.x);
        EXPECT_FLOAT_EQ(screens.GetLayoutScales().y, c.layout.y);
        EXPECT_FLOAT_EQ(screens.GetDesignScales().x, c.scales.x);
        EXPECT_FLOAT_EQ(screens.GetDesignScales().y, c.scales.y);
        // Node rectangles in window pixels use the same layout scales.
        EXPECT_FLOAT_EQ(GetScreenStateServices().GetScreenScaleX(), c.layout.x);
        EXPECT_FLOAT_EQ(GetScreenStateServices().GetScreenScaleY(), c.layout.y);
    }
    // Different values for the two axes show which one is used: the design scale answers with the
    // vertical 0.75, while the font size follows the horizontal one, 40*1.25 = 50.
    vqPublishedScales published;
    published.designScaleX = 1.25f;
    published.designScaleY = 0.75f;
    screens.PublishScales(published);
    EXPECT_FLOAT_EQ(GetScreenStateServices().GetDesignScale(), 0.75f);
    EXPECT_EQ(StdFontSize(40), 50);
}

// Published scales outlive the screen that set them but not the application; afterwards the scale
// is 1 again.
TEST_F(AppLaunch, ScreenSeamsReturnToTheirDefaultsWhenTheAppIsGone) {
    {
        TestApp app;
        ASSERT_NO_FATAL_FAILURE(launch(app));
        vqPublishedScales published;
        published.designScaleY = 2;
        GetScreenStateServices().PublishScales(published);
        EXPECT_FLOAT_EQ(GetScreenStateServices().GetDesignScale(), 2);
    }
    EXPECT_FLOAT_EQ(GetScreenStateServices().GetDesignScale(), 1);
    EXPECT_EQ(GetScreenStateServices().GetScreenShape(), vqScreenShape::Other);
}

// One counter serves all extensions, so the second name is tmp2 although its ending differs.
// Returning tmp1 does not free its number: the next name is tmp3, and a late user of the old name
// cannot collide with a new file.
TEST_F(AppLaunch, TemporaryNamesAreUniqueInTheLoginFolderUntilAScreenReturnsThem) {
    TestApp app;
    ASSERT_NO_FATAL_FAILURE(launch(app));
    std::string first = app.MakeTempFileName(".dat");
    std::string second = app.MakeTempFileName(".png");
    EXPECT_EQ(first, app.GetUserTmpDir() + "tmp1.dat");
    EXPECT_EQ(second, app.GetUserTmpDir() + "tmp2.png");
    GetAppFolderServices().ReturnTempName(first);
    EXPECT_EQ(std::filesystem::path(app.MakeTempFileName(".dat")).filename(), "tmp3.dat");
}

TEST_F(AppLaunch, LoginClientInfoCarriesTheAddressAndVersionInBase64) {
    TestApp app;
    ASSERT_NO_FATAL_FAILURE(launch(app));
    std::string info = GetClientIdentityServices().BuildClientInfo();
    // Goes in as the length of the encoded text and comes back as the number of decoded bytes,
    // which is why the string below is built with an explicit length.
    int size = static_cast<int>(info.size());
    char* decoded = vq_base64_decode(info.c_str(), &size);
    ASSERT_NE(decoded, nullptr);
    vqJson json;
    bool parsed = json.parse(std::string(decoded, static_cast<size_t>(size)).c_str());
    // Released before the next assertion, since a failing ASSERT returns at once and would leak
    // the buffer.
    std::free(decoded);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(json.getInt("appver", -1), kVersion);
    EXPECT_NE(json.getString("localip", nullptr), nullptr);
}

TEST_F(AppLaunch, ScreensSwitchTheWindowTypeAndItsResourceFolders) {
    TestApp app;
    ASSERT_NO_FATAL_FAILURE(launch(app));
    vqScreenStateServices& screens = GetScreenStateServices();
    // The type is the same number as the ratio kind of a 1440x960 frame, so the folder and the
    // shape follow without a change of the window's size.
    screens.SetScreenType(3);
    EXPECT_EQ(screens.GetScreenType(), 3);
    EXPECT_EQ(cocos2d::CCFileUtils::sharedFileUtils()->getSearchResolutionsOrder(), std::vector<std::string>{"3x2/"});
    EXPECT_EQ(screens.GetScreenShape(), vqScreenShape::Ratio3X2);
}

// Times are appended under the key path user, app, page; nobody is logged in, so the user is "0".
// An empty description keeps the previous one, while its time still counts.
TEST_F(AppLaunch, PageStayTimesCollectUnderTheUserAppAndPage) {
    TestApp app;
    ASSERT_NO_FATAL_FAILURE(launch(app));
    vqReportServices& screens = GetReportServices();
    screens.RecordPageStayTime(30, 2, "first", 5);
    screens.RecordPageStayTime(30, 2, "again", 7);
    screens.RecordPageStayTime(30, 2, "", 2);
    screens.RecordPageStayTime(31, 0, "other", 1);
    vqJson saved;
    // Read from the disk right after the last call and without ending the application, which shows
    // that recording saves the document by itself.
    ASSERT_TRUE(saved.loadFromFile((app.GetShareDir() + "ShareAnalysis.json").c_str()));
    EXPECT_NE(saved.getObjectPath("0", "31", false), nullptr);
    vqJson* page = app.GetClientReports().GetShareAnalysis()->getObjectPath("0", "30", false);
    ASSERT_NE(page, nullptr);
    page = page->getObject("2", false);
    ASSERT_NE(page, nullptr);
    std::vector<int> times;
    page->getIntVector("times", &times);
    EXPECT_EQ(times, (std::vector<int>{5, 7, 2}));
    // The last description that was given stays.
    EXPECT_STREQ(page->getString("desc", ""), "again");
    EXPECT_NE(app.GetClientReports().GetShareAnalysis()->getObjectPath("0", "31", false), nullptr);
}

namespace {

// The shipped prompt layout, as the program loads it.
void useShippedLayout(vqtest::TempHome& home, const char* file) {
    // The resource folder is looked up below VQ_SOURCE_DIR or, without it, below the current
    // directory, so the tests also run from the source tree without any setup.
    const char* source = std::getenv("VQ_SOURCE_DIR");
    std::ifstream in(std::filesystem::path(source ? source : ".") / "res" / file, std::ios::binary);
    ASSERT_TRUE(in) << file;
    // Keeps the relative path, so the application finds the layout under the resource root that
    // the fixture has set.
    home.writeFile(std::string("res/") + file, std::string(std::istreambuf_iterator<char>(in), {}));
}

// Returns the first direct child of the wanted type and does not descend further. A null parent or
// a node without children gives null, so callers can pass the running scene unchecked and test the
// result.
template <typename T>
T* findChild(cocos2d::CCNode* parent) {
    cocos2d::CCArray* children = parent ? parent->getChildren() : nullptr;
    for (unsigned i = 0; children && i < children->count(); ++i) {
        if (auto* child = dynamic_cast<T*>(children->objectAtIndex(i)))
            return child;
    }
    return nullptr;
}

TEST_F(AppLaunch, StoragePromptAsksAtOnceAndItsButtonAsksAgain) {
    // Has to be in place before the start, because the prompt builds its panel and button from
    // this layout.
    ASSERT_NO_FATAL_FAILURE(useShippedLayout(harness.home(), "ui/JoinClass/tancu.json"));
    platform.granted = false;
    TestApp app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_EQ(platform.permissionRequests, 1);
    harness.step();
    auto* prompt = findChild<vqStoragePermissionPrompt>(harness.director().getRunningScene());
    ASSERT_NE(prompt, nullptr);
    cocos2d::ui::Widget* panel = prompt->getWidgetByName("Panel_1");
    cocos2d::ui::Widget* button = prompt->getWidgetByName("Button_4");
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(panel->isVisible());

    cocos2d::CCSize size = button->getSize();
    // The centre of the button is given in its own coordinates and converted to the world, so the
    // tap goes through the engine's real hit test and not directly to a handler.
    harness.tap(button->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
    EXPECT_EQ(platform.permissionRequests, 2);
    platform.granted = true;
    platform.pendingAnswer(true);
    EXPECT_EQ(app.GetLaunchState(), kLaunchStatePlatformReady);
    EXPECT_FALSE(app.IsStorageReadOnly());
    app.OnPlatformReady();
    harness.step();
    // The login screen takes the prompt's place.
    EXPECT_EQ(harness.director().getRunningScene(), loginScenes.last);
    // The prompt's scene is replaced, not left below the login scene.
    EXPECT_EQ(harness.director().getSceneStackCount(), 1);
}

TEST_F(AppLaunch, FirstRunOfAVersionShowsTheConsentScreenWhenTheModeAsks) {
    RecordingDelegate::showsConsent = true;
    // A stored 273 differs from 274, so the consent screen is asked for. If it can be shown, the
    // launch is held; if not, the launch goes on and stores the version itself. A stored 274 means
    // this version has run before and nothing is asked.
    struct {
        const char* settings;
        bool available;
        int asked;
        int stateAfterStart;
    } cases[] = {
        {R"({"firstruninsystem":273})", true, 1, kLaunchStateFirstRun},  // held until the screen continues
        {R"({"firstruninsystem":273})", false, 1, kLaunchStatePlatformReady},
        {R"({"firstruninsystem":274})", true, 0, kLaunchStatePlatformReady},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        writeSettings(c.settings);
        vqtest::RecordingLoginServices screens;
        screens.consentAvailable = c.available;
        vqtest::ScopedService<vqLoginServices> screensRegistered(screens);
        // Left over from the previous case it would blur whether this start set the parameter.
        RemoveGlobalParam("hasShowLoginTishi");
        {
            TestApp app;
            ASSERT_TRUE(app.applicationDidFinishLaunching());
            EXPECT_EQ(screens.consentAsked, c.asked);
            EXPECT_EQ(app.GetLaunchState(), c.stateAfterStart);
            if (c.stateAfterStart == kLaunchStateFirstRun) {
                EXPECT_EQ(readSettings()->getInt("firstruninsystem", -1), 273) << "stored only on consent";
                EXPECT_EQ(GetGlobalParam("hasShowLoginTishi"), GlobalParamInt(3));
                // What the consent screen does when the user agrees.
                app.SetFirstRunInSystem(false);
                app.ContinueLaunch();
                EXPECT_EQ(readSettings()->getInt("firstruninsystem", -1), kVersion);
                EXPECT_EQ(app.GetLaunchState(), kLaunchStatePlatformReady);
                // Continuing after consent must not bring the screen up a second time.
                EXPECT_EQ(screens.consentAsked, 1);
            } else {
                EXPECT_EQ(readSettings()->getInt("firstruninsystem", -1), kVersion);
            }
        }
    }
    RemoveGlobalParam("hasShowLoginTishi");
}

// The market document names the market; a missing, corrupt or oversized one names none.
TEST_F(AppLaunch, TheMarketComesFromAReadableMarketDocument) {
    // The corrupt row lacks its closing brace. The oversized row is valid JSON with a padding of 2
    // << 20 = 2097152 characters, so only its size can be the reason to refuse it.
    const struct {
        const char* name;
        std::string document;  // empty: no file
        const char* market;
    } cases[] = {{"none", "", ""},
                 {"named", R"({"market":"huawei","x":1})", "huawei"},
                 {"no member", R"({"x":1})", ""},
                 {"corrupt", R"({"market":"huawei")", ""},
                 {"oversized", R"({"market":"huawei","pad":")" + std::string(2 << 20, 'a') + R"("})", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous row's file would otherwise still name its market in a row that writes none.
        std::filesystem::remove(resources / "appmarket.json");
        if (!c.document.empty())
            harness.home().writeFile("res/appmarket.json", c.document);
        TestApp app;
        ASSERT_NO_FATAL_FAILURE(launch(app));
        EXPECT_EQ(vqApp::GetMarketName(), c.market);
    }
}

// The parent program has no personalised-ads switch: the stored choice is neither read nor written.
TEST_F(AppLaunch, OnlyTheStudentProgramKeepsThePersonalisedAdsChoice) {
    // The document stores false in both rows. The student program starts the advert with that
    // value and later saves true; the parent program starts it with true regardless and leaves the
    // stored false untouched.
    const struct {
        Edition edition;
        std::vector<bool> starts;
        bool stored;
    } cases[] = {{Edition::Student, {false}, true}, {Edition::Parent, {true}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.edition));
        // In force before the application is made and undone at the end of the pass, so the
        // edition does not leak into the next row or test.
        const vqEdition::ScopedForTest edition(c.edition);
        RecordingDelegate::usesAd = true;
        writeSettings(R"({"setting":{"LoginServer":"127.0.0.1:1"},"enableLaunchAD":1,)"
                      R"("adPersonalRecommend":false})");
        vqtest::RecordingAds ads;
        vqtest::RecordingUserList users;
        vqtest::ScopedService<vqAdServices> adsRegistered(ads);
        vqtest::ScopedService<vqUserDatabaseServices> usersRegistered(users);
        TestApp app;
        ASSERT_NO_FATAL_FAILURE(launch(app));
        EXPECT_EQ(ads.starts, c.starts);
        app.SetAdPersonalRecommend(true);
        EXPECT_EQ(readSettings()->getBool("adPersonalRecommend", false), c.stored);
    }
}

// The advert needs both the delegate's consent and "enableLaunchAD". While it is on screen the
// launch rests in the services state, and the advert's end has to push it on by setting the next
// state.
TEST_F(AppLaunch, SettingsStepOpensTheUserDatabaseAndWaitsForTheLaunchAdvert) {
    RecordingDelegate::usesAd = true;
    writeSettings(R"({"setting":{"LoginServer":"127.0.0.1:1"},"enableLaunchAD":1,)"
                  R"("adPersonalRecommend":false})");
    vqtest::RecordingAds ads;
    vqtest::RecordingUserList users;
    vqtest::ScopedService<vqAdServices> adsRegistered(ads);
    vqtest::ScopedService<vqUserDatabaseServices> usersRegistered(users);
    {
        TestApp app;
        ASSERT_NO_FATAL_FAILURE(launch(app));
        EXPECT_EQ(users.opened, std::vector<std::string>{app.GetShareDir() + "db/userlist.db"});
        EXPECT_EQ(ads.starts, std::vector<bool>{false});
        EXPECT_EQ(platform.firstShown, 1);
        EXPECT_EQ(app.GetLaunchState(), kLaunchStateServices);
        // The advert ends: the launch goes on to the login screen.
        app.SetLaunchState(kLaunchStateLaunchLogin);
        app.ContinueLaunch();
        EXPECT_EQ(states.back(), kLaunchStateComplete);
    }
    // Checked after the inner scope, since the database is closed when the application is
    // destroyed. More than one close is allowed.
    EXPECT_GE(users.closed, 1);
}

// The saved user and token are ready for use from the start, but they are not a login: IsLoggedIn
// stays false until a server has accepted them.
TEST_F(AppLaunch, SavedUserIsInstalledWithTheLocalDocuments) {
    writeSettings(R"({"setting":{"LoginServer":"127.0.0.1:1"},)"
                  R"("LoginUserInfo":{"uid":42,"user_role":1,"username":"ann","logintoken":"tok-1"}})");
    TestApp app;
    ASSERT_NO_FATAL_FAILURE(launch(app));
    ASSERT_NE(app.GetLoginUserInfo(), nullptr);
    EXPECT_EQ(app.GetLoginUserInfo()->m_nUserID, 42);
    EXPECT_EQ(app.GetSessionValue(), "tok-1");
    EXPECT_FALSE(app.IsLoggedIn());
}

TEST_F(AppLaunch, ClearTokenOfAnOlderVersionIsSealedAtStartAndStillLogsInAfterwards) {
    writeSettings(R"({"setting":{"LoginServer":"127.0.0.1:1"},)"
                  R"("LoginUserInfo":{"uid":42,"user_role":1,"username":"ann","logintoken":"tok-1"}})");
    // The first start finds the clear token and seals it; the second finds just the sealed form
    // and must still recover "tok-1" from it.
    for (int start = 0; start < 2; ++start) {
        TestApp app;
        ASSERT_NO_FATAL_FAILURE(launch(app));
        EXPECT_EQ(app.GetSessionValue(), "tok-1") << "start " << start;
        // The raw text is searched instead of a parsed document, so the token would be found under
        // any member. The user name stays readable, which shows that the rest of the record is not
        // sealed.
        std::ifstream in(settingsFile(), std::ios::binary);
        const std::string text(std::istreambuf_iterator<char>(in), {});
        EXPECT_EQ(text.find("tok-1"), std::string::npos) << text;
        EXPECT_NE(text.find(R"("username":"ann")"), std::string::npos) << text;
    }
}

}  // namespace

namespace {

// The document breaks off in the middle, so it cannot be parsed. Its exact bytes move to a ".bad"
// file before a new document takes its place, which keeps the user's old settings recoverable.
TEST_F(AppLaunch, UnreadableSettingsAreKeptAsideAndTheDefaultsApply) {
    const std::string broken = R"({"device_name":"serial-1","setting":{"LoginServer":)";
    writeSettings(broken);
    TestApp app;
    ASSERT_NO_FATAL_FAILURE(launch(app));
    std::ifstream aside(settingsFile().string() + ".bad", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), broken);
    EXPECT_EQ(readSettings()->getInt("version", -1), kVersion);  // a fresh document was written
    EXPECT_EQ(app.GetServerEntries().Get(vqServerEntries::kIMServer).port, 8082);
}

}  // namespace

namespace {

TEST_F(AppLaunch, ClientSwitchesFollowTheSettingsDocument) {
    // Absent members mean fee apps on, DNS cache on and file log off. For "banfeeapp" just the 0
    // switches off; 1 and -1 both count as on. A "net" object without "enabledns" leaves the cache
    // on.
    struct {
        const char* settings;
        bool feeApp;
        bool dnsCache;
        bool fileLog;
    } cases[] = {
        {"{}", true, true, false},
        {R"({"banfeeapp":0})", false, true, false},
        {R"({"banfeeapp":1})", true, true, false},
        {R"({"banfeeapp":-1,"net":{"timeout":5}})", true, true, false},
        {R"({"net":{"enabledns":0}})", true, false, false},
        {R"({"enablelog":1})", true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        writeSettings(c.settings);
        TestApp app;
        ASSERT_NO_FATAL_FAILURE(launch(app));
        EXPECT_EQ(app.IsFeeAppOn() != 0, c.feeApp);
        EXPECT_EQ(app.IsDnsCacheOn(), c.dnsCache);
        EXPECT_EQ(app.GetLogs().IsFileLogOn(), c.fileLog);
    }
}

TEST_F(AppLaunch, DeviceIdentityIsWrittenOnlyWhenItOrTheVersionChanges) {
    // A serial that differs from the stored name replaces it and marks the device as new. An empty
    // serial keeps the stored name, so the third row updates nothing but the version from 273 to
    // 274.
    struct {
        const char* storedName;
        int storedVersion;
        const char* serial;
        const char* name;
        int newDevice;  // -1: not written
    } cases[] = {
        {"old-id", kVersion, "serial-1", "serial-1", 1},
        {"old-id", kVersion, "", "old-id", -1},
        {"old-id", kVersion - 1, "", "old-id", -1},
        {"", kVersion, "serial-1", "serial-1", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.storedName << " " << c.storedVersion << " " << c.serial);
        // Built and saved from scratch for each row, so "new_device" and "device_type" of an
        // earlier row cannot satisfy the checks.
        vqJson stored;
        stored.setInt("firstruninsystem", kVersion);
        stored.setStdString("device_name", c.storedName);
        stored.setInt("version", c.storedVersion);
        ASSERT_TRUE(stored.saveToFile(settingsFile().c_str()));
        platform.serial = c.serial;
        TestApp app;
        ASSERT_NO_FATAL_FAILURE(launch(app));
        EXPECT_EQ(app.GetDeviceName(), c.name);
        std::unique_ptr<vqJson> settings = readSettings();
        EXPECT_STREQ(settings->getString("device_name", ""), c.name);
        EXPECT_EQ(settings->getInt("new_device", -1), c.newDevice);
        EXPECT_EQ(settings->getInt("device_type", -1), c.newDevice == 1 ? 2 : -1);
        EXPECT_EQ(settings->getInt("version", -1), kVersion);
    }
}

// Pages of the public site open over https only, whatever the settings name, or over plain http from this
// machine's loopback address (a platform on this computer).
TEST_F(AppLaunch, ThePublicSiteIsAnHttpsOrLoopbackAddressWithoutPath) {
    TestApp app;
    ASSERT_NO_FATAL_FAILURE(launch(app));
    vqApiServerServices& services = GetApiServerServices();
    // Searching backwards from position 0 can match only at the very beginning, so this is a test
    // for the prefix.
    EXPECT_EQ(services.GetPublicSiteAddress().rfind("https://www.", 0), 0u) << "the built-in default";
    struct Case {
        const char* setting;
        const char* expected;
    };
    const Case cases[] = {
        {"https://pub.school.test/", "https://pub.school.test"},
        {"HTTPS://pub.school.test:8443", "HTTPS://pub.school.test:8443"},
        {"http://pub.school.test", ""},
        {"https://pub.school.test/x", ""},
        {"https://user@pub.school.test", ""},
        {"https://", ""},
        {"file:///etc", ""},
        {"http://127.0.0.1:8080/", "http://127.0.0.1:8080"},
        {"http://localhost", "http://localhost"},
        {"http://127.0.0.1:8080/x", ""},
        {"http://127.0.0.1.pub.school.test", ""},
        {"http://localhost@pub.school.test", ""},
        {"http://127.0.0.1:", ""},
        {"http://127.0.0.1:80a", ""},
    };
    for (const Case& c : cases) {
        // The address is worked out from the settings at the time of the call, so one running
        // application can serve the whole table.
        app.GetShareSettings()->setChildString("setting", "PublicServer", c.setting);
        EXPECT_EQ(services.GetPublicSiteAddress(), c.expected) << c.setting;
    }
}

}  // namespace
