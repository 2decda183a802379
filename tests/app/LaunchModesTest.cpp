/*
 * Starts the application core in the test process with one launch command line after another and
 * checks how each launch mode answers, logs in, restarts and closes. A test writes its settings
 * first, calls start() with the command line, and calls runLaunch() when it needs the launch
 * itself to proceed. Results are read from the application, from the mode's delegate and from
 * recorders such as shell and platform, which stand in for the surrounding services. Those
 * recorders keep their contents across several starts within one test, so a loop either clears
 * them or expects running totals. A pass that is followed by another start calls stop() first.
 */
#include "app/public/AppLaunchDelegate.h"
#include "app/public/CUserLoginInfo.h"
#include "app/shell/AppDelegate.h"
#include "testing/StudentShellApp.h"
#include "app/launch/vqLaunchWaitingScene.h"
#include "app/launch/vqTeachToolLaunchDelegate.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "engine/core/CCEGLView.h"
#include "engine/core/CCScene.h"
#include "features/classboard/vqClassBoardRegistration.h"
#include "features/classboard/vqClassShowObject.h"
#include "os/AutoStart.h"
#include "os/Process.h"
#include "runtime/vqGlobalParams.h"
#include "testing/LaunchModeFixture.h"
#include "testing/RecordingDialogs.h"
#include "testing/ScopedSourceResources.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The launch modes of the application core and the class-display board's, which the program registers.
class LaunchModes : public vqtest::LaunchModeFixture {
protected:
    // Held as a member so that it exists from before the test body until after it. It is
    // constructed after the base fixture and destroyed before it.
    vqClassBoardRegistration classBoard;
};

// One row of expected answers for one launch type. Rows are filled by position, so a new field
// needs a value at the same place in each row; two neighbouring flags in the wrong order would
// still compile and merely test the wrong thing.
struct ModeAnswers {
    const char* launchText;
    bool waitsForLaunchLogin;
    bool isSpecialLaunchMode;
    bool allowsSelfQuit;
    bool allowsOpeningSystemSettings;
    bool canStartApps;
    bool isIMEnabled;
    bool showsRateEntry;
    bool allowsManualInstall;
    bool isClassBoardMode;
    bool usesClosePrompt;
    int windowIconId;
    int smallIconId;
    const char* windowClassName;
    const char* windowTitle;
    const char* confirmText;
    const char* versionKey;
};

