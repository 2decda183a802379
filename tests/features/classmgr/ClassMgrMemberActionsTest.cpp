/*
 * Drives the member list of class 601 through its buttons, edits and dialogs, and checks the
 * requests that reach the two loopback servers. A typical case opens a screen with openVerified,
 * clicks a control inside one member's cell, confirms the dialog with "qur", settles and compares
 * the form that was sent. openUnverified takes the granted SMS period away, so the next member
 * action meets the verification dialog first. That state sits in the vqSchoolMgrContext singleton
 * and outlives a screen, so it is set anew with each screen opened. The later tests use tap
 * instead of click where it matters which control takes the touch.
 */
#include "tests/features/classmgr/ClassMgrMembersFixture.h"

#include "app/public/vqSchoolMgrContext.h"
#include "base/vqDigest.h"
#include "tests/ui/UiTestClock.h"
#include "ui/scene/vqBottomPopupLayer.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using vqtest::ClassMgrMembersFixture;

// The buffer holds 32 hex digits and the closing zero. The result is turned into a std::string
// before the local buffer goes out of scope, so no pointer into it leaves the function.
std::string Md5(const std::string& text) {
    char digest[33];
    return vq_md5_hex(text.data(), static_cast<int>(text.size()), digest);
}

// Adds to the members fixture the replies for the member actions, the verification state and
// helpers that find controls by name within one cell or dialog.
class ClassMgrMemberActions : public ClassMgrMembersFixture {
protected:
    // These routes can be registered before start(), since the server is a member of the fixture
    // and start() sets none of these paths itself. A test that needs another answer calls reply
    // again for the path.
    void SetUp() override {
        for (const char* path : {"/platform/edituserinfo/changeuname", "/platform/edituserinfo/setloginname",
                                 "/platform/edituserinfo/resetpassword", "/platform/edituserinfo/delstudent",
                                 "/platform/class/removemember", "/platform/edituserinfo/unbindchildincls",
                                 "/platform/relationmanage/bindparent", "/platform/class/setclassmanager"})
            reply(path, R"({"result":0})");
        // The period comes back in minutes: 30 here becomes the 1800 seconds that GetValidSeconds
        // reports after a passed check.
        reply("/platform/edituserinfo/checksmscodesetlongtime", R"({"result":0,"data":30})");
    }
    static vqSchoolMgrContext& context() { return vqSchoolMgrContext::getInstance(); }
    // The app starts once per test; each case opens a screen of its own.
    vqClassMgrListScene* openVerified(int mode) {
        // start() launches the app and signs in, so a second call within one test must not happen.
        // Tests that loop over cases call openVerified once for each case and rely on this flag.
        if (!started)
            start();
        started = true;
        vqClassMgrListScene* screen = open(mode);
        context().NeedsSmsVerification();
        context().RememberSmsCode("111111");
        // The grant is made after the screen is open and lasts 1800 seconds from the clock's
        // present time, so a case that moved the clock past an earlier grant does not affect the
        // next one.
        context().GrantVerification(1800);
        return screen;
    }
    void openUnverified() {
        context().NeedsSmsVerification();
        context().ClearVerification();
    }
    // A null parent gives null, so lookups can be nested without a check at each level, as in
    // in(in(cell, "chaoz"), "mima"). The failure then shows up in clickIn or type, which assert on
    // the control.
    CLCBase* in(CLCBase* parent, const char* name) { return parent ? parent->FindByName(name) : nullptr; }
    void clickIn(CLCBase* parent, const char* name) {
        auto* control = dynamic_cast<CLCBase*>(in(parent, name));
        // A failed ASSERT returns from this helper only. The test is marked as failed but goes on
        // after the call, so tests still check the pointers they use next.
        ASSERT_NE(nullptr, control) << name;
        click(control);
    }
    CLCBase* dialog(const char* name) { return static_cast<CLCBase*>(named(name)); }
    bool dialogShown(vqClassMgrListScene* screen, const char* name) {
        // Both conditions are needed: the screen must hold this dialog as its current one, and the
        // dialog must be visible, because a closed dialog stays in the tree and is merely hidden.
        return screen->GetCurrentDialog() == dialog(name) && dialog(name)->isVisible();
    }
    void type(CLCBase* parent, const char* edit, const char* text) {
        auto* field = dynamic_cast<CLCEdit*>(in(parent, edit));
        ASSERT_NE(nullptr, field);
        // The text is set directly and replaces what the edit held, so a prefilled name does not
        // have to be deleted first.
        field->SetText(text);
    }
    // Taps the parent row's "more" of the pupil and the sheet's item with that tag's place.
    void sheetItem(vqClassMgrListScene* screen, int pupil, int index) {
        // The pupil's cell also holds buttons for the pupil, so the search for "Button_276" starts
        // at the parent row, "Image_371".
        CLCBase* row = in(cellOf(screen, pupil), "Image_371");
        clickIn(row, "Button_276");
        vqBottomPopupLayer* sheet = nullptr;
        cocos2d::CCArray* children = screen->getChildren();
        // The sheet is not reachable by a name here, so it is picked by its type among the
        // screen's direct children. If there are several, the last in child order is used.
        for (unsigned i = 0; i < children->count(); ++i) {
            if (auto* found = dynamic_cast<vqBottomPopupLayer*>(children->objectAtIndex(i)))
                sheet = found;
        }
        ASSERT_NE(nullptr, sheet);
        // Item 0 resets the parent's password, 1 unbinds the parent and 2 renames the parent, as
        // the cases below show. An index past the end makes at() throw instead of clicking
        // something else.
        click(sheet->GetItemButtons().at(static_cast<size_t>(index)));
    }

