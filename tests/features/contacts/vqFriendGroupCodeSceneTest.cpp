/*
 * Tests the screen that sets or removes the password for joining a zone, from its opening state to
 * the saved result. Mode 8 goes with a password and mode 4 without one. The helper open writes
 * both into the zone before it builds the screen, fire sends a click to a named control, and sent
 * waits until the replies have been handled. The tests then compare the screen, the posted form
 * and the zone's own fields, which change only when the server accepts.
 */
#include "features/contacts/groups/vqFriendGroupCodeScene.h"

#include "app/public/CGroupInfo.h"
#include "app/public/vqShellServices.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "runtime/vqEventIds.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingShell.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCCheckButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kZone = 660001;
constexpr const char* kTexts = R"({"RscStrings":{"groupinfo_no_password":"Enter one",
  "groupinfo_error_password":"Six needed","groupinfo_ok_password":"Set"}})";

class JoinPassword : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::teacher(7, "Tom"), kTexts));
        zone = session.addZone(kZone, 301);
        // Success is the standing reply; a test that needs a failure calls answer again, and the
        // later reply takes over.
        answer(R"({"result":0})");
    }
    void answer(const char* body) { server.on("POST", "/rest/chat/setcode.ashx", vqtest::jsonReply(body)); }
    vqFriendGroupCodeScene* open(int modeOpen, const char* password) {
        // The screen shows what the zone holds, so these fields must be set before SceneFor builds
        // it.
        zone->m_nModeOpen = modeOpen;
        zone->m_strOpenSetting = password;
        runScene();
        cocos2d::CCScene* scene = vqFriendGroupCodeScene::SceneFor(kZone);
        EXPECT_NE(scene, nullptr);
        if (!scene)
            return nullptr;
        harness.director().pushScene(scene);
        harness.step();
        return dynamic_cast<vqFriendGroupCodeScene*>(scene->getUserObject());
    }
    CLCEdit* edit() { return dynamic_cast<CLCEdit*>(named("label_0")); }
    CLCCheckButton* toggle() { return dynamic_cast<CLCCheckButton*>(named("CheckBox_20")); }
    // Fires the click event on the control itself, so no touch position matters, then steps once
    // to let the screen react. It is void because of the fatal assertion.
    void fire(const char* name) {
        CLCBase* control = CLCBase::AsControl(named(name));
        ASSERT_NE(control, nullptr) << name;
        control->event.Fire(vqEvents::kClicked, control, nullptr);
        harness.step();
    }
    // The requests sent, and each one's reply taken in.
    std::vector<vqtest::RecordedRequest> sent(size_t count) {
        // Both conditions are needed: the server records a request before its reply has reached
        // the screen, and only the closed waiting box shows that the reply was handled. The count
        // covers the whole test, so a second save waits for 2.
        EXPECT_TRUE(harness.stepUntil([&] {
            return server.requestsTo("/rest/chat/setcode.ashx").size() >= count &&
                   !dialogs.IsWaitingBoxShown();
        }));
        return server.requestsTo("/rest/chat/setcode.ashx");
    }

    vqtest::FakeHttpServer server;
    vqtest::RecordingShell shell;
    vqtest::ScopedService<vqShellServices> shellRegistered{shell};
    vqtest::TestAppBase app;
    CGroupInfo* zone = nullptr;
};

