/*
 * Exercises the system settings page: which rows each edition shows, its switches, the version
 * row, the ways to other pages and the wiping of all data. Tests tap a row, then compare its box
 * with the stored value, in the user's settings or the shared ones depending on the switch.
 * Popping and opening again shows that a choice outlives the page. Dialogs, version checks and
 * server requests are recorded by the fixture's fakes, so the tests read what the page asked for.
 * The edition has to be set before the page is opened.
 */
#include "features/mysetup/system/vqMySetupSystemScene.h"

#include "app/public/vqAppSession.h"
#include "app/public/vqAppSettings.h"
#include "base/vqEdition.h"
#include "base/vqJson.h"
#include "runtime/vqGlobalParams.h"
#include "tests/features/mysetup/MySetupPageFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kMe = 42;

class SystemSettings : public vqtest::MySetupPageFixture {
protected:
    // The save reply is registered before sign-in, so a switch that reports its change to the
    // server gets a success.
    void SetUp() override {
        api.on("POST", "/rest/userinfo/save_client_setting.ashx", vqtest::jsonReply(R"({"result":0})"));
        ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::parent(kMe, "Mum")));
    }
    void open() { ASSERT_NO_FATAL_FAILURE(push(vqMySetupSystemScene::scene(nullptr))); }
};

TEST_F(SystemSettings, EachProgramShowsItsOwnRows) {
    struct Case {
        Edition edition;
        bool targetedPush;
        bool deleteChat;
    } cases[] = {{Edition::Student, true, false}, {Edition::Parent, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edition == Edition::Parent ? "parent" : "student");
        // The edition is overridden for one round of the loop and must be in force before open, as
        // the rows depend on it. The default from SetUp is a parent account; only the edition
        // changes here.
        const vqEdition::ScopedForTest program(c.edition);
        open();
        if (c.targetedPush) {
            ASSERT_NE(named("Image_30_ad"), nullptr);
            EXPECT_EQ("Targeted push", textOf("Label_10", named("Image_30_ad"))) << "in the client's language";
            // In cocos2d y grows upwards, so a smaller y means further down the page.
            EXPECT_LT(named("Image_30_ad")->getPositionY(), named("Button_59")->getPositionY())
                << "the added row comes last";
        } else {
            EXPECT_EQ(named("Image_30_ad"), nullptr);
        }
        EXPECT_EQ(c.deleteChat, shown("Button_58"));
        EXPECT_EQ("Version 256", textOf("Label_88"));
        EXPECT_FALSE(shown("Panel_37")) << "no download runs";
        // The page registers itself under this global name while it exists. The check after the
        // pop makes sure that no pointer to a dead page is left there.
        EXPECT_NE(GetGlobalParam(vqMySetupSystemScene::kGlobalName), nullptr);
        pop();
        EXPECT_EQ(GetGlobalParam(vqMySetupSystemScene::kGlobalName), nullptr) << "the page is gone";
    }
}