TEST_F(LaunchModes, EveryModeAnswersItsOwnWay) {
    // launchtype=1 is the plain client: it alone does not wait for a login, is not special and may
    // start apps. Type 2 alone refuses self quit, system settings and manual install, and has its
    // own version key. Types 4 to 6 bring their own window class and title and close without a
    // prompt; 5 and 6 share their texts and differ in icon and class name.
    const ModeAnswers cases[] = {
        {"launchtype=1", false, false, true, true, true, true, true, true, false, true, 999, 999,
         vqtest::StudentShellApp::kIdentifier, "Quillan", "Quit Quillan?", "vqApp_Version_win"},
        {"launchtype=2", true, true, false, false, false, false, false, false, true, true, 999, 999,
         vqtest::StudentShellApp::kIdentifier, "Quillan", "Quit Quillan?", "vqDivavu_Version_win"},
        {"launchtype=3", true, true, true, true, false, false, false, true, false, true, 999, 999,
         vqtest::StudentShellApp::kIdentifier, "Quillan", "Quit Quillan?", "vqApp_Version_win"},
        {"launchtype=4", true, true, true, true, false, false, false, true, false, false, 1001, -1,
         "dur.iz.uzirezadir", "Class Tools", "Quit the tools?", "vqApp_Version_win"},
        {"launchtype=5", true, true, true, true, false, false, false, true, false, false, 1000, -1,
         "rur.ev.odivarur", "Class IDE", "Quit the IDE?", "vqApp_Version_win"},
        {"launchtype=6", true, true, true, true, false, false, false, true, false, false, 1014, -1,
         "zoz.ir.arizozaz", "Class IDE", "Quit the IDE?", "vqApp_Version_win"},
    };
    for (const ModeAnswers& c : cases) {
        SCOPED_TRACE(c.launchText);
        // A fatal assertion inside a helper returns from the helper only. The macro ends the test
        // body as well, so app and mode() are not used after a start that failed.
        ASSERT_NO_FATAL_FAILURE(start(c.launchText));
        AppLaunchDelegate& m = mode();
        EXPECT_FALSE(m.UsesLaunchAd());
        EXPECT_FALSE(m.ShowsFirstRunConsent());
        EXPECT_TRUE(m.AllowsPayment());
        EXPECT_EQ(app->GetLaunchQuestions().WaitsForLaunchLogin(), c.waitsForLaunchLogin);
        EXPECT_EQ(app->GetLaunchQuestions().IsSpecialLaunchMode(), c.isSpecialLaunchMode);
        EXPECT_EQ(app->GetLaunchQuestions().AllowsSelfQuit(), c.allowsSelfQuit);
        EXPECT_EQ(app->GetLaunchQuestions().AllowsOpeningSystemSettings(), c.allowsOpeningSystemSettings);
        EXPECT_EQ(app->GetLaunchQuestions().CanStartApps(), c.canStartApps);
        EXPECT_EQ(app->GetLaunchQuestions().IsIMEnabled(), c.isIMEnabled);
        EXPECT_EQ(app->GetLaunchQuestions().ShowsRateEntry(), c.showsRateEntry);
        // This answer has no column of its own because it is the opposite of isSpecialLaunchMode:
        // true for launchtype=1, false for 2 to 6.
        EXPECT_EQ(app->GetLaunchQuestions().AllowsOnlineTimeTip(), !c.isSpecialLaunchMode);
        EXPECT_EQ(app->GetLaunchQuestions().AllowsManualInstall(), c.allowsManualInstall);
        EXPECT_EQ(app->GetLaunchQuestions().IsClassBoardMode(), c.isClassBoardMode);
        EXPECT_EQ(m.UsesClosePrompt(), c.usesClosePrompt);
        EXPECT_EQ(app->GetWindowIconId(), c.windowIconId);
        EXPECT_EQ(app->GetSmallIconId(), c.smallIconId);
        EXPECT_STREQ(app->GetWindowClassName(), c.windowClassName);
        EXPECT_STREQ(app->GetWindowTitle(), c.windowTitle);
        EXPECT_STREQ(app->GetLaunchQuestions().GetShellConfirmText(), c.confirmText);
        std::string key;
        app->GetLaunchQuestions().GetVersionKey(&key, 0);
        EXPECT_EQ(key, c.versionKey);
        EXPECT_STREQ(app->GetAppNameById(11), "vqstudent");
        // Only the board takes the buttons of its own dialogs.
        EXPECT_TRUE(m.IsNotVendor29());
        // The answer depends on the device info read so far: it is true until the board has parsed
        // vendorid 29 and false afterwards. The check above must therefore come before the parse.
        // With any other mode object, or none, the cast gives null and the block is skipped.
        if (auto* board = dynamic_cast<vqClassShowObject*>(m.GetModeObject())) {
            ASSERT_TRUE(board->ParseDeviceInfo(R"({"vendorid":29,"deviceid":5})"));
            EXPECT_FALSE(m.IsNotVendor29());
        }
        // 12220 and 12229 are handled in the board mode alone, while 12230, one past the second,
        // is refused by every mode in the table.
        EXPECT_EQ(app->HandleLaunchCommand(12220, ""), c.isClassBoardMode);
        EXPECT_EQ(app->HandleLaunchCommand(12229, ""), c.isClassBoardMode);
        EXPECT_FALSE(app->HandleLaunchCommand(12230, ""));
        stop();
    }
}

