/*
 * Walks a parent through joining a class, from the start screen with its scanned and preset links
 * to the phone screen that looks up a head teacher's classes. A test signs in where it needs a
 * session, pushes a screen, taps or submits, and then compares what the fake platform was asked,
 * which boxes were shown and which screen is on top. The fixture gives default replies for the
 * class info, the application and the user info. The teacher's class list has no default, so a
 * test that submits a phone sets that reply first. Requests and boxes pile up during a test, so
 * repeated steps clear the boxes or compare against an earlier count.
 */
#include "features/login/registration/vqRegisterJoinClassScene.h"

#include "app/public/vqApiSvr.h"
#include "app/public/CUserLoginInfo.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/TextField.h"
#include "features/classmgr/vqClassShareLink.h"
#include "features/login/registration/vqRegisterJoinClassByNoScene.h"
#include "features/login/registration/vqRegisterJoinClassByPhoneScene.h"
#include "features/login/registration/vqRegisterJoinClassSuccessScene.h"
#include "features/login/registration/vqRegisterSelectClassScene.h"
#include "features/login/vqSideScene.h"
#include "runtime/vqEventIds.h"
#include "testing/ScopedService.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/CLCText.h"
#include "tests/features/login/LoginScreenFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using logintest::json;

// These paths are used both to register replies and to filter the recorded requests, where the
// whole path has to be equal.
constexpr const char* kClassInfoPath = "/platform/class/getclassinfo";
constexpr const char* kApplyPath = "/platform/class/applyjoinclass";
constexpr const char* kUserInfoPath = "/platform/userinfo/getuserinfo";
constexpr const char* kClassesPath = "/platform/class/getteacherclasslist";

// A signed-in parent (3001) with a session over one fake platform, and the screens of joining a class.
class JoinClassRoads : public logintest::LoginScreen {
protected:
    void SetUp() override {
        // Only the texts whose wording matters are installed. A box text that has no entry here is
        // expected as "@" followed by its id, as in "@class_mgr_class_join_fail3".
        installTextTables(R"({"MsgStrings":{"msg_reg_is_join_class":"Join %s?"},)"
                          R"("RscStrings":{"reg_teacher_phone_tips2":"By the teacher's phone"}})");
        server.on("POST", kClassInfoPath,
                  json(R"({"result":0,"data":{"class_info":{"school_zone_id":501,"name":"Class 1",)"
                       R"("headmaster_user_id":1001}}})"));
        server.on("POST", kApplyPath, json(R"({"result":0,"data":{"auto_admit":0}})"));
        server.on("POST", kUserInfoPath,
                  json(R"({"result":0,"data":{"user_info":{"id":1001,"login_name":"13900001001",)"
                       R"("name":"Wang"}}})"));
        // Class links name the fake as their share server.
        ASSERT_NO_FATAL_FAILURE(launch(R"(,"MainServer":")" + server.baseUrl() + R"(","ShareServer":")" +
                                       server.baseUrl() + "\""));
        runScene();
    }
    // Declaring a signIn here hides the inherited one, so the call has to name the base class.
    void signIn() {
        SignedInScreenFixture::signIn(app, {.id = 3001, .loginName = "parent01", .token = "token-1"});
    }
    // The screen object travels as the user data of its cocos scene. The cast from void* checks
    // nothing, so that data has to be a CEasyScene pointer or null. Callers narrow the result with
    // dynamic_cast, which gives null when another screen is on top.
    CEasyScene* running() {
        cocos2d::CCScene* scene = harness.director().getRunningScene();
        return scene ? static_cast<CEasyScene*>(scene->getUserData()) : nullptr;
    }
    // The director swaps scenes at the next frame, so without the step running() would still give
    // the screen below. A fatal assertion only leaves this helper, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    void push(cocos2d::CCScene* scene) {
        ASSERT_NE(scene, nullptr);
        harness.director().pushScene(scene);
        harness.step();
    }
    // The extra frame after the waiting box has gone lets the screen act on the reply, for example
    // by opening another screen, before the test looks.
    void settle() {
        harness.stepUntil([&] { return !dialogs.waitingShown; });
        harness.step();
    }
    void submitPhone(const std::string& phone) {
        auto* field = dynamic_cast<cocos2d::ui::TextField*>(running()->GetWidget(nullptr, "TextField_35"));
        ASSERT_NO_FATAL_FAILURE(tap(field));
        // Each 0x7f deletes one character and the loop ends on an empty string. Tests submit more
        // than once on one screen, and the second number would otherwise be appended to the first.
        while (*field->getStringValue())
            harness.typeText("\x7f");
        harness.typeText(phone.c_str());
        ASSERT_NO_FATAL_FAILURE(tap(running()->GetWidget(nullptr, "Button_25")));
        settle();
    }
    // Gives copies in the order of server.requests(), so index 0 is the first request to the path
    // and the result does not change when more arrive.
    std::vector<vqtest::RecordedRequest> requestsOf(const char* path) {
        std::vector<vqtest::RecordedRequest> found;
        for (const vqtest::RecordedRequest& request : server.requests())
            if (request.path == path)
                found.push_back(request);
        return found;
    }
    // Waits for the result screen the application ends in.
    vqRegisterJoinClassSuccessScene* result() {
        // The outcome of the wait is dropped: if the screen never comes, the cast below gives null
        // and the caller's ASSERT_NE reports it.
        harness.stepUntil(
            [&] { return dynamic_cast<vqRegisterJoinClassSuccessScene*>(running()) != nullptr; });
        return dynamic_cast<vqRegisterJoinClassSuccessScene*>(running());
    }

    // The registration is built from this object, so it is declared after it. Members are
    // destroyed in reverse order, which ends the registration while the service still exists.
    vqClassShareLink classLinks;
    vqtest::ScopedService<vqClassManagementServices> classLinksRegistered{classLinks};
};

