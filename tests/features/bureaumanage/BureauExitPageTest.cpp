/*
 * Tests the page on which a member leaves the bureau or is removed from it: what it shows, how it
 * asks for a code, and what it sends. The record carries the kind of operation and the person into
 * the page and brings back done. The code is requested from the login server, the leaving or
 * removal from the platform server. The result is told in a dialog box, and for leaving the tests
 * press OK there before they look at the changed role.
 */
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCRetained.h"
#include "engine/core/CCScene.h"
#include "features/bureaumanage/exit/vqExitBureauMngScene.h"
#include "features/schoolmgr/public/vqSchoolMngData.h"
#include "features/schoolmgr/public/vqUserInfo.h"
#include "tests/features/bureaumanage/BureauTestSupport.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/vqCodeCountdown.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using bureautest::kBureau;
using vqtest::jsonReply;

constexpr const char* kCodePath = "/api/sendvericode1.ashx";
constexpr const char* kLeavePath = "/platform/bureau/exitedu";
constexpr const char* kRemovePath = "/platform/bureau/removememberfromedu";
constexpr const char* kTexts = R"({"RscStrings": {"bureaMgr_exit_bureau": "Leave the bureau",
  "bureaMgr_ExitbureauInfo": "About leaving", "choolMgr_confirm_exit": "Leave now",
  "bureaMgr_exit_frombureau": "You left.", "bureaMgr_remove_frombureau": "Removed.",
  "setup_modify_phoneno_verify_button": "Send code", "reg_seconds2retry": "%d s"},
 "MsgStrings": {"class_mgr_input_verify": "Type the code"}})";

// bureau.ma of the Tianhe bureau on the exit page, against a loopback platform and login server.
class BureauExitPage : public bureautest::BureauFixture {
protected:
    void SetUp() override {
        signInBureauUser(4, kTexts);
        // Success is the default for the three requests. A test that needs a refusal registers
        // another reply before it clicks.
        login.on("POST", kCodePath, jsonReply(R"({"result":0})"));
        server.on("POST", kLeavePath, jsonReply(R"({"result":0})"));
        server.on("POST", kRemovePath, jsonReply(R"({"result":0})"));
        record.reset(vqSchoolMngData::create());
        member.reset(vqUserInfo::create(1003));
        member->name = "AB";
        member->loginName = "teacher.zhao";
        record->target = member.get();
    }
    // The kind is set before the scene is built from the record. Clearing done makes sure that a
    // true value later comes from this page.
    vqExitBureauMngScene* open(int kind) {
        record->kind = kind;
        record->done = false;
        cocos2d::CCScene* scene = vqExitBureauMngScene::scene(record.get());
        EXPECT_NE(nullptr, scene);
        if (!scene)
            return nullptr;
        harness.director().pushScene(scene);
        harness.step();
        return dynamic_cast<vqExitBureauMngScene*>(scene->getUserObject());
    }
    std::string text(const char* name) { return dynamic_cast<CLCText*>(named(name))->text; }
    bool shown(const char* name) { return named(name)->isVisible(); }
    void typeCode(const char* code) { dynamic_cast<CLCEdit*>(named("TextField_14_0"))->SetText(code); }

    cocos2d::CCRetained<vqSchoolMngData> record;
    cocos2d::CCRetained<vqUserInfo> member;
};