TEST_F(LaunchModes, DeviceModesLogInWithTheirDeviceAccountFromTheWaitingScene) {
    // The password comes from the settings in each row, while the account name has a default per
    // mode. The board replaces it with classshowuser and the exam station with examuser:
    // launchtype=3 logs in as 30000000002 when examuser says so, and as its default account
    // otherwise.
    struct Case {
        const char* launchText;
        const char* settings;
        const char* loginName;
    } cases[] = {
        {"launchtype=2", R"("devicelogin":{"password":"device-secret"})", "22298989898"},
        {"launchtype=3", R"("devicelogin":{"password":"device-secret"})", "22298989899"},
        {"launchtype=2", R"("devicelogin":{"password":"device-secret","classshowuser":"30000000001"})",
         "30000000001"},
        {"launchtype=3", R"("devicelogin":{"password":"device-secret","examuser":"30000000002"})",
         "30000000002"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.launchText) + " " + c.settings);
        // The recorder outlives the application of one pass. Without this, the second pass would
        // find two logins and entry 0 would belong to the first.
        shell.logins.clear();
        writeSettingsWith(c.settings);
        ASSERT_NO_FATAL_FAILURE(start(c.launchText));
        // Before the launch runs, the waiting scene is already the single scene on the director's
        // stack, so the login has something to be shown on.
        EXPECT_EQ(harness.director().getSceneStackCount(), 1);
        EXPECT_EQ(mode().GetLaunchScene(), harness.director().getSceneStackTopScene());
        ASSERT_NO_FATAL_FAILURE(runLaunch());
        EXPECT_EQ(app->GetLaunchState(), kLaunchStateLoggingIn);
        // Fatal on purpose: the lines below index entry 0, which must exist.
        ASSERT_EQ(shell.logins.size(), 1u);
        EXPECT_EQ(shell.logins[0].mode, 1);
        EXPECT_EQ(shell.logins[0].loginName, c.loginName);
        EXPECT_EQ(shell.logins[0].password, "device-secret");
        stop();
    }
}

TEST_F(LaunchModes, WithoutADevicePasswordOrAWaitingSceneTheLaunchGoesOn) {
    // An account name without a password is not enough for a device login: no login is requested
    // and the launch completes.
    writeSettingsWith(R"("devicelogin":{"examuser":"30000000002"})");
    ASSERT_NO_FATAL_FAILURE(start("launchtype=3"));
    ASSERT_NO_FATAL_FAILURE(runLaunch());
    EXPECT_TRUE(shell.logins.empty());
    EXPECT_TRUE(app->IsLaunchComplete());
    stop();

    // No shell registered: the modes have no waiting scene, and nothing waits for one.
    vqtest::ScopedService<vqShellServices> noShell(nullptr);
    // The password is present this time, so the launch goes on because the waiting scene is
    // missing and not for want of a password.
    writeSettingsWith(R"("devicelogin":{"password":"device-secret"})");
    ASSERT_NO_FATAL_FAILURE(start("launchtype=2"));
    EXPECT_EQ(mode().GetLaunchScene(), nullptr);
    ASSERT_NO_FATAL_FAILURE(runLaunch());
    EXPECT_TRUE(app->IsLaunchComplete());
}

TEST_F(LaunchModes, ExamStationRunsItsParamAfterTheLaunchOrShowsTheLoginScreen) {
    // The angle is kept as given and also decides the shape: 270 makes the window landscape, 180
    // does not. With a param, the URI runs and the waiting scene remains; without one, no URI runs
    // and another scene takes its place.
    const struct {
        const char* launchText;
        bool landscape;
        int angle;
        std::vector<std::string> uris;
        bool staysOnWaitingScene;
    } cases[] = {
        {"launchtype=3&landscape=270&param=vqstudent://exam?id=7",
         true,
         270,
         {"vqstudent://exam?id=7"},
         true},
        {"launchtype=3&landscape=180", false, 180, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.launchText);
        shell.uris.clear();
        ASSERT_NO_FATAL_FAILURE(start(c.launchText));
        EXPECT_EQ(app->GetWindowShape().IsLandscape(), c.landscape);
        EXPECT_EQ(app->GetWindowShape().GetRotateAngle(), c.angle);
        // Remembered before the launch so that the running scene can be compared with it
        // afterwards by identity.
        cocos2d::CCScene* waiting = mode().GetLaunchScene();
        ASSERT_NO_FATAL_FAILURE(runLaunch());
        app->RestartLaunch();  // what the waiting scene does once the user data is loaded
        EXPECT_TRUE(app->IsLaunchComplete());
        EXPECT_EQ(shell.uris, c.uris);
        // The director swaps a replaced scene in on its next frame, so a frame has to pass before
        // the running scene is asked for.
        harness.step();
        EXPECT_EQ(harness.director().getRunningScene() == waiting, c.staysOnWaitingScene);
        // The station never shows the login screen again.
        app->GetLaunchQuestions().ShowWindowAndLogin();
        EXPECT_TRUE(shell.loginsAgain.empty());
        stop();
    }
}