// The name of who joins comes from the name store once someone is signed in, else it is the text the
// opener gave; the avatar is the child's, else the owner's, else the signed-in user's.
TEST_F(JoinClassRoads, TheStartScreenShowsWhoJoins) {
    // The two rows without a session come first, because a sign-in is not undone inside the loop.
    // The last row shows that a session alone does not name anybody: with neither owner nor child
    // the given text stays, while the avatar falls back to the signed-in 3001.
    struct Case {
        bool signedIn;
        int ownerId;
        int pupilId;
        int namedId;   // 0: the display text
        int avatarId;  // 0: none
    } const cases[] = {
        {false, 0, 0, 0, 0},         {false, 3001, 0, 0, 3001},
        {true, 3001, 0, 3001, 3001}, {true, 3001, 2077, 2077, 2077},
        {true, 0, 0, 0, 3001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ownerId) + "/" + std::to_string(c.pupilId) +
                     (c.signedIn ? " signed in" : ""));
        if (c.signedIn)
            signIn();
        ASSERT_NO_FATAL_FAILURE(
            push(vqRegisterJoinClassScene::scene(c.ownerId, c.pupilId, "13900003001", 0)));
        auto* start = dynamic_cast<vqRegisterJoinClassScene*>(running());
        ASSERT_NE(start, nullptr);
        auto* name = dynamic_cast<CLCText*>(start->FindControl("_UserNickName"));
        ASSERT_NE(name, nullptr);
        // Id 0 means the control is bound to no user, and then its plain text has to be the third
        // argument given to the scene.
        EXPECT_EQ(name->userId, c.namedId);
        if (c.namedId == 0) {
            EXPECT_EQ(name->text, "13900003001");
        }
        CLCImage* avatar = start->GetAvatar();
        // A null avatar counts as id 0, so the row without owner and session expects no image
        // control at all.
        EXPECT_EQ(avatar ? avatar->userId : 0, c.avatarId);
        if (avatar) {
            // The avatar is added to the panel beside the placeholder picture, which has to be
            // hidden or both would be drawn.
            EXPECT_EQ(avatar->getParent(), start->FindControl("Panel_44"));
            EXPECT_FALSE(start->FindControl("_userImage")->isVisible());
        }
        // Takes the screen away again, so that each row starts from the same stack.
        harness.director().popScene();
        harness.step();
    }
}

