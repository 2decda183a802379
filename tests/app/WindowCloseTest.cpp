/*
 * Drives the main window's close request through a started application and checks whether the
 * program quits, hides or asks first. Tests enter through handleCloseRequest() or
 * ShowCloseSettings(), tap the dialog's widgets, and read the outcome from the quit counter of
 * TestApp, the calls kept by RecordingPlatform and the settings read back by the fixture. The
 * dialog is found through vqCloseDialog::Current(), and the tests run a harness.step() after the
 * closing tap before they expect that to be null. The last two tests cover tray balloons, first
 * through the application and its clock, then through vqMessagePopup::Compose alone.
 */
#include "app/AppDelegateBase.h"
#include "app/window/vqCloseDialog.h"
#include "app/window/vqMessagePopup.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCEGLView.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Label.h"
#include "engine/core/ui/Widget.h"
#include "runtime/CPlatformInterface.h"
#include "testing/AppTestFixture.h"
#include "testing/RecordingPlatform.h"
#include "testing/ScopedService.h"
#include "testing/TestAppBase.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// Stands in for the parts that would end the process or depend on real time, so a test can count
// quits and move the clock by hand.
class TestApp : public vqtest::TestAppBase {
public:
    void QuitApp() override { ++quits; }
    // Only id 1005 has a name; any other id gives null.
    const char* GetAppNameById(int appId) override { return appId == 1005 ? "Notices" : nullptr; }
    time_t Now() override { return now; }
    int quits = 0;
    time_t now = 1700000000;
};

// The expected strings in the tests are built from these texts: "New notice in %s" with the app
// name Notices has to give "New notice in Notices". A change here must be followed there.
constexpr const char* kTables =
    R"({"RscStrings":{"btntxt_ok":"OK","btntxt_cancel":"Cancel","btntxt_apply":"Apply","btntxt_close":"Close"},)"
    R"("MsgStrings":{"closewnd_caption":"Close Quillan","closewnd_settings_caption":"Closing",)"
    R"("msg_shell_shellpopWnd_noticemsg":"New notice in %s","msg_shell_shellpopWnd_IMmsgInGroup":"a message in %s",)"
    R"("msg_shell_shellTips_content":"Quillan: %s","msg_shell_shellTips_contentNoLogin":"Quillan: signed out"}})";

// The started application object with the shipped dialog layout and the platform recorded.
class WindowClose : public vqtest::AppTestFixture {
protected:
    // The resource root is shared by the whole process, so the old one is kept and put back by the
    // destructor. Without VQ_SOURCE_DIR the layouts are looked up in ./res/, relative to the
    // working directory.
    WindowClose() {
        installTextTables(kTables);
        cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
        resourceRoot = files->getResourceRootPath();
        const char* source = std::getenv("VQ_SOURCE_DIR");
        files->setResourceRootPath(std::string(source ? source : ".") + "/res/");
    }
    ~WindowClose() override { cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(resourceRoot); }
    void SetUp() override {
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        app.OnPlatformReady();
        // The director takes up a pushed scene with a later frame, so one step runs before the
        // test body starts tapping.
        cocos2d::CCDirector::sharedDirector()->pushScene(cocos2d::CCScene::create());
        harness.step();
    }

    void setCloseSettings(int prompt, int quit) {
        app.GetShareSettings()->setChildInt("CloseWnd", "bPrompt", prompt);
        app.GetShareSettings()->setChildInt("CloseWnd", "bClose", quit);
    }
    // Reads the saved settings, not the application's own object. A value of -1 means the key is
    // absent, so {-1, -1} says that no choice was ever saved.
    std::pair<int, int> savedCloseSettings() {
        std::unique_ptr<vqJson> saved = readSettings();
        return {saved->getChildInt("CloseWnd", "bPrompt", -1), saved->getChildInt("CloseWnd", "bClose", -1)};
    }
    // Taps the dialog's widget where it is on screen.
    void tapWidget(const char* name) {
        vqCloseDialog* dialog = vqCloseDialog::Current();
        // A failed ASSERT leaves this helper only; the calling test goes on with its next line.
        ASSERT_NE(dialog, nullptr);
        cocos2d::ui::Widget* widget = dialog->getWidgetByName(name);
        ASSERT_NE(widget, nullptr) << name;
        const cocos2d::CCSize size = widget->getSize();
        const cocos2d::CCPoint anchor = widget->getAnchorPoint();
        // The offset runs from the anchor to the middle of the widget: for a width of 100, an
        // anchor of 0.5 gives 0 and an anchor of 0 gives 50.
        harness.tap(widget->convertToWorldSpace(
            cocos2d::CCPoint(size.width * (0.5f - anchor.x), size.height * (0.5f - anchor.y))));
    }
    // Looks at a running count, so a test that closes the window twice has to reset trayHides in
    // between.
    bool minimised() const { return platform.trayHides > 0; }