TEST_F(LaunchModes, TeacherModesLogInAsTheLastUserWithItsToken) {
    // The saved user supplies the whole login: username, and not uname, becomes the login name,
    // and the token takes the place of a password, which stays empty.
    writeSettingsWith(R"("LoginUserInfo":{"uid":42,"user_role":1,"username":"teacher","uname":"Ms Ann",)"
                      R"("logintoken":"tok-1"})");
    ASSERT_NO_FATAL_FAILURE(start("launchtype=5&landscape=90"));
    EXPECT_TRUE(app->GetWindowShape().IsLandscape());
    ASSERT_NO_FATAL_FAILURE(runLaunch());
    EXPECT_EQ(app->GetLaunchState(), kLaunchStateLoggingIn);
    ASSERT_EQ(shell.logins.size(), 1u);
    EXPECT_EQ(shell.logins[0].loginName, "teacher");
    EXPECT_EQ(shell.logins[0].token, "tok-1");
    EXPECT_TRUE(shell.logins[0].password.empty());
    // The title names the mode alone, whoever is logged in.
    app->GetWindowTitle();
    EXPECT_STREQ(mode().GetDisplayTitle(), "Class IDE");

    // Stands for the accepted login. The second run of the launch does not log in again but opens
    // the teaching tool, once.
    app->RestartLaunch();
    EXPECT_EQ(shell.teachTools, 1);
    EXPECT_EQ(platform.published, 1);

    // The main scene asks the waiting scene to go on instead.
    EXPECT_TRUE(app->ShowMainScene());
    EXPECT_EQ(shell.loginsDone, 1);
    EXPECT_EQ(shell.homePages, 0);
    // A single entry, the 5 of launchtype=5: neither RestartLaunch() nor ShowMainScene() asked the
    // shell for a second waiting scene.
    EXPECT_EQ(shell.created, (std::vector<int>{5}));
}

// Counterpart of the test above: no settings are written, so there is no saved user to log in as,
// and the tool opens in the first run without RestartLaunch().
TEST_F(LaunchModes, TeacherModesWithoutAUserGoOnAtOnce) {
    ASSERT_NO_FATAL_FAILURE(start("launchtype=4&landscape=90"));
    ASSERT_NO_FATAL_FAILURE(runLaunch());
    EXPECT_TRUE(shell.logins.empty());
    EXPECT_TRUE(app->IsLaunchComplete());
    EXPECT_EQ(shell.teachTools, 1);
}