// The number and phone ways open their screens one screen deeper; a scanned class link joins its class at
// once and any other text is refused without asking the platform.
TEST_F(JoinClassRoads, TheStartScreenOpensItsWaysAndJoinsTheClassOfAScannedLink) {
    signIn();
    ASSERT_NO_FATAL_FAILURE(push(vqRegisterJoinClassScene::scene(3001, 2077, "", 0)));
    auto* start = dynamic_cast<vqRegisterJoinClassScene*>(running());
    ASSERT_NE(start, nullptr);
    // The label is looked up inside the button's own control, and its wording comes from the text
    // table installed in SetUp.
    auto* hint =
        dynamic_cast<CLCText*>(CLCBase::AsControl(start->FindControl("Button_260"))->FindByName("Label_260"));
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->text, "By the teacher's phone");
    ASSERT_NO_FATAL_FAILURE(tap(start->FindControl("Button_258")));
    auto* byNumber = dynamic_cast<vqRegisterJoinClassByNoScene*>(running());
    ASSERT_NE(byNumber, nullptr);
    EXPECT_EQ(byNumber->GetPupilId(), 2077);
    EXPECT_EQ(byNumber->GetMode(), 1);
    // Popping only removes the number screen. The start screen stays on the stack below it, so the
    // pointer in start can be used for the next tap.
    harness.director().popScene();
    harness.step();
    ASSERT_NO_FATAL_FAILURE(tap(start->FindControl("Button_260")));
    auto* byPhone = dynamic_cast<vqRegisterJoinClassByPhoneScene*>(running());
    ASSERT_NE(byPhone, nullptr);
    EXPECT_EQ(byPhone->GetMode(), 1);
    harness.director().popScene();
    harness.step();

    const std::string web = server.baseUrl();
    // Each text differs from a good link in one part: the first has the right page with id -1, the
    // second the right server with another page, the third the right page on another server.
    for (const std::string& text : {web + "/class.aspx?class_id=-1", web + "/other.aspx?class_id=601",
                                    std::string("https://elsewhere.test/class.aspx?class_id=601")}) {
        // Cleared for each text, so the comparison below sees only the box this text caused.
        dialogs.boxes.clear();
        // A refused text still returns true: the screen has dealt with the scan, and the refusal
        // shows only in the box.
        EXPECT_TRUE(start->OnScanResult(1, text.c_str())) << text;
        EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@class_mgr_class_join_fail3"}) << text;
    }
    EXPECT_TRUE(start->OnScanResult(1, ""));
    // Checked before the good link is scanned, so it covers the three refused texts and the empty
    // one.
    EXPECT_TRUE(requestsOf(kClassInfoPath).empty());

    // The 601 of the link becomes the zone_id of the class info request, and the child 2077 given
    // to the scene becomes the student_id of the application.
    EXPECT_TRUE(start->OnScanResult(1, (web + "/class.aspx?class_id=601").c_str()));
    ASSERT_NE(result(), nullptr);
    ASSERT_EQ(requestsOf(kClassInfoPath).size(), 1u);
    EXPECT_EQ(requestsOf(kClassInfoPath)[0].formValue("zone_id"), "601");
    ASSERT_EQ(requestsOf(kApplyPath).size(), 1u);
    EXPECT_EQ(requestsOf(kApplyPath)[0].formValue("student_id"), "2077");
}

// A link given in advance is acted on once a session exists: its class is joined, and a link that named
// no class says so and leaves with the box.
TEST_F(JoinClassRoads, APresetClassIsJoinedOnEntryOnceASessionExists) {
    vqRegisterJoinClassScene* waiting = vqRegisterJoinClassScene::create(0, 0, "parent01", 0);
    ASSERT_NE(waiting, nullptr);
    // The preset has to be given before the push, because the screen acts on it when it is
    // entered.
    waiting->SetPresetClass(601);
    ASSERT_NO_FATAL_FAILURE(push(vqSideScene::Wrap(waiting)));
    EXPECT_TRUE(requestsOf(kClassInfoPath).empty()) << "no session, nothing asked";
    harness.director().popScene();
    harness.step();

    signIn();
    // Taken before the push, so an equal depth later proves that the pushed screen has gone.
    const int depth = harness.director().getSceneStackCount();
    vqRegisterJoinClassScene* unnamed = vqRegisterJoinClassScene::create(3001, 0, "", 0);
    // Zero is a preset too: it stands for a link that named no class and brings up the failure box
    // instead of an idle start screen.
    unnamed->SetPresetClass(0);
    ASSERT_NO_FATAL_FAILURE(push(vqSideScene::Wrap(unnamed)));
    ASSERT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@class_mgr_class_join_fail3"});
    dialogs.press(vqAnswers::kOk);
    harness.step();
    EXPECT_EQ(harness.director().getSceneStackCount(), depth) << "the box closes the screen";

    vqRegisterJoinClassScene* preset = vqRegisterJoinClassScene::create(3001, 0, "", 0);
    preset->SetPresetClass(601);
    ASSERT_NO_FATAL_FAILURE(push(vqSideScene::Wrap(preset)));
    ASSERT_NE(result(), nullptr);
    ASSERT_EQ(requestsOf(kApplyPath).size(), 1u);
    EXPECT_EQ(requestsOf(kApplyPath)[0].formValue("zone_id"), "601");
    // A pupil id of 0 goes out as an empty student_id, not as "0".
    EXPECT_EQ(requestsOf(kApplyPath)[0].formValue("student_id"), "") << "the owner joins";
}