// A tap anywhere on a switch's row flips its box and keeps the choice, which the page shows again later.
TEST_F(SystemSettings, SwitchRowsKeepTheChoice) {
    struct Case {
        const char* row;
        const char* box;
        bool user;  // kept in the user's settings, else in the shared ones
        const char* key;
        bool before;
    } cases[] = {
        {"Image_30", "CheckBox_83", true, "NewMsgVoice", true},
        {"Image_30_0_0", "CheckBox_84_0", false, "ClipImage", false},
        {"Image_30_0_1", "CheckBox_85", true, "ClearAfterUnlogin", false},
    };
    ASSERT_NE(vqApp::GetUserSettings(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Each case opens the page twice: first to flip the switch, then to see the stored value
        // come back in a fresh page.
        open();
        EXPECT_EQ(c.before, checked(c.box, named(c.row)));
        tap(c.row);
        EXPECT_EQ(!c.before, checked(c.box, named(c.row)));
        vqJson* document = c.user ? vqApp::GetUserSettings() : vqApp::GetShareSettings();
        // The old value is passed as the default, so a key that was never written returns it and
        // fails the comparison.
        EXPECT_EQ(!c.before, document->getBool(c.key, c.before));
        pop();
        open();
        EXPECT_EQ(!c.before, checked(c.box, named(c.row))) << "shown again";
        pop();
    }
    // The save request travels on its own while frames run, so the test steps until it has
    // arrived. The first request belongs to the first case, the message sound. In its URL-encoded
    // body %22 is a quotation mark, so %220%22 is "0" in quotes.
    ASSERT_TRUE(harness.stepUntil(
        [&] { return !api.requestsTo("/rest/userinfo/save_client_setting.ashx").empty(); }));
    const std::string body = api.requestsTo("/rest/userinfo/save_client_setting.ashx").front().body;
    EXPECT_NE(body.find("sound"), std::string::npos) << body;
    EXPECT_NE(body.find("%220%22"), std::string::npos) << "the sound is off: " << body;
}

// Only a tap switches: a press dragged off the row and let go leaves the switch as it was.
TEST_F(SystemSettings, APressDraggedOffASwitchRowChangesNothing) {
    open();
    const bool before = checked("CheckBox_83", named("Image_30"));
    cocos2d::CCNode* row = named("Image_30");
    ASSERT_NE(row, nullptr);
    const cocos2d::CCSize size = row->getContentSize();
    const cocos2d::CCPoint inside = row->convertToWorldSpace(ccp(size.width / 2, size.height / 2));
    // Four row heights up in the row's own coordinates is well beyond its top edge, which lies at
    // one height.
    const cocos2d::CCPoint away = row->convertToWorldSpace(ccp(size.width / 2, size.height * 4));
    // A frame runs after each touch event, so the page handles press, drag and release one after
    // another as with a real finger.
    harness.touchBegin(inside);
    harness.step();
    harness.touchMove(away);
    harness.step();
    harness.touchEnd(away);
    harness.step();
    EXPECT_EQ(checked("CheckBox_83", named("Image_30")), before);
    EXPECT_EQ(vqApp::GetUserSettings()->getBool("NewMsgVoice", true), before);
}

// This computer cannot vibrate: the row is greyed and a tap changes nothing.
TEST_F(SystemSettings, VibrationCannotBeSwitchedOnWithoutAVibrator) {
    // The setting is on beforehand, so the unchecked box comes from the missing vibrator and not
    // from the stored value. The last check reads with false as default: a true result shows that
    // the user's wish is still stored, neither cleared nor overwritten.
    vqApp::GetUserSettings()->setBool("NewMsgVibrator", true);
    open();
    EXPECT_FALSE(checked("CheckBox_84"));
    tap("Image_30_0");
    EXPECT_FALSE(checked("CheckBox_84"));
    EXPECT_TRUE(vqApp::GetUserSettings()->getBool("NewMsgVibrator", false));
}

TEST_F(SystemSettings, TheStudentsTargetedPushRowSwitchesPersonalisedAds) {
    const vqEdition::ScopedForTest program(Edition::Student);
    const bool before = vqApp::IsPersonalisedAdOn();
    // The voice setting is noted because both rows contain a box named CheckBox_83. If the copied
    // row were still tied to the original's handler, a tap on it would change the voice setting
    // too.
    const bool voice = vqApp::GetUserSettings()->getBool("NewMsgVoice", true);
    open();
    EXPECT_EQ(before, checked("CheckBox_83", named("Image_30_ad")));
    tap("Image_30_ad");
    EXPECT_EQ(!before, vqApp::IsPersonalisedAdOn());
    EXPECT_EQ(!before, vqApp::GetShareSettings()->getBool("adPersonalRecommend", before));
    EXPECT_EQ(voice, vqApp::GetUserSettings()->getBool("NewMsgVoice", true))
        << "the copied row has its own switch";
    EXPECT_EQ(voice, checked("CheckBox_83", named("Image_30")));
}

// The version row compares with the newest version known so far and asks the platform again.
TEST_F(SystemSettings, VersionRowOffersOnlyANewerVersion) {
    // The running version is 256. A newest version of 0, nothing known yet, and 256 itself both
    // count as up to date and give a box without extra buttons; 300 offers the update with two.
    struct Case {
        int newest;
        std::string box;
        size_t buttons;
    } cases[] = {{0, "newest 256", 0}, {256, "newest 256", 0}, {300, "update 256 to 300", 2}};
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.newest);
        shell.newestVersion = c.newest;
        // Cleared in each round, so the comparison with a single 0 proves exactly one check per
        // tap.
        shell.updateChecks.clear();
        dialogs.boxes.clear();
        tapLater("Button_50");
        EXPECT_EQ(std::vector<int>{0}, shell.updateChecks) << "checked again whatever the interval";
        ASSERT_EQ(std::vector<std::string>{c.box}, dialogs.boxTexts());
        EXPECT_EQ(c.buttons, dialogs.boxes.back().buttons.size());
    }
    // The box still open is the update offer from the last case, 300, so cancelling answers that
    // one.
    dialogs.press(vqMySetupSystemScene::kCancelButton);
    EXPECT_FALSE(shown("Panel_37")) << "cancel starts no download";
}

TEST_F(SystemSettings, TheCacheAndNetworkRowsOpenTheirPages) {
    // Each target page is recognised by a widget found on it: TextField_56 for the network
    // settings, ListView_19 for the network check. The pop brings the system page back for the
    // next button.
    const std::pair<const char*, const char*> cases[] = {
        {"Button_53", "Label_31"}, {"Button_59_0", "TextField_56"}, {"Button_59_1", "ListView_19"}};
    open();
    for (const auto& [button, widget] : cases) {
        SCOPED_TRACE(button);
        tapLater(button);
        EXPECT_NE(named(widget), nullptr) << "the page is shown";
        pop();
    }
}

// Signing out and wiping are separate steps: this page only leaves clear_data_type as 1 and signs
// out. Cancelling must do neither, so both are checked before the second try.
TEST_F(SystemSettings, WipingAllDataSignsOutToTheLoginPageThatWipes) {
    open();
    tap("Button_59");
    ASSERT_EQ(std::vector<std::string>{"@msg_mysetup_is_clearalldata"}, dialogs.boxTexts());
    dialogs.press(vqMySetupSystemScene::kCancelButton);
    EXPECT_TRUE(vqApp::IsLoggedIn());
    EXPECT_EQ(GetGlobalParam("clear_data_type"), nullptr);
    tapLater("Button_59");
    dialogs.press(vqMySetupSystemScene::kUpdateButton);
    EXPECT_FALSE(vqApp::IsLoggedIn());
    EXPECT_EQ(GetGlobalParam("clear_data_type"), GlobalParamInt(1));
    // Global parameters outlive the test, so the request to wipe is removed here before another
    // test can find it.
    RemoveGlobalParam("clear_data_type");
}

}  // namespace