// A teacher mode started for one tool this client does not have: the waiting scene says so, and its OK
// ends the program instead of leaving it waiting for ever.
TEST_F(LaunchModes, ATeacherModeWhoseToolCannotOpenSaysSoAndQuitsOnOk) {
    // Puts a real vqLaunchWaitingScene inside the scene that the recorder returns, so the recorder
    // still notes the request while the real step logic runs. The raw pointer does not own the
    // scene; the holder keeps it as a child, so read it before stop().
    struct WaitingShell : vqtest::RecordingShell {
        cocos2d::CCScene* CreateWaitingScene(int launchType) override {
            cocos2d::CCScene* holder = RecordingShell::CreateWaitingScene(launchType);
            // Its layout is the shipped one.
            vqtest::ScopedSourceResources layouts;
            scene = vqLaunchWaitingScene::create();
            holder->addChild(scene);
            return holder;
        }
        vqLaunchWaitingScene* scene = nullptr;
    };
    for (const bool opens : {true, false}) {
        WaitingShell waiting;
        waiting.teachToolOpens = opens;
        // Declared after the shell it registers and therefore destroyed before it, so the
        // registration does not outlast the object. The same order holds for the dialogs below. In
        // this test the calls land in waiting and not in the fixture's shell.
        vqtest::ScopedService<vqShellServices> waitingRegistered{waiting};
        vqtest::RecordingDialogs dialogs;
        vqtest::ScopedService<vqDialogServices> dialogsRegistered{dialogs};
        writeSettingsWith(
            R"("LoginUserInfo":{"uid":42,"user_role":1,"username":"teacher","logintoken":"tok-1"})");
        ASSERT_NO_FATAL_FAILURE(start("launchtype=4&landscape=90&param=vqstudent://tool?tool_id=2"));
        // The parser expects the scrambled form, so the plain JSON is scrambled in place first.
        // The table has to be set before the launch goes on to the tool, because the message box
        // takes its text from it.
        std::string tables = R"({"MsgStrings":{"msg_classtool_missing":"No such tool here"}})";
        vqScrambleTextTable(&tables);
        vqSetTextTables(vqParseTextTables(tables));
        ASSERT_NO_FATAL_FAILURE(runLaunch());
        ASSERT_NE(waiting.scene, nullptr);
        // The login is done: the launch goes on to the tool.
        app->RestartLaunch();
        // The request for the tool is counted in both passes, even when the tool cannot open. What
        // differs is the message box and the step of the waiting scene.
        EXPECT_EQ(waiting.teachTools, 1);
        SCOPED_TRACE(opens ? "the tool opens" : "no such tool");
        if (opens) {
            EXPECT_TRUE(dialogs.boxes.empty());
        } else {
            ASSERT_EQ(dialogs.boxTexts(), std::vector<std::string>{"No such tool here"});
            EXPECT_EQ(waiting.scene->GetStep(), vqLaunchWaitingScene::kToolMissing);
            dialogs.press(vqtest::DialogAnswer::Ok);
            EXPECT_TRUE(harness.director().hasEnded());
        }
        stop();
    }
}

TEST_F(LaunchModes, NormalTitleNamesTheLoggedInUser) {
    ASSERT_NO_FATAL_FAILURE(start("launchtype=1"));
    app->GetWindowTitle();
    EXPECT_STREQ(mode().GetDisplayTitle(), "Quillan");
    auto* user = new CUserLoginInfo();
    user->m_nUserID = 42;
    user->m_strUserName = "Ann";
    app->SetLoginUserInfo(user);
    // The title follows the user as soon as it is set: "Quillan" with nobody logged in,
    // "Quillan:Ann" once the user named Ann is there.
    EXPECT_STREQ(mode().GetDisplayTitle(), "Quillan:Ann");
}

TEST_F(LaunchModes, NormalModeEndsTheSessionForTheLoginAgain) {
    ASSERT_NO_FATAL_FAILURE(start("launchtype=1"));
    ASSERT_NO_FATAL_FAILURE(runLaunch());
    auto* user = new CUserLoginInfo();
    user->m_nUserID = 42;
    app->SetLoginUserInfo(user);
    // Lets pending scene changes take effect, so that the scene remembered next is the settled one
    // and the later difference comes from ShowWindowAndLogin() alone.
    harness.step();
    cocos2d::CCScene* before = harness.director().getRunningScene();
    app->GetLaunchQuestions().ShowWindowAndLogin();
    harness.step();
    EXPECT_FALSE(app->IsLoggedIn());
    EXPECT_NE(harness.director().getRunningScene(), before);
    EXPECT_EQ(harness.director().getRunningScene(), loginScenes.last);
}