    // The order of these members matters: the platform is registered before the application is
    // constructed, and because destruction runs in reverse, it outlives the application.
    vqtest::RecordingPlatform platform;
    vqtest::ScopedService<CPlatformInterface> platformRegistered{platform};
    TestApp app;
    std::string resourceRoot;
};

// With bPrompt at 0 the value of bClose decides alone: 1 quits and lets the close go through
// (true), 0 hides the window and refuses the close (false).
TEST_F(WindowClose, TheSavedChoiceDecidesWithoutTheDialog) {
    struct Case {
        int prompt;
        int quit;
        bool quits;
        bool hides;
    } const cases[] = {{0, 1, true, false}, {0, 0, false, true}};
    for (const Case& c : cases) {
        setCloseSettings(c.prompt, c.quit);
        // Both cases run in one application, so the counters of the case before are cleared first.
        app.quits = 0;
        platform.trayHides = 0;
        EXPECT_EQ(harness.view().handleCloseRequest(), c.quits);
        EXPECT_EQ(app.quits, c.quits ? 1 : 0);
        EXPECT_EQ(minimised(), c.hides);
        EXPECT_EQ(vqCloseDialog::Current(), nullptr);
    }
}

// No settings are written beforehand, so the first close has to ask. The second half repeats the
// close in the same application to show that the saved pair is now used instead of the dialog.
TEST_F(WindowClose, HidingWithoutBeingAskedAgainIsRememberedForTheNextClose) {
    EXPECT_FALSE(harness.view().handleCloseRequest());
    ASSERT_NE(vqCloseDialog::Current(), nullptr);
    // A second close while the dialog is up opens no second one.
    EXPECT_FALSE(harness.view().handleCloseRequest());
    tapWidget("CheckBox_hide");
    tapWidget("CheckBox_noask");
    tapWidget("Button_ok");
    harness.step();
    EXPECT_EQ(vqCloseDialog::Current(), nullptr);
    EXPECT_TRUE(minimised());
    // CheckBox_noask turns bPrompt to 0 and CheckBox_hide leaves bClose at 0.
    EXPECT_EQ(savedCloseSettings(), std::make_pair(0, 0));

    platform.trayHides = 0;
    EXPECT_FALSE(harness.view().handleCloseRequest());
    EXPECT_EQ(vqCloseDialog::Current(), nullptr);
    EXPECT_TRUE(minimised());
    EXPECT_EQ(app.quits, 0);
}

TEST_F(WindowClose, QuittingFromTheDialogQuitsAndCancelChangesNothing) {
    EXPECT_FALSE(harness.view().handleCloseRequest());
    tapWidget("CheckBox_quit");
    tapWidget("Button_cancel");
    harness.step();
    EXPECT_EQ(vqCloseDialog::Current(), nullptr);
    EXPECT_EQ(app.quits, 0);
    EXPECT_FALSE(minimised());
    // Ticking a box alone writes nothing; the values are still absent after Cancel.
    EXPECT_EQ(savedCloseSettings(), std::make_pair(-1, -1));

    EXPECT_FALSE(harness.view().handleCloseRequest());
    tapWidget("CheckBox_quit");
    tapWidget("Button_ok");
    EXPECT_EQ(app.quits, 1);
    EXPECT_FALSE(minimised());
    // CheckBox_noask was left alone, so bPrompt is 1 and the next close would ask again, although
    // quitting is stored as the choice.
    EXPECT_EQ(savedCloseSettings(), std::make_pair(1, 1));
}

// Opened as a settings page, the same dialog only stores the choice: the OK button neither quits
// nor closes it, and Button_cancel is what takes it down.
TEST_F(WindowClose, TheSettingsPageAppliesAndStaysOpenUntilClosed) {
    app.ShowCloseSettings();
    ASSERT_NE(vqCloseDialog::Current(), nullptr);
    tapWidget("CheckBox_quit");
    tapWidget("Button_ok");
    EXPECT_NE(vqCloseDialog::Current(), nullptr);
    EXPECT_EQ(savedCloseSettings(), std::make_pair(1, 1));
    tapWidget("Button_cancel");
    harness.step();
    EXPECT_EQ(vqCloseDialog::Current(), nullptr);
    EXPECT_EQ(app.quits, 0);
    EXPECT_FALSE(minimised());
}