// The teacher's only class is asked about once, after the platform gave it; Cancel applies for nothing.
TEST_F(JoinClassRoads, AHeadTeachersOnlyClassIsAskedAboutOnceBeforeTheApplication) {
    signIn();
    // The second entry repeats zone 601 and the last one is a bare number. Both are dropped, which
    // leaves one class, so the screen asks about it directly instead of opening the list.
    server.on("POST", kClassesPath,
              json(R"({"result":0,"data":{"classes":[{"zone_id":601,"school_zone_id":501,"name":"Class 1"},)"
                   R"({"zone_id":601,"school_zone_id":501,"name":"Class 1 again"},7]}})"));
    ASSERT_NO_FATAL_FAILURE(push(vqRegisterJoinClassByPhoneScene::scene(0, 1)));
    ASSERT_NO_FATAL_FAILURE(submitPhone("13900001001"));
    // The lookup is a chain: the phone goes out as loginname, the reply gives user 1001, and that
    // id asks for the classes.
    ASSERT_EQ(requestsOf(kUserInfoPath).size(), 1u);
    EXPECT_EQ(requestsOf(kUserInfoPath)[0].formValue("loginname"), "13900001001");
    ASSERT_EQ(requestsOf(kClassesPath).size(), 1u);
    EXPECT_EQ(requestsOf(kClassesPath)[0].formValue("user_id"), "1001");
    EXPECT_EQ(requestsOf(kClassInfoPath).size(), 1u);
    ASSERT_EQ(dialogs.boxTexts(), std::vector<std::string>{"Join Class 1?"});
    dialogs.press(vqtest::DialogAnswer::Cancel);
    settle();
    EXPECT_TRUE(requestsOf(kApplyPath).empty());

    // The same phone goes in again on the same screen, and the question has to come back: an
    // earlier Cancel is not remembered.
    dialogs.boxes.clear();
    ASSERT_NO_FATAL_FAILURE(submitPhone("13900001001"));
    ASSERT_EQ(dialogs.boxTexts(), std::vector<std::string>{"Join Class 1?"});
    dialogs.press(vqAnswers::kOk);
    vqRegisterJoinClassSuccessScene* shown = result();
    ASSERT_NE(shown, nullptr);
    // One application over both submissions, so the cancelled one sent nothing.
    ASSERT_EQ(requestsOf(kApplyPath).size(), 1u);
    EXPECT_EQ(requestsOf(kApplyPath)[0].formValue("zone_id"), "601");
    EXPECT_EQ(requestsOf(kApplyPath)[0].formValue("student_id"), "");
    EXPECT_EQ(shown->GetOutcome().className, "Class 1");
}