TEST_F(BureauExitPage, EachOperationShowsItsPersonItsPhoneAndItsButton) {
    struct Case {
        int kind;
        // The code goes to whoever acts: a leaver is the record's own target, teacher.zhao, while
        // a removal is confirmed by the signed-in bureau.ma.
        std::string codeTo;
        bool leaves;
    } const cases[] = {{vqSchoolMngData::kLeaves, "teacher.zhao", true}, {vqSchoolMngData::kRemoved, "bureau.ma", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ASSERT_NE(nullptr, open(c.kind));
        EXPECT_EQ("AB", text("Label_96_0_0"));
        EXPECT_EQ("teacher.zhao", text("Label_96_0"));
        EXPECT_EQ(c.codeTo, text("Label_30"));
        // The layout holds a set of controls for either operation, and exactly one is visible.
        // Leaving shows Button_48_0 and Label_2_2, a removal Button_48 and Label_2.
        EXPECT_EQ(c.leaves, shown("Button_48_0"));
        EXPECT_EQ(!c.leaves, shown("Button_48"));
        EXPECT_EQ(c.leaves, !shown("Label_2"));
        EXPECT_EQ(!c.leaves, !shown("Label_2_2"));
        EXPECT_FALSE(shown("Label_28_0"));
        if (c.leaves) {
            EXPECT_EQ("Leave the bureau", text("Label_6"));
            EXPECT_EQ("About leaving", text("Label_28"));
        }
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(BureauExitPage, TheCodeIsAskedForExitingAndTheButtonCountsDownAMinute) {
    vqExitBureauMngScene* page = open(vqSchoolMngData::kRemoved);
    ASSERT_NE(nullptr, page);
    click(page->CodeButton());
    // The request runs over the loopback server, so the countdown is waited for and not expected
    // right after the click.
    ASSERT_TRUE(harness.stepUntil([&] { return vqCodeCountdown::SecondsLeft(page->CodeButton()) > 0; }));
    ASSERT_EQ(1u, login.requestsTo(kCodePath).size());
    EXPECT_EQ("exitbureau", login.requestsTo(kCodePath).back().formValue("op"));
    EXPECT_EQ("bureau.ma", login.requestsTo(kCodePath).back().formValue("phone"));
    // One step of a full second takes the count from 60 to 59.
    harness.steps(1, 1.0f);
    EXPECT_EQ(59, vqCodeCountdown::SecondsLeft(page->CodeButton()));
    click(page->CodeButton());
    harness.steps(3);
    EXPECT_EQ(1u, login.requestsTo(kCodePath).size()) << "no second code while the countdown runs";
    // With at most 59 seconds left, 60 more one-second steps go past the end, and the count must
    // stop at 0 and not turn negative.
    harness.steps(60, 1.0f);
    EXPECT_EQ(0, vqCodeCountdown::SecondsLeft(page->CodeButton()));
}

TEST_F(BureauExitPage, AnEmptyCodeSendsNothingAndARemovalReportsTheMember) {
    ASSERT_NE(nullptr, open(vqSchoolMngData::kRemoved));
    click(dynamic_cast<CLCBase*>(named("Button_48")));
    harness.steps(3);
    EXPECT_EQ(std::vector<std::string>{"Type the code"}, dialogs.boxTexts());
    EXPECT_TRUE(server.requestsTo(kRemovePath).empty());
    // Without this the wait below would end at once on the box about the missing code, before the
    // removal was answered.
    dialogs.boxes.clear();
    typeCode("2468");
    click(dynamic_cast<CLCBase*>(named("Button_48")));
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    const auto sent = server.requestsTo(kRemovePath);
    ASSERT_EQ(1u, sent.size());
    // The id is that of the member being removed, not of the signed-in user.
    EXPECT_EQ("1003", sent[0].formValue("user_id"));
    EXPECT_EQ(std::to_string(kBureau), sent[0].formValue("zone_id"));
    EXPECT_EQ("2468", sent[0].formValue("code"));
    // The box joins the member's name and the text for a removal with tabs and a line break, which
    // belong to the expected string.
    EXPECT_EQ(std::vector<std::string>{"\t\tAB\n\tRemoved."}, dialogs.boxTexts());
    EXPECT_TRUE(record->done);
}

TEST_F(BureauExitPage, LeavingEndsTheBureauRoleAndReadsTheZonesAgain) {
    ASSERT_NE(nullptr, open(vqSchoolMngData::kLeaves));
    typeCode("2468");
    click(dynamic_cast<CLCBase*>(named("Button_48_0")));
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    // Unlike a removal, the request to leave names no user.
    EXPECT_TRUE(server.requestsTo(kLeavePath).back().formValue("user_id").empty());
    EXPECT_EQ(std::vector<std::string>{"\t\tAB\n\tYou left."}, dialogs.boxTexts());
    // Set before OK is pressed, so that the zone request is kept in session.waiting where it can
    // be counted, and not answered on the spot.
    session.holding = true;
    dialogs.press(vqtest::DialogAnswer::Ok);
    harness.steps(3);
    // The role drops from the 4 set at sign-in to 2, so the account no longer counts as bureau
    // staff.
    EXPECT_EQ(2, vqApp::GetLoginUserInfo()->m_nUserRole);
    EXPECT_EQ(1u, session.waiting.size()) << "the zone list is read again";
    // The request held back above is answered before the test ends, and two steps let its handlers
    // run.
    session.answerAll();
    harness.steps(2);
}

TEST_F(BureauExitPage, ARefusedCodeKeepsThePageAndTheBureau) {
    // Takes the place of the success reply from SetUp and so has to come before the click.
    server.on("POST", kLeavePath, jsonReply(R"({"result":10004,"msg":"Wrong code"})"));
    vqExitBureauMngScene* page = open(vqSchoolMngData::kLeaves);
    ASSERT_NE(nullptr, page);
    typeCode("0000");
    click(dynamic_cast<CLCBase*>(named("Button_48_0")));
    // The box is the sign that the refusal was handled; the checks below would also hold if no
    // reply had come yet.
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    EXPECT_FALSE(record->done);
    EXPECT_EQ(4, vqApp::GetLoginUserInfo()->m_nUserRole);
    // The scene's user object is still the very page that was opened, so the user can type another
    // code.
    EXPECT_EQ(page, harness.director().getRunningScene()->getUserObject());
}

}  // namespace