// There is no tray here: the dialog offers to minimise the window or to quit, and the choice to hide
// minimises it.
TEST_F(WindowClose, TheDialogOffersWhatThisDesktopDoes) {
    const char* source = std::getenv("VQ_SOURCE_DIR");
    std::ifstream texts(std::string(source ? source : ".") + "/res/TextTables.json");
    // Replaces the short test tables with the shipped ones, because the two labels compared below
    // are worded there.
    installTextTables(std::string(std::istreambuf_iterator<char>(texts), {}).c_str());
    // Has to be set before the close request, since the dialog is built during that call.
    platform.hasTray = false;
    EXPECT_FALSE(harness.view().handleCloseRequest());
    vqCloseDialog* dialog = vqCloseDialog::Current();
    ASSERT_NE(dialog, nullptr);
    std::vector<std::string> choices;
    for (const char* name : {"Label_hide", "Label_quit"}) {
        auto* label = dynamic_cast<cocos2d::ui::Label*>(dialog->getWidgetByName(name));
        ASSERT_NE(label, nullptr) << name;
        choices.push_back(label->getStringValue());
    }
    EXPECT_EQ(choices, (std::vector<std::string>{"Minimise the window", "Quit the program"}));
    tapWidget("CheckBox_hide");
    tapWidget("Button_ok");
    EXPECT_TRUE(harness.view().wasMinimizeAsked());
    EXPECT_EQ(app.quits, 0);
}

// The limit counts from the last balloon shown, not from the last message. The message at +1 s is
// dropped and does not restart the wait, so the one at +2 s is shown.
TEST_F(WindowClose, TrayBalloonsComeAtMostEveryTwoSeconds) {
    auto notice = [](const char* json) {
        auto message = std::make_unique<vqJson>();
        EXPECT_TRUE(message->parse(json));
        return message;
    };
    app.ShowMessagePopup(notice(R"({"from":42,"zone_id":7})").get());
    app.now += 1;
    app.ShowMessagePopup(notice(R"({"from":43})").get());
    ASSERT_EQ(platform.balloons.size(), 1u);
    // A recorded balloon holds title, text and tip in this order. No names are known for user 42
    // and zone 7, so their numbers appear.
    EXPECT_EQ(platform.balloons[0],
              (std::vector<std::string>{"IM", "42  : a message in 7", "Quillan: signed out"}));
    app.now += 1;
    app.ShowMessagePopup(notice(R"({"from":43,"app_id":1005})").get());
    // Two balloons, the second being the app notice, also show that the dropped message was not
    // kept for later.
    ASSERT_EQ(platform.balloons.size(), 2u);
    EXPECT_EQ(platform.balloons[1][1], "New notice in Notices");
}

// Calls Compose without an application, with the name lookups passed in as functions. It answers
// false when there is nothing to announce, as for a message from the signed-in user or for an app
// without a name.
TEST_F(WindowClose, ABalloonAnnouncesOnlyWhatAnotherUserSent) {
    vqMessagePopup::Names names;
    names.app = [](int appId) { return appId == 1005 ? "Notices" : nullptr; };
    names.user = [](int userId) { return userId == 5 ? std::string("Ann") : std::to_string(userId); };
    names.group = [](int zoneId) { return "group " + std::to_string(zoneId); };
    // In the last case both sender and user are 0. That is not taken for the user's own message,
    // and the text carries no sender in front.
    struct Case {
        const char* message;
        int loggedIn;
        bool shown;
        const char* title;
        const char* text;
    } const cases[] = {
        {R"({"app_id":1005,"from":9})", 5, true, "NOTICE", "New notice in Notices"},
        {R"({"app_id":1005,"from":5})", 5, false, "", ""},
        {R"({"app_id":77,"from":9})", 5, false, "", ""},
        {R"({"from":9})", 5, true, "IM", "9  : message"},
        {R"({"from":0,"zone_id":3})", 0, true, "IM", "a message in group 3"},
    };
    for (const Case& c : cases) {
        vqJson message;
        ASSERT_TRUE(message.parse(c.message));
        vqTrayNotice notice;
        ASSERT_EQ(vqMessagePopup::Compose(&message, c.loggedIn, names, &notice), c.shown) << c.message;
        if (!c.shown)
            continue;
        EXPECT_EQ(notice.title, c.title) << c.message;
        EXPECT_EQ(notice.text, c.text) << c.message;
        // The tip follows the user, not the message: user 5 is named Ann, while 0 selects the
        // signed-out text.
        EXPECT_EQ(notice.tip, c.loggedIn ? "Quillan: Ann" : "Quillan: signed out") << c.message;
    }
}

}  // namespace