    // Counts in milliseconds, so 1801 * 1000 is 1801 seconds. harness.advance, in contrast, is
    // given seconds.
    UiTestClock clock;
    // Set by openVerified once the app runs; gtest builds a new fixture for each test, so it
    // begins as false every time.
    bool started = false;
};

TEST_F(ClassMgrMemberActions, TheCodeIsAskedForOnlyOutsideAGrantedPeriod) {
    // The middle case goes one second past the 1800 that openVerified grants. The third has no
    // grant at all, whatever the clock says.
    const struct {
        const char* what;
        std::function<void()> state;
        bool askedFirst;
    } cases[] = {
        {"within the period", [] {}, false},
        {"after the period", [this] { clock.advance(1801 * 1000); }, true},
        {"never checked", [this] { openUnverified(); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        vqClassMgrListScene* screen = openVerified(vqClassMgrListScene::kPupilMode);
        ASSERT_NE(nullptr, screen);
        // The state changes only after the screen is open, so the case shows that the period is
        // judged when the button is clicked and not when the screen is built.
        c.state();
        // The name area and the login-name area both contain a "Button_266", so the panel has to
        // be found first to hit the right one.
        clickIn(in(cellOf(screen, 2001), "Panel_122"), "Button_266");
        // The screen can keep a verification dialog that has been closed, so a non-null pointer is
        // not enough: only a dialog with a parent is on screen.
        EXPECT_EQ(c.askedFirst,
                  screen->GetVerifyDialog() != nullptr && screen->GetVerifyDialog()->getParent());
        EXPECT_EQ(!c.askedFirst, dialogShown(screen, "tanc_xm"));
        if (c.askedFirst) {
            const auto* warning = dynamic_cast<CLCText*>(in(screen->GetVerifyDialog()->GetTree(), "txt"));
            ASSERT_NE(nullptr, warning);
            // "Type a name" is the prompt of the rename dialog; the verification dialog has to
            // show a warning of its own instead.
            EXPECT_EQ("Type a name" == warning->text, false);
            EXPECT_EQ(nullptr, in(screen->GetVerifyDialog()->GetTree(), "txt_0"));
        }
        // The screen is popped and a step run so that the change of scene is carried out before
        // the next case pushes its own.
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(ClassMgrMemberActions, TheCodeIsSentCountedDownAndCheckedBeforeTheDialogOpens) {
    vqClassMgrListScene* screen = openVerified(vqClassMgrListScene::kPupilMode);
    ASSERT_NE(nullptr, screen);
    // Taken away after openVerified, which would otherwise have left 1800 valid seconds and let
    // the removal dialog open directly.
    openUnverified();
    clickIn(cellOf(screen, 2001)->FindByName("chaoz"), "tichu");
    vqClassMgrVerifyDialog* verify = screen->GetVerifyDialog();
    ASSERT_NE(nullptr, verify);
    CLCBase* tree = verify->GetTree();
    // The number shown is the login name of the signed-in teacher, set in start(), and not
    // anything of pupil 2001.
    EXPECT_EQ("13800001001", dynamic_cast<CLCText*>(in(tree, "shouji"))->text);
    auto* send = dynamic_cast<CLCButton*>(in(tree, "fasong"));
    clickIn(tree, "fasong");
    // Both parts are needed: the button turns selected when the countdown runs, and the waiting
    // count must be back at zero so that the request has been recorded and answered.
    ASSERT_TRUE(
        harness.stepUntil([&] { return send->IsSelected() && vqClassMgrHelper::GetWaitingCount() == 0; }));
    // The code is requested from the login server, while the check of the typed code further down
    // goes to the platform server.
    const std::vector<vqtest::RecordedRequest> sent = login.requestsTo("/api/sendvericode1.ashx");
    ASSERT_EQ(1u, sent.size());
    // The map makes the checks independent of the order of the fields. A missing field reads as an
    // empty string and so fails its comparison.
    std::map<std::string, std::string> form(sent[0].form.begin(), sent[0].form.end());
    EXPECT_EQ("0", form["sub_id"]);
    EXPECT_EQ("13800001001", form["phone"]);
    EXPECT_EQ("1", form["check_phoneno"]);
    EXPECT_EQ("opschool", form["op"]);
    // The value of vcode is not known beforehand, so the digest is recomputed from the vcode that
    // was sent, followed by the salt that start() put into the settings.
    EXPECT_FALSE(form["vcode"].empty());
    EXPECT_EQ(Md5(form["vcode"] + kSalt), form["md5"]);
    EXPECT_EQ("60 s", send->title);
    // At 59.5 of 60 seconds the title still reads "1 s", since a begun second counts in full. One
    // more second passes the end, and the button gets its first title back and can be used again.
    harness.advance(59.5f);
    EXPECT_EQ("1 s", send->title);
    harness.advance(1);
    EXPECT_EQ("Get code", send->title);
    EXPECT_FALSE(send->IsSelected());

    type(tree, "yanz", "246810");
    clickIn(tree, "qur");
    settle();
    // Only the typed code travels; the phone number is not part of this request.
    EXPECT_EQ((std::vector<std::string>{"code=246810"}),
              formOf(server, "/platform/edituserinfo/checksmscodesetlongtime"));
    EXPECT_EQ(nullptr, verify->getParent());
    // The action that was held back goes on by itself: the removal dialog opens without a second
    // click on "tichu".
    EXPECT_TRUE(dialogShown(screen, "tanc_tichu"));
    EXPECT_FALSE(context().NeedsSmsVerification());
    EXPECT_EQ(1800, context().GetValidSeconds());

    // A check that grants no period still opens the dialog, but the next action asks again.
    reply("/platform/edituserinfo/checksmscodesetlongtime", R"({"result":0,"data":-1})");
    // The check above granted 1800 seconds, so the grant has to be cleared again before the next
    // action can meet the verification dialog.
    openUnverified();
    clickIn(dialog("tanc_tichu"), "quxiao");
    clickIn(cellOf(screen, 2001)->FindByName("chaoz"), "mima");
    // Read again after the click, because the dialog used before was taken off its parent when its
    // code was accepted.
    verify = screen->GetVerifyDialog();
    type(verify->GetTree(), "yanz", "135790");
    clickIn(verify->GetTree(), "qur");
    settle();
    EXPECT_TRUE(dialogShown(screen, "tanc_mima"));
    // With data -1 the password dialog opened once for the accepted code, yet no period was left
    // behind, unlike the 30 minutes of the first check.
    EXPECT_TRUE(context().NeedsSmsVerification());
}

TEST_F(ClassMgrMemberActions, EachDialogSendsItsRequestWithItsFields) {
    struct Case {
        const char* what;
        int mode;
        // Opens the dialog and fills it in, but leaves "qur" to the loop, which presses it in the
        // same way for each case.
        std::function<void(vqClassMgrListScene*)> act;
        const char* path;
        // Written as "name=value" in the order in which the request carries them; a changed order
        // fails the comparison too.
        std::vector<std::string> fields;
    };
    const Case cases[] = {
        {"rename a pupil, blanks trimmed",
         vqClassMgrListScene::kPupilMode,
         [this](vqClassMgrListScene* s) {
             clickIn(in(cellOf(s, 2001), "Panel_122"), "Button_266");
             // Only the outer blanks go: "  Xiao San " is sent as "Xiao San", with the blank
             // between the words kept.
             type(dialog("tanc_xm"), "shuru", "  Xiao San ");
         },
         "/platform/edituserinfo/changeuname",
         {"uname=Xiao San", "user_id=2001", "user_role=1"}},
        {"a pupil's login name",
         vqClassMgrListScene::kPupilMode,
         [this](vqClassMgrListScene* s) {
             // The dialog is the same "tanc_xm" as for the name. The area it was opened from
             // decides the path and whether the text is sent as uname or login_name.
             clickIn(in(cellOf(s, 2001), "Panel_122_0"), "Button_266");
             type(dialog("tanc_xm"), "shuru", "zhang3");
         },
         "/platform/edituserinfo/setloginname",
         {"login_name=zhang3", "user_id=2001", "user_role=1"}},
        {"a pupil's password",
         vqClassMgrListScene::kPupilMode,
         [this](vqClassMgrListScene* s) { clickIn(in(cellOf(s, 2001), "chaoz"), "mima"); },
         "/platform/edituserinfo/resetpassword",
         {"user_id=2001", "user_role=1"}},
        {"a parent's password from the sheet",
         vqClassMgrListScene::kPupilMode,
         [this](vqClassMgrListScene* s) { sheetItem(s, 2002, 0); },
         "/platform/edituserinfo/resetpassword",
         {"user_id=3001", "user_role=2"}},
        {"rename a parent from the sheet",
         vqClassMgrListScene::kPupilMode,
         [this](vqClassMgrListScene* s) {
             sheetItem(s, 2002, 2);
             // The edit must start with the parent's present name. Pupil 2002 has parents 3001,
             // 3002 and 3003, and the row stands for the first, "Li Dad".
             EXPECT_EQ("Li Dad",
                       std::string(dynamic_cast<CLCEdit*>(in(dialog("tanc_xm"), "shuru"))->GetText()));
             type(dialog("tanc_xm"), "shuru", "Li Ba");
         },
         "/platform/edituserinfo/changeuname",
         {"uname=Li Ba", "user_id=3001", "user_role=2"}},
        {"unbind a parent",
         vqClassMgrListScene::kPupilMode,
         [this](vqClassMgrListScene* s) { sheetItem(s, 2002, 1); },
         "/platform/edituserinfo/unbindchildincls",
         {"parent_id=3001", "child_id=2002"}},
        {"remove a pupil",
         vqClassMgrListScene::kPupilMode,
         [this](vqClassMgrListScene* s) { clickIn(in(cellOf(s, 2003), "chaoz"), "tichu"); },
         "/platform/edituserinfo/delstudent",
         {"child_id=2003"}},
        {"remove a teacher",
         vqClassMgrListScene::kTeacherMode,
         [this](vqClassMgrListScene* s) { clickIn(cellOf(s, 1002), "tichu"); },
         "/platform/class/removemember",
         {"user_id=1002", "zone_id=601", "user_type=3"}},
        {"bind the mother",
         vqClassMgrListScene::kPupilMode,
         [this](vqClassMgrListScene* s) {
             clickIn(in(cellOf(s, 2001), "chaoz"), "bangd");
             type(dialog("tanc_bangd"), "yanz", "zhang.mum");
             // Both relations are tapped in turn to show that they exclude each other: the later
             // tap on "muqin" wins, and a single relation=2 is sent.
             clickIn(dialog("tanc_bangd"), "fuqin");
             clickIn(dialog("tanc_bangd"), "muqin");
         },
         "/platform/relationmanage/bindparent",
         {"relation=2", "parent_loginname=zhang.mum", "student_user_id=2001"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vqClassMgrListScene* screen = openVerified(c.mode);
        ASSERT_NE(nullptr, screen);
        // Several cases share a path, such as the two password resets, and the server keeps all
        // requests of the test. The count before the action is also the index of the request this
        // case adds.
        const size_t before = server.requestsTo(c.path).size();
        c.act(screen);
        // Asking the screen for its current dialog lets one loop serve all the cases, without a
        // dialog name in the table.
        CLCBase* shown = screen->GetCurrentDialog();
        ASSERT_NE(nullptr, shown);
        ASSERT_TRUE(shown->isVisible());
        clickIn(shown, "qur");
        settle();
        // Exactly one request may be added, so a confirm that sends twice fails here as well as
        // one that sends nothing.
        ASSERT_EQ(before + 1, server.requestsTo(c.path).size());
        EXPECT_EQ(c.fields, formOf(server, c.path, before));
        EXPECT_FALSE(shown->isVisible());
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(ClassMgrMemberActions, ABindWithoutAccountOrRelationIsRefusedBeforeSending) {
    vqClassMgrListScene* screen = openVerified(vqClassMgrListScene::kPupilMode);
    ASSERT_NE(nullptr, screen);
    clickIn(in(cellOf(screen, 2001), "chaoz"), "bangd");
    // The first confirm has no account and stops there. The second has an account but no relation,
    // so each confirm reaches a different refusal.
    clickIn(dialog("tanc_bangd"), "qur");
    type(dialog("tanc_bangd"), "yanz", "zhang.mum");
    clickIn(dialog("tanc_bangd"), "qur");
    // Neither key is in the installed text table, and such a text appears as its key with "@" in
    // front. The order of the boxes shows that the account is checked before the relation.
    EXPECT_EQ((std::vector<std::string>{"@class_mgr_input_parent_account", "@class_mgr_error_guardian"}),
              dialogs.boxTexts());
    EXPECT_TRUE(server.requestsTo("/platform/relationmanage/bindparent").empty());
    EXPECT_TRUE(dialog("tanc_bangd")->isVisible());
}

TEST_F(ClassMgrMemberActions, RepliesCloseRetryOrAskForTheCodeAgain) {
    // Each row gives the server's answer to a removal and what must follow: 0 closes the dialog
    // and reloads the list, 10002 brings the verification dialog, 10001 and other errors show a
    // message and keep the dialog, and 414000 waits for a device check and then sends again.
    const struct {
        const char* reply;
        bool dialogShown;
        bool verifyShown;
        size_t listReads;  // pupil lists read after opening
        size_t removals;   // removal requests after the SMS device check passed
        const char* message;
    } cases[] = {
        {R"({"result":0})", false, false, 1, 1, ""},
        {R"({"result":10002})", false, true, 0, 1, ""},
        // Still verified here, so the step shows the dialog again at once.
        {R"({"result":10001})", true, false, 0, 1, "Wrong code"},
        {R"({"code":414000})", true, false, 1, 2, ""},
        {R"({"result":7,"msg":"Not this pupil"})", true, false, 0, 1, "Not this pupil"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        // Boxes and toasts pile up over the whole test, and the messages are compared as a
        // complete list, so each case has to begin with none.
        dialogs.boxes.clear();
        dialogs.toasts.clear();
        vqClassMgrListScene* screen = openVerified(vqClassMgrListScene::kPupilMode);
        ASSERT_NE(nullptr, screen);
        // Counted after the screen is open, so the read that filled the list at opening is not
        // taken for a reload.
        const size_t reads = server.requestsTo("/platform/class/getstudentlist").size();
        const size_t removals = server.requestsTo("/platform/edituserinfo/delstudent").size();
        reply("/platform/edituserinfo/delstudent", c.reply);
        clickIn(in(cellOf(screen, 2001), "chaoz"), "tichu");
        clickIn(dialog("tanc_tichu"), "qur");
        settle();
        // After 414000 the removal is held until the device check passes, so this case has a
        // second half that the others lack.
        if (std::string(c.reply).find("414000") != std::string::npos) {
            ASSERT_FALSE(loginServices.smsChecks.empty());
            // The new answer must be in place before the check passes, because passing it sends
            // the removal again; with the old answer it would run into 414000 once more.
            reply("/platform/edituserinfo/delstudent", R"({"result":0})");
            loginServices.PassSmsDeviceCheck();
            settle();
            // The repeated request must carry the same fields as the first, which shows that the
            // pupil chosen is kept through the check.
            EXPECT_EQ(formOf(server, "/platform/edituserinfo/delstudent", removals),
                      formOf(server, "/platform/edituserinfo/delstudent", removals + 1));
            EXPECT_FALSE(dialog("tanc_tichu")->isVisible());
        } else {
            EXPECT_EQ(c.dialogShown, dialog("tanc_tichu")->isVisible());
        }
        EXPECT_EQ(c.removals, server.requestsTo("/platform/edituserinfo/delstudent").size() - removals);
        EXPECT_EQ(c.verifyShown, screen->GetVerifyDialog() && screen->GetVerifyDialog()->getParent());
        EXPECT_EQ(c.listReads, server.requestsTo("/platform/class/getstudentlist").size() - reads);
        // A message may come as a toast or as a box. Joining both lists makes the case fail if it
        // is missing, said twice or joined by another one.
        std::vector<std::string> said = dialogs.toastTexts();
        for (const std::string& text : dialogs.boxTexts())
            said.push_back(text);
        EXPECT_EQ(
            std::string(c.message).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message},
            said);
        harness.director().popScene();
        harness.step();
    }
}

// A tap anywhere on a name or login-name area reaches the button that opens its dialog: the button covers
// the area.
TEST_F(ClassMgrMemberActions, TheEditButtonCoversItsWholeArea) {
    vqClassMgrListScene* screen = openVerified(vqClassMgrListScene::kPupilMode);
    ASSERT_NE(nullptr, screen);
    // Two opposite corners in world coordinates describe the rectangle, so panel and button can be
    // compared although they have different parents.
    auto worldRect = [](cocos2d::CCNode* node) {
        const cocos2d::CCPoint low = node->convertToWorldSpace(cocos2d::CCPointZero);
        const cocos2d::CCPoint high = node->convertToWorldSpace(
            cocos2d::CCPoint(node->getContentSize().width, node->getContentSize().height));
        return std::vector<float>{low.x, low.y, high.x, high.y};
    };
    for (const char* area : {"Panel_122", "Panel_122_0"}) {
        SCOPED_TRACE(area);
        CLCBase* panel = in(cellOf(screen, 2001), area);
        ASSERT_NE(nullptr, panel);
        CLCBase* button = in(panel, "Button_266");
        ASSERT_NE(nullptr, button);
        // The floats are compared exactly: a button that is moved, or is larger or smaller than
        // its panel, fails.
        EXPECT_EQ(worldRect(panel), worldRect(button));
    }
}

TEST_F(ClassMgrMemberActions, AManagerChangeSetsTheBadgeWithoutReloading) {
    vqClassMgrListScene* screen = openVerified(vqClassMgrListScene::kTeacherMode);
    ASSERT_NE(nullptr, screen);
    const size_t reads = server.requestsTo("/platform/class/getteacherlist").size();
    // In a teacher's cell "mima" is the manager switch, whereas in a pupil's cell the control of
    // that name opens the password dialog. The request goes out without a dialog to confirm.
    clickIn(cellOf(screen, 1002), "mima");
    settle();
    EXPECT_EQ((std::vector<std::string>{"user_id=1002", "zone_id=601", "add=1"}),
              formOf(server, "/platform/class/setclassmanager"));
    // The cell is looked up again after the reply, so the checks read the cell that the list shows
    // now.
    CLCBase* cell = cellOf(screen, 1002);
    EXPECT_TRUE(in(cell, "zhangh")->isVisible());
    EXPECT_EQ("Cancel manager", dynamic_cast<CLCButton*>(in(cell, "mima"))->title);
    // The badge and the title have changed although the teacher list was not read again, so they
    // come from the data held on the client.
    EXPECT_EQ(reads, server.requestsTo("/platform/class/getteacherlist").size());

    clickIn(cellOf(screen, 1002), "mima");
    settle();
    // Index 1 is the second request to this path; the add=1 request is still recorded at index 0.
    EXPECT_EQ((std::vector<std::string>{"user_id=1002", "zone_id=601", "add=0"}),
              formOf(server, "/platform/class/setclassmanager", 1));
    EXPECT_FALSE(in(cellOf(screen, 1002), "zhangh")->isVisible());
}

}  // namespace

namespace {

TEST_F(ClassMgrMemberActions, ACancelledVerificationOpensAgainAndTakesRealTaps) {
    vqClassMgrListScene* screen = openVerified(vqClassMgrListScene::kPupilMode);
    ASSERT_NE(nullptr, screen);
    openUnverified();
    // The clock is moved on by a second before each tap, so no two taps carry the same time.
    clock.advance(1000);
    tap(in(in(cellOf(screen, 2002), "chaoz"), "mima"));
    ASSERT_NE(nullptr, screen->GetVerifyDialog());
    clock.advance(1000);
    tap(in(screen->GetVerifyDialog()->GetTree(), "quxiao"));
    // Two steps let the cancelled dialog leave the tree; the screen keeps the pointer, and only
    // the parent becomes null.
    harness.steps(2);
    EXPECT_EQ(nullptr, screen->GetVerifyDialog()->getParent());
    clock.advance(1000);
    tap(in(in(cellOf(screen, 2002), "chaoz"), "mima"));
    vqClassMgrVerifyDialog* verify = screen->GetVerifyDialog();
    ASSERT_NE(nullptr, verify);
    // The second opening is the point of the test: a dialog that was cancelled once has to be
    // attached again, with buttons that still work.
    ASSERT_NE(nullptr, verify->getParent());
    clock.advance(1000);
    tap(in(verify->GetTree(), "fasong"));
    auto* send = dynamic_cast<CLCButton*>(in(verify->GetTree(), "fasong"));
    EXPECT_TRUE(
        harness.stepUntil([&] { return send->IsSelected() && vqClassMgrHelper::GetWaitingCount() == 0; }));
    clock.advance(1000);
    // The edit is tapped before "quxiao", so the cancel button is also tried after the edit has
    // taken a touch.
    tap(in(verify->GetTree(), "yanz"));
    clock.advance(1000);
    tap(in(verify->GetTree(), "quxiao"));
    harness.steps(2);

    // A shown dialog's buttons take real taps before the cells beneath them.
    screen = openVerified(vqClassMgrListScene::kPupilMode);
    clock.advance(1000);
    tap(in(in(cellOf(screen, 2002), "chaoz"), "mima"));
    ASSERT_TRUE(dialogShown(screen, "tanc_mima"));
    clock.advance(1000);
    tap(in(dialog("tanc_mima"), "qur"));
    settle();
    // The form names pupil 2002, so the tap reached the dialog's own button and the member chosen
    // before is still the one acted on.
    EXPECT_EQ((std::vector<std::string>{"user_id=2002", "user_role=1"}),
              formOf(server, "/platform/edituserinfo/resetpassword"));
}

// The controls below root (itself included) that take taps, with the middle of each in the world.
void CollectButtons(cocos2d::CCNode* root, std::vector<std::pair<CLCBase*, cocos2d::CCPoint>>* out) {
    // A hidden node ends the walk for its whole subtree, since children of a hidden parent are not
    // drawn even if they are marked visible themselves.
    if (!root || !root->isVisible())
        return;
    if (auto* button = dynamic_cast<CLCButton*>(root)) {
        const cocos2d::CCSize size = button->getContentSize();
        // Half the content size, taken from the node's lower left corner, is its middle whatever
        // its anchor point is. The walk then goes on into the button's children, so nested buttons
        // are listed too.
        out->emplace_back(button,
                          button->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
    }
    cocos2d::CCArray* children = root->getChildren();
    // A node without children may have no array at all, so the pointer is tested before count().
    for (unsigned i = 0; children && i < children->count(); ++i)
        CollectButtons(static_cast<cocos2d::CCNode*>(children->objectAtIndex(i)), out);
}

// Taps inside a member dialog that none of its own controls takes stay in it: the cells' buttons beneath it
// neither switch to another member nor open another dialog.
TEST_F(ClassMgrMemberActions, TapsInsideAMemberDialogStayInIt) {
    vqClassMgrListScene* screen = openVerified(vqClassMgrListScene::kPupilMode);
    ASSERT_NE(nullptr, screen);
    // Gathered before the dialog opens, together with "Button_100" of the screen, as the points
    // where a touch could fall through to something beneath.
    std::vector<std::pair<CLCBase*, cocos2d::CCPoint>> beneath;
    for (int pupil : {2001, 2002, 2003})
        CollectButtons(cellOf(screen, pupil), &beneath);
    CollectButtons(in(static_cast<CLCBase*>(screen->rootControl), "Button_100"), &beneath);
    clock.advance(1000);
    tap(in(in(cellOf(screen, 2002), "chaoz"), "mima"));
    CLCBase* shown = dialog("tanc_mima");
    ASSERT_TRUE(dialogShown(screen, "tanc_mima"));
    std::vector<std::pair<CLCBase*, cocos2d::CCPoint>> own;
    CollectButtons(shown, &own);
    const cocos2d::CCSize size = shown->getContentSize();
    const cocos2d::CCPoint corner = shown->convertToWorldSpace(cocos2d::CCPoint(0, 0));
    // Built from the world position of the lower left corner and the content size, which fits as
    // long as the dialog is drawn unscaled.
    const cocos2d::CCRect area(corner.x, corner.y, size.width, size.height);
    // Tests the full extent of each dialog button and not its middle, since a tap near its edge
    // would press it as well.
    auto onOwnControl = [&](const cocos2d::CCPoint& point) {
        for (const auto& [control, middle] : own) {
            const cocos2d::CCSize extent = control->getContentSize();
            const cocos2d::CCPoint start = control->convertToWorldSpace(cocos2d::CCPoint(0, 0));
            if (cocos2d::CCRect(start.x, start.y, extent.width, extent.height).containsPoint(point))
                return true;
        }
        return false;
    };
    int tried = 0;
    for (const auto& [button, middle] : beneath) {
        // Points outside the dialog prove nothing about it, and points on its own buttons would
        // rightly confirm or close it.
        if (!area.containsPoint(middle) || onOwnControl(middle))
            continue;
        ++tried;
        clock.advance(1000);
        harness.tap(middle);
        settle();
        // Checked after every tap, so the name of the button beneath tells which one let the touch
        // through.
        EXPECT_TRUE(dialogShown(screen, "tanc_mima")) << button->name;
    }
    // Without this the test would pass with no tap made at all if a changed layout left no cell
    // button under the dialog.
    ASSERT_GT(tried, 0) << "no cell button lies under the dialog";
    clock.advance(1000);
    tap(in(shown, "qur"));
    settle();
    // One request for 2002 proves two things: no earlier tap sent anything, and none moved the
    // dialog on to another pupil.
    ASSERT_EQ(1u, server.requestsTo("/platform/edituserinfo/resetpassword").size());
    EXPECT_EQ((std::vector<std::string>{"user_id=2002", "user_role=1"}),
              formOf(server, "/platform/edituserinfo/resetpassword"));
}

}  // namespace