// Several classes are listed without asking the platform about any; the confirmed one is applied for when
// the phone screen shows again, and leaving the list applies for nothing.
TEST_F(JoinClassRoads, SeveralClassesAreListedAndTheConfirmedOneIsAppliedFor) {
    signIn();
    // The middle entry has no zone_id and gets no row, so three entries make two rows and row 1 is
    // class 602.
    server.on(
        "POST", kClassesPath,
        json(
            R"({"result":0,"data":{"classes":[{"zone_id":601,"school_zone_id":501,"name":"Class 1"},)"
            R"({"school_zone_id":501,"name":"No id"},{"zone_id":602,"school_zone_id":502,"name":"Class 2"}]}})"));
    ASSERT_NO_FATAL_FAILURE(push(vqRegisterJoinClassByPhoneScene::scene(2077, 1)));
    auto* phone = running();
    ASSERT_NO_FATAL_FAILURE(submitPhone("13900001001"));
    auto* list = dynamic_cast<vqRegisterSelectClassScene*>(running());
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetRowCount(), 2u);
    harness.director().popScene();
    harness.step();
    EXPECT_EQ(running(), phone);
    // Lets frames pass after the return, so an application started by the phone screen showing
    // again would be on record before the check.
    settle();
    EXPECT_TRUE(requestsOf(kApplyPath).empty()) << "leaving the list applies for nothing";

    ASSERT_NO_FATAL_FAILURE(submitPhone("13900001001"));
    list = dynamic_cast<vqRegisterSelectClassScene*>(running());
    ASSERT_NE(list, nullptr);
    ASSERT_NO_FATAL_FAILURE(tap(list->GetRow(1)));
    ASSERT_EQ(dialogs.boxTexts().back(), "Join Class 2?");
    dialogs.press(vqAnswers::kOk);
    vqRegisterJoinClassSuccessScene* shown = result();
    ASSERT_NE(shown, nullptr);
    // The list entry already carries what the result needs. The outcome below proves its source:
    // the class info reply would have given "Class 1" and school 501, not "Class 2" and 502.
    EXPECT_TRUE(requestsOf(kClassInfoPath).empty());
    ASSERT_EQ(requestsOf(kApplyPath).size(), 1u);
    EXPECT_EQ(requestsOf(kApplyPath)[0].formValue("zone_id"), "602");
    EXPECT_EQ(requestsOf(kApplyPath)[0].formValue("student_id"), "2077");
    EXPECT_EQ(shown->GetOutcome().className, "Class 2");
    EXPECT_EQ(shown->GetOutcome().schoolZoneId, 502);
    EXPECT_EQ(shown->GetOutcome().headmasterId, 1001);
}

// A phone of nobody stops without a word; a user who heads no class is told so.
TEST_F(JoinClassRoads, APhoneOfNoHeadTeacherAppliesForNothing) {
    signIn();
    // A user id of 0 or no user_info ends before the class list is asked for. An empty or absent
    // class list inside data brings the box, while a reply without any data stays silent although
    // the request was made.
    struct Case {
        const char* user;
        const char* classes;
        size_t classRequests;
        std::vector<std::string> boxes;
    } const cases[] = {
        {R"({"result":0,"data":{"user_info":{"id":0}}})", R"({"result":0,"data":{"classes":[]}})", 0, {}},
        {R"({"result":0,"data":{}})", R"({"result":0,"data":{"classes":[]}})", 0, {}},
        {R"({"result":0,"data":{"user_info":{"id":1001}}})",
         R"({"result":0,"data":{"classes":[]}})",
         1,
         {"@msg_reg_not_headmaster"}},
        {R"({"result":0,"data":{"user_info":{"id":1001}}})",
         R"({"result":0,"data":{}})",
         1,
         {"@msg_reg_not_headmaster"}},
        {R"({"result":0,"data":{"user_info":{"id":1001}}})", R"({"result":0})", 1, {}},
    };
    // One screen serves all rows, so replies are replaced per row and requests are counted from
    // the row's start.
    ASSERT_NO_FATAL_FAILURE(push(vqRegisterJoinClassByPhoneScene::scene(0, 1)));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.user) + " " + c.classes);
        server.on("POST", kUserInfoPath, json(c.user));
        server.on("POST", kClassesPath, json(c.classes));
        dialogs.boxes.clear();
        const size_t before = requestsOf(kClassesPath).size();
        ASSERT_NO_FATAL_FAILURE(submitPhone("13900001001"));
        EXPECT_EQ(requestsOf(kClassesPath).size(), before + c.classRequests);
        EXPECT_EQ(dialogs.boxTexts(), c.boxes);
    }
    EXPECT_TRUE(requestsOf(kClassInfoPath).empty());
    EXPECT_TRUE(requestsOf(kApplyPath).empty());
}

}  // namespace