TEST_F(JoinPassword, OpensWithTheStoredStateOfTheZone) {
    struct Case {
        int modeOpen;
        const char* password;
        bool on;
    } cases[] = {{8, "read66", true}, {4, "", false}};
    for (const Case& c : cases) {
        vqFriendGroupCodeScene* screen = open(c.modeOpen, c.password);
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(toggle(), nullptr);
        EXPECT_EQ(toggle()->checked, c.on);
        cocos2d::CCNode* picture = toggle()->GetShownPicture();
        ASSERT_NE(picture, nullptr);
        EXPECT_FLOAT_EQ(picture->getScaleX(), picture->getScaleY()) << "the square box is drawn square";
        EXPECT_EQ(edit()->isVisible(), c.on);
        if (c.on) {
            // The text is compared only while the switch is on, as the field is hidden otherwise.
            EXPECT_STREQ(edit()->GetText(), c.password);
        }
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(JoinPassword, SavingChecksTheLengthThenStoresModeEight) {
    open(8, "read66");
    struct Case {
        const char* typed;
        // The empty text has its own message; "abc12" has five characters, one short of the six
        // needed. Neither may reach the server.
        const char* message;
    } cases[] = {{"", "Enter one"}, {"abc12", "Six needed"}};
    for (const Case& c : cases) {
        edit()->SetPlainText(c.typed);
        fire("determine");
        ASSERT_FALSE(dialogs.boxes.empty());
        // Boxes from the first round stay in the list, so the last one is compared.
        EXPECT_EQ(dialogs.boxes.back().text, c.message) << c.typed;
    }
    EXPECT_TRUE(server.requestsTo("/rest/chat/setcode.ashx").empty());

    edit()->SetPlainText("abc123");
    fire("determine");
    const auto requests = sent(1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].formValue("mode_open"), "8");
    EXPECT_EQ(requests[0].formValue("ps"), "abc123");
    EXPECT_EQ(requests[0].formValue("zone_id"), "660001");
    EXPECT_EQ(dialogs.boxes.back().text, "Set");
    // The zone takes the new mode and password once the server has answered with result 0, and the
    // shell is told of the change.
    EXPECT_EQ(zone->m_nModeOpen, 8);
    EXPECT_EQ(zone->m_strOpenSetting, "abc123");
    EXPECT_EQ(shell.groupNotices, std::vector<std::string>{"660001 zone 0 0"});
}

TEST_F(JoinPassword, SavingWhileOffStoresModeFourWithoutAPassword) {
    open(4, "");
    fire("determine");
    const auto requests = sent(1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].formValue("mode_open"), "4");
    // Without this check an empty form would let the loop below pass without testing anything.
    EXPECT_FALSE(requests[0].form.empty());
    // Compares field names, not values, so even an empty ps field would fail.
    for (const auto& [name, value] : requests[0].form)
        EXPECT_NE(name, "ps");
    EXPECT_EQ(zone->m_nModeOpen, 4);
}

TEST_F(JoinPassword, SwitchingOffAsksFirstAndAFailureShowsThePasswordOnAgain) {
    open(8, "read66");
    fire("CheckBox_20");
    ASSERT_FALSE(dialogs.boxes.empty());
    // Cancelling must leave the switch as it was, although the click had already reached it, and
    // must send nothing.
    dialogs.press(vqtest::DialogAnswer::Cancel);
    harness.step();
    EXPECT_TRUE(toggle()->checked);
    EXPECT_TRUE(server.requestsTo("/rest/chat/setcode.ashx").empty());

    // Any result other than 0 would do as a refusal here; the screen has to go back to the
    // password it had, with the zone still in mode 8.
    answer(R"({"result":7,"msg":"Busy"})");
    fire("CheckBox_20");
    dialogs.press(vqtest::DialogAnswer::Ok);
    auto requests = sent(1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].formValue("mode_open"), "4");
    EXPECT_TRUE(requests[0].form.size() == 3 && requests[0].formValue("ps").empty());
    EXPECT_TRUE(toggle()->checked);
    EXPECT_TRUE(edit()->isVisible());
    EXPECT_STREQ(edit()->GetText(), "read66");
    EXPECT_EQ(zone->m_nModeOpen, 8);

    answer(R"({"result":0})");
    fire("CheckBox_20");
    dialogs.press(vqtest::DialogAnswer::Ok);
    // The refused request is still recorded, so waiting for 1 could return before the second one
    // had been sent.
    requests = sent(2);
    EXPECT_FALSE(toggle()->checked);
    EXPECT_FALSE(edit()->isVisible());
    EXPECT_EQ(zone->m_nModeOpen, 4);
    EXPECT_EQ(zone->m_strOpenSetting, "");
}

TEST_F(JoinPassword, OnlyLettersDigitsAndWiderCharactersCanBeTyped) {
    open(4, "");
    // Switching on needs no confirmation, unlike switching off: the field appears at once.
    fire("CheckBox_20");
    ASSERT_TRUE(edit()->isVisible());
    // Typed text goes to the focused field. SetPlainText is not used here because the point is the
    // filter on typing.
    edit()->Focus();
    // The space, hyphen and full stop are dropped. a, b and 1 take one byte each and the last
    // character three, so 3 + 3 = 6 bytes satisfy the length rule.
    harness.typeText("a b-1.\xE4\xB8\x80");
    EXPECT_STREQ(edit()->GetText(), "ab1\xE4\xB8\x80");
    fire("determine");
    const auto requests = sent(1);
    ASSERT_EQ(requests.size(), 1u) << "three characters of six bytes";
    EXPECT_EQ(requests[0].formValue("ps"), "ab1\xE4\xB8\x80");
}

}  // namespace