TEST_F(LaunchModes, TeacherModesHandOverToTheTeachingTool) {
    // Any non-null pointer would do here; the test object is simply at hand. Both entries must be
    // gone after the launch, so a value left from earlier does not reach the tool.
    SetGlobalParam("special_area_id", this);
    SetGlobalParam("special_item_id", this);
    ASSERT_NO_FATAL_FAILURE(start("launchtype=4&landscape=90&param=vqstudent://tool?tool_id=3"));
    ASSERT_NO_FATAL_FAILURE(runLaunch());
    // The value is the one present at the moment the tool was opened. A teacher mode hands its
    // param to the tool this way and does not run it as a URI, which is why shell.uris stays
    // empty, unlike at the exam station.
    EXPECT_EQ(shell.itemUriAtTeachTool, "vqstudent://tool?tool_id=3");
    EXPECT_EQ(GetGlobalParam("special_area_id"), nullptr);
    EXPECT_EQ(GetGlobalParam("special_item_id"), nullptr);
    EXPECT_TRUE(shell.uris.empty());
    stop();
    harness.step();  // the pool lets the delegate go
    // The table held a pointer into the gone delegate's param.
    EXPECT_EQ(GetGlobalParam("special_item_uri"), nullptr);

    // The type 4 launch above left this flag off; only the launchtype=6 start that follows turns
    // it on.
    EXPECT_FALSE(vqBeiKeIDEAppLaunchDelegate::IsLessonPreparation());
    ASSERT_NO_FATAL_FAILURE(start("launchtype=6&landscape=90"));
    ASSERT_NO_FATAL_FAILURE(runLaunch());
    EXPECT_TRUE(vqBeiKeIDEAppLaunchDelegate::IsLessonPreparation());
    // A running total: one tool from the type 4 launch and one from type 6. The URI list was empty
    // before, so its single entry belongs to type 6.
    EXPECT_EQ(shell.teachTools, 2);
    EXPECT_EQ(shell.uris,
              (std::vector<std::string>{"vqshell://vqapp?appid=1324&_reactParam=/Home/{\"nobutton\":1}"}));
}

TEST_F(LaunchModes, RestartKeepsTheModeAndWaitsForThisProcess) {
    // extra holds what follows the process argument. Types 4 to 6 name their own mode and add
    // landscape=90 even though they were started without it; types 1 and 3 add nothing. So
    // launchtype=4 restarts with "/processID:<pid>" and then "launchtype=4&landscape=90".
    struct Case {
        const char* launchText;
        std::vector<std::string> extra;
    } cases[] = {
        {"launchtype=1", {}},
        {"launchtype=3", {}},
        {"launchtype=4", {"launchtype=4&landscape=90"}},
        {"launchtype=5", {"launchtype=5&landscape=90"}},
        {"launchtype=6", {"launchtype=6&landscape=90"}},
    };
    const std::string waitFor = "/processID:" + std::to_string(getpid());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.launchText);
        platform.restarts.clear();
        ASSERT_NO_FATAL_FAILURE(start(c.launchText));
        mode().Restart();
        std::vector<std::string> expected{waitFor};
        expected.insert(expected.end(), c.extra.begin(), c.extra.end());
        // Compares the whole list, so a second restart or a changed order of arguments fails too.
        EXPECT_EQ(platform.restarts, (std::vector<std::vector<std::string>>{expected}));
        stop();
    }
}

TEST_F(LaunchModes, OnlyTheIDEModesStartAtLogin) {
    // A null entry marks a mode that has no auto-start: enabling and disabling both report false
    // and the state stays off.
    struct Case {
        const char* launchText;
        const char* entry;
    } cases[] = {
        {"launchtype=5", "vqclasstools"},
        {"launchtype=6", "vqbeiketools"},
        {"launchtype=4", nullptr},
        {"launchtype=1", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.launchText);
        ASSERT_NO_FATAL_FAILURE(start(c.launchText));
        // Each pass starts and ends with auto-start off. The disable step at the end is part of
        // the test and also keeps an entry from reaching the next pass.
        EXPECT_FALSE(app->GetLaunchQuestions().IsAutoStartEnabled());
        EXPECT_EQ(app->GetLaunchQuestions().EnableAutoStart(), c.entry != nullptr);
        EXPECT_EQ(app->GetLaunchQuestions().IsAutoStartEnabled(), c.entry != nullptr);
        if (c.entry) {
            // Inside this block the name mode means this string and hides the fixture's mode().
            // The system entry must carry the mode as its argument, so that a start at login comes
            // up in the same mode.
            std::string mode = std::string(c.launchText) + "&landscape=90";
            EXPECT_TRUE(os::AutoStart().isEnabled(c.entry, os::Process::executablePath(), {mode}));
        }
        EXPECT_EQ(app->GetLaunchQuestions().DisableAutoStart(), c.entry != nullptr);
        EXPECT_FALSE(app->GetLaunchQuestions().IsAutoStartEnabled());
        stop();
    }
}

TEST_F(LaunchModes, TeacherModesCloseWithoutAsking) {
    ASSERT_NO_FATAL_FAILURE(start("launchtype=6&landscape=90"));
    EXPECT_TRUE(harness.view().handleCloseRequest());
    EXPECT_EQ(platform.closeQuestions, 0);
    stop();
    // The window outlives the application object: a close request then only asks the platform.
    EXPECT_FALSE(harness.view().handleCloseRequest());
    // The counter runs through the whole test: 0 while the teacher mode closes by itself, 1 after
    // the request without an application. It stays 1 for the exam station, whose request shows up
    // in trayHides instead.
    EXPECT_EQ(platform.closeQuestions, 1);
    // The exam station follows the close settings (hide to the tray without its dialog's layout).
    ASSERT_NO_FATAL_FAILURE(start("launchtype=3"));
    EXPECT_FALSE(harness.view().handleCloseRequest());
    EXPECT_EQ(platform.closeQuestions, 1);
    EXPECT_EQ(platform.trayHides, 1);
}

TEST_F(LaunchModes, SkinsStayInTheTeacherModes) {
    // Skins are on offer here, so the missing restart and the missing "Skin" setting below come
    // from the mode and not from an empty choice.
    harness.home().writeFile("res/ui/shell/shell.json", R"({"SkinCount":2})");
    ASSERT_NO_FATAL_FAILURE(start("launchtype=5"));
    mode().SelectSkin(1);
    mode().ToggleScaleSkin();
    EXPECT_TRUE(platform.restarts.empty());
    EXPECT_EQ(app->GetShareSettings()->getObject("Skin", false), nullptr);
}

// The shell's own services around the application core.
using ShellAppDelegate = LaunchModes;

TEST_F(ShellAppDelegate, OwnURIsBeginWithTheClientsScheme) {
    ASSERT_NO_FATAL_FAILURE(start("launchtype=1"));
    // The scheme is compared as a prefix and with case: "vqstudent" alone is enough, without
    // "://", while capitals or the word further along in the text do not count. Empty and null
    // text give false.
    const struct {
        const char* text;
        bool own;
    } cases[] = {
        {"vqstudent://vqapp?appid=1005", true},
        {"vqstudent", true},
        {"VQSTUDENT://vqapp", false},
        {"vqshell://vqapp?appid=1005", false},
        {"http://vqstudent", false},
        {"", false},
        {nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "null");
        EXPECT_EQ(app->IsOwnAppURI(c.text), c.own);
    }
}

// Other apps are named by the user's app list (the shell's tests cover it); without one they have no name.
TEST_F(ShellAppDelegate, AppNamesComeFromTheModeForTheLobbyAndFromTheUsersAppsOtherwise) {
    ASSERT_NO_FATAL_FAILURE(start("launchtype=4"));
    EXPECT_STREQ(app->GetAppNameById(11), "vqstudent");
    EXPECT_EQ(app->GetAppNameById(1005), nullptr);
    EXPECT_EQ(app->GetAppNameById(5), nullptr);
    EXPECT_TRUE(app->IsAppPaid(1165));
    EXPECT_FALSE(app->IsAppPaid(1005));
    EXPECT_FALSE(app->IsAppPaid(5));
}

TEST_F(ShellAppDelegate, StartPreparesTheShellAndSessionEndsCloseItsConnections) {
    ASSERT_NO_FATAL_FAILURE(start("launchtype=1"));
    EXPECT_EQ(app->GetAppId(), 201);
    EXPECT_EQ(app->GetClientVersion(), 274);
    ASSERT_NO_FATAL_FAILURE(runLaunch());
    EXPECT_EQ(shell.prepared, 1);
    // The launch itself may already have moved these counters, so the checks below measure from
    // here. StopAllHttpClients() adds one close; ResetSession() adds another, which makes two, and
    // one reset.
    int closed = shell.closed;
    int resets = shell.resets;
    EXPECT_TRUE(app->StopAllHttpClients(true));
    EXPECT_EQ(shell.closed, closed + 1);
    EXPECT_TRUE(app->ResetSession());
    EXPECT_EQ(shell.closed, closed + 2);
    EXPECT_EQ(shell.resets, resets + 1);
    // Without a waiting scene to show again, the main scene gets the home page.
    EXPECT_TRUE(app->ShowMainScene());
    EXPECT_EQ(shell.homePages, 1);
}

// Builds a finished reply without any network. The HTTP status is 200 whatever the body holds, so
// whether a login is accepted rests on the JSON: result 0 is accepted, result 3 refused.
std::unique_ptr<vqHttpResponse> makeLoginReply(const std::string& body) {
    auto response = std::make_unique<vqHttpResponse>();
    std::string headers =
        "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nSet-Cookie: sc1=tok-9; path=/\r\n\r\n";
    response->setResult(0, 200, "");
    response->setBody(headers.c_str(), static_cast<int>(headers.size()), body.c_str(),
                      static_cast<int>(body.size()));
    return response;
}

TEST_F(LaunchModes, TeacherModesLetAStartCommandRunOnceTheLoginIsAccepted) {
    const std::string good = R"({"result":0,"uid":42,"user_role":1,"uname":"Ann","login_name":"ann"})";
    for (const char* launchText : {"launchtype=1", "launchtype=3", "launchtype=5"}) {
        SCOPED_TRACE(launchText);
        ASSERT_NO_FATAL_FAILURE(start(launchText));
        ASSERT_NO_FATAL_FAILURE(runLaunch());
        auto reply = makeLoginReply(good);
        ASSERT_TRUE(app->OnLoginReply(200, reply.get(), true, "ann", ""));
        // The same accepted reply goes to all three modes, so the difference comes from the mode:
        // the flag is set for launchtype=5 and stays off for 1 and 3.
        EXPECT_EQ(app->GetSessionState().startCommandLogin, std::string(launchText) == "launchtype=5");
        stop();
    }
}

TEST_F(ShellAppDelegate, OnlyAnAcceptedSilentLoginOpensTheSessionConnections) {
    const std::string good = R"({"result":0,"uid":42,"user_role":2,"uname":"Ann","login_name":"ann"})";
    const std::string refused = R"({"result":3,"msg":"no"})";
    // opened is a running total, since the application is started once for all rows, and so their
    // order matters. The login that is not silent leaves it at 0, the silent one raises it to 1,
    // and the refused one must leave it at 1.
    const struct {
        const std::string* body;
        bool silent;
        bool accepted;
        int opened;
    } cases[] = {
        {&good, false, true, 0},
        {&good, true, true, 1},
        {&refused, true, false, 1},
    };
    ASSERT_NO_FATAL_FAILURE(start("launchtype=1"));
    ASSERT_NO_FATAL_FAILURE(runLaunch());
    for (const auto& c : cases) {
        SCOPED_TRACE(*c.body + (c.silent ? " silent" : ""));
        auto reply = makeLoginReply(*c.body);
        EXPECT_EQ(app->OnLoginReply(200, reply.get(), c.silent, "ann", ""), c.accepted);
        EXPECT_EQ(shell.opened, c.opened);
    }
}

}  // namespace
