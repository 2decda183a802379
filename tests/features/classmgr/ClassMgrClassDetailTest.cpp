/*
 * Runs the class detail screen against canned HTTP replies and checks what it shows, what it sends
 * and where it leads. A test signs a user in through start(), which registers the replies, then
 * calls open(), which builds a class record from JSON and waits until the card and the head
 * teacher's phone are there. From then on controls are found by name and clicked or tapped, the
 * harness steps frames until a reply has been taken in, and the form fields recorded by the server
 * are compared. Replies are fixed when they are registered, so a changed teacher list needs
 * setting before start() or a new registration.
 */
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/classmgr/records/CClassMgrClassInfo.h"
#include "features/classmgr/screens/vqClassMgrClassDetailScene.h"
#include "features/classmgr/vqClassMgrHelper.h"
#include "runtime/vqEventIds.h"
#include "testing/FakeHttpServer.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "tests/features/classmgr/ClassMgrTexts.h"
#include "tests/features/classmgr/RecordingClassMgrScreens.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// kMe signs in and kOtherHead stands for a head teacher who is someone else. start() registers a
// profile reply for both, which open() relies on when it waits for the phone.
constexpr int kMe = 1001;
constexpr int kOtherHead = 1007;

class ClassMgrClassDetail : public vqtest::SignedInScreenFixture {
protected:
    // School 501 here must agree with the school_zone_id that open() writes into the class record.
    void start(vqtest::SessionUser user) {
        startSignedIn(app, server, user.inSchool(501), kClassMgrTestTexts);
        // The teachers text is joined into the reply here, once. Assigning the member later does
        // not change what this route answers.
        server.on("POST", "/platform/class/getteacherlist",
                  vqtest::jsonReply(R"({"result":0,"data":{"teachers":)" + teachers + "}}"));
        // This count is what the groups row shows as "2 groups".
        server.on("POST", "/platform/classsquad/geteachersquadcnt",
                  vqtest::jsonReply(R"({"result":0,"data":{"squad_cnt":2}})"));
        // Both heads answer with the same phone number, so the visibility test can expect one
        // number whoever leads the class.
        for (int head : {kMe, kOtherHead})
            server.on("GET", "/rest/userinfo/full/" + std::to_string(head),
                      vqtest::jsonReply(R"({"result":0,"uig":[{"uid":1,"phoneno":"13900001001"}]})"));
        runScene();
    }
    // Opens the screen for class 601 and returns it once loaded. The checks inside are EXPECTs,
    // which do not stop the test, so the result can be null and callers assert on it before use.
    vqClassMgrClassDetailScene* open(int head, int admitMode = 4) {
        vqJson json;
        json.parse(
            (R"({"zone_id":601,"school_zone_id":501,"grade":1,"name":"Primary 3, Class 1","class_no":1,)"
             R"("student_count":30,"admit_mode":)" +
             std::to_string(admitMode) + R"(,"headmaster_user_id":)" + std::to_string(head) + "}")
                .c_str());
        CClassMgrClassInfo* classInfo = CClassMgrClassInfo::createWithJson(&json);
        EXPECT_TRUE(vqClassMgrClassDetailScene::Open(classInfo));
        // The director swaps scenes at the start of a frame, so the new scene is the running one
        // only after a step.
        harness.step();
        // The screen is reached through the scene's user object. The cast gives null when another
        // kind of screen is running.
        auto* detail = dynamic_cast<vqClassMgrClassDetailScene*>(
            cocos2d::CCDirector::sharedDirector()->getRunningScene()->getUserObject());
        // detail is tested first, so a failed cast ends as a failed wait and not as a null
        // dereference. Waiting for the phone means the profile reply has been handled too.
        EXPECT_TRUE(harness.stepUntil(
            [&] { return detail && detail->GetCard() && !detail->GetHeadTeacherPhone().empty(); }));
        return detail;
    }
    // Hides the base lookup to return the widget type. The qualified call is needed, since a plain
    // named() would call itself.
    CLCBase* named(const char* name) {
        return static_cast<CLCBase*>(vqtest::SignedInScreenFixture::named(name));
    }
    // Controls live in three places: the board row has its own getter, three controls are searched
    // inside the card, and the others are looked up by the fixture. A control that is not found
    // counts as not shown. Only the control's own flag is read, so a hidden parent does not make
    // it false.
    bool shown(vqClassMgrClassDetailScene* detail, const char* name) {
        if (std::string(name) == "board")
            return detail->GetBoardRow()->isVisible();
        CLCBase* control =
            std::string(name) == "tolmo" || std::string(name) == "zhuan" || std::string(name) == "dadianhua"
                ? detail->GetCard()->FindByName(name)
                : named(name);
        return control && control->isVisible();
    }
    // Joins the fields of every request to the path into one list, oldest request first. Two
    // requests with two fields each give four entries, so a test with several requests must expect
    // them all or read a single request itself.
    std::vector<std::string> formOf(const std::string& path) {
        std::vector<std::string> fields;
        for (const vqtest::RecordedRequest& request : server.requestsTo(path))
            for (const auto& [name, value] : request.form)
                fields.push_back(name + "=" + value);
        return fields;
    }
    // Searches below the rename panel, so a control with the same name elsewhere on the screen is
    // not picked up.
    CLCBase* inRenamePanel(const char* name) { return named("tanc_xiugai")->FindByName(name); }

    // By default the signed-in user is the one teacher in the list, with role 8, the role that the
    // "manager" case below also uses.
    std::string teachers = R"([{"id":1001,"role":8}])";
    vqtest::FakeHttpServer server;
    vqtest::RecordingClassMgrScreens screens;
    // Declared after screens, so it is destroyed first and the registration never outlives the
    // object it refers to.
    vqtest::ScopedService<vqClassMgrScreens> screensRegistered{screens};
    vqtest::TestAppBase app;
};

// One row of the visibility table: the session role, the head teacher, the teacher list and the
// extra power on the input side, and the expected visibility of seven controls on the other.
struct Standing {
    const char* who;
    int role;
    int head;
    const char* teachers;
    bool power;
    // The order must match names[] in the test, which also reads index 5 (tongji) on its own.
    std::vector<bool> look;  // jies, tolmo, zhuan, gaim, shenhe, tongji, board
};

class ClassMgrVisibility : public ClassMgrClassDetail, public testing::WithParamInterface<Standing> {};

TEST_P(ClassMgrVisibility, WhoSeesWhatFollowsTheUsersStanding) {
    const Standing& c = GetParam();
    const char* names[] = {"jies", "tolmo", "zhuan", "gaim", "shenhe", "tongji", "board"};
    // Must come before start(), which copies the text into the reply.
    teachers = c.teachers;
    vqtest::SessionUser user = vqtest::SessionUser::teacher(kMe);
    // Replaces the role that teacher() gave, which is how the pupil case gets role 1.
    user.role = c.role;
    start(user);
    // Granted after sign-in but before open(), so the screen finds it when it works out what to
    // show.
    if (c.power)
        session.powers[1121] = {};
    vqClassMgrClassDetailScene* detail = open(c.head);
    ASSERT_NE(nullptr, detail);
    // Comparing whole vectors makes a failure print the seven flags together.
    std::vector<bool> look;
    for (const char* name : names)
        look.push_back(shown(detail, name));
    EXPECT_EQ(c.look, look);
    // This control stays hidden in all five cases, although the phone number itself is shown.
    EXPECT_FALSE(shown(detail, "dadianhua"));
    EXPECT_EQ("13900001001", dynamic_cast<CLCText*>(detail->GetCard()->FindByName("shouji"))->text);
    // With tongji hidden, shenhe takes over its height, so the list has no gap.
    if (std::string(c.who) == "teacher") {
        EXPECT_EQ(named("tongji")->getPositionY(), named("shenhe")->getPositionY());
    }
    // A hidden row takes no tap at its place.
    if (!c.look[5]) {
        tap(named("tongji")->FindByName("dianji"));
        EXPECT_TRUE(screens.asked.empty());
    }
}

// "head" and "manager" have the same role 8 and differ in tolmo and zhuan, which swap. "manager"
// and "teacher" differ in role alone: 8 turns on jies, gaim, tongji and board. "power" shows all
// seven with role 0. The who text becomes the test name's suffix, so it must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Standings, ClassMgrVisibility,
    testing::Values(
        Standing{
            "head", 3, kMe, R"([{"id":1001,"role":8}])", false, {true, false, true, true, true, true, true}},
        Standing{"power",
                 3,
                 kOtherHead,
                 R"([{"id":1001,"role":0}])",
                 true,
                 {true, true, true, true, true, true, true}},
        Standing{"manager",
                 3,
                 kOtherHead,
                 R"([{"id":1001,"role":8}])",
                 false,
                 {true, true, false, true, true, true, true}},
        Standing{"teacher",
                 3,
                 kOtherHead,
                 R"([{"id":1001,"role":0}])",
                 false,
                 {false, true, false, false, true, false, false}},
        Standing{"pupil", 1, kOtherHead, R"([])", false, {false, true, false, false, false, false, false}}),
    [](const testing::TestParamInfo<Standing>& info) { return std::string(info.param.who); });

TEST_F(ClassMgrClassDetail, TheBackKeyLeavesAsTheBackButtonDoes) {
    start(vqtest::SessionUser::teacher(kMe));
    ASSERT_NE(nullptr, open(kMe));
    // Kept to compare with later: leaving is proven by another scene running, whichever one it is.
    cocos2d::CCScene* shown = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    ASSERT_TRUE(harness.backKey());
    harness.step();
    EXPECT_NE(shown, cocos2d::CCDirector::sharedDirector()->getRunningScene());
}

TEST_F(ClassMgrClassDetail, TheFirstEntryLoadsTeachersAndGroupsAndAReturnOnlyRedraws) {
    start(vqtest::SessionUser::teacher(kMe));
    vqClassMgrClassDetailScene* detail = open(kMe);
    ASSERT_NE(nullptr, detail);
    // The numbers have different sources: 30 is student_count in the class record, 1 is the length
    // of the teacher list, 2 comes from the group count reply and 601 is the record's zone_id.
    EXPECT_EQ("30 people", dynamic_cast<CLCText*>(named("xues")->FindByName("txt2"))->text);
    EXPECT_EQ("1 people", dynamic_cast<CLCText*>(named("laos")->FindByName("txt2"))->text);
    EXPECT_EQ("2 groups", dynamic_cast<CLCText*>(named("fenz")->FindByName("shuliang"))->text);
    EXPECT_EQ("601", dynamic_cast<CLCText*>(named("hao"))->text);
    EXPECT_TRUE(named("fenz")->isVisible());
    EXPECT_TRUE(named("tuichu")->isVisible());
    EXPECT_EQ(std::vector<std::string>{"clsid=601"}, formOf("/platform/classsquad/geteachersquadcnt"));
    click(FindChildAs<CLCButton>(named("xues"), "dianji"));
    EXPECT_EQ(std::vector<std::string>{"members1"}, screens.asked);
    // Uncovers the detail screen again. The extra frames give a repeated load time to reach the
    // server, so the counts of 1 below mean that none was sent.
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.steps(3);
    EXPECT_EQ(1u, server.requestsTo("/platform/class/getteacherlist").size());
    EXPECT_EQ(1u, server.requestsTo("/rest/userinfo/full/1001").size());
}

TEST_F(ClassMgrClassDetail, HiddenDialogEditsTakeNoTapsFromTheRowsBeneath) {
    start(vqtest::SessionUser::teacher(kMe));
    ASSERT_NE(nullptr, open(kMe));
    // The rename and code panels' edits lie over these rows while hidden.
    for (const char* row : {"xues", "laos"}) {
        tap(named(row)->FindByName("dianji"));
        // Each tap has opened a screen on top, which must go before the next row can be tapped.
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.steps(2);
    }
    EXPECT_EQ((std::vector<std::string>{"members1", "members3"}), screens.asked);
}

TEST_F(ClassMgrClassDetail, RenamingSendsANumberOrAName) {
    start(vqtest::SessionUser::teacher(kMe));
    // The reply's name differs from both typed names, so the label check below proves that the
    // server's name is shown and not the typed one.
    server.on("POST", "/platform/class/changeclassname",
              vqtest::jsonReply(R"({"result":0,"data":{"class_info":{"zone_id":601,"name":"New name"}}})"));
    vqClassMgrClassDetailScene* detail = open(kMe);
    ASSERT_NE(nullptr, detail);
    // Digits followed by 班 go out as class_no, so "3班" sends 3. A bare number is a name: " 3 "
    // loses its spaces and is sent as custom_name=3.
    struct Case {
        const char* typed;
        std::vector<std::string> fields;
    } cases[] = {{"3班", {"zone_id=601", "class_no=3"}}, {" 3 ", {"zone_id=601", "custom_name=3"}}};
    size_t sent = 0;
    for (const Case& c : cases) {
        click(dynamic_cast<CLCButton*>(named("gaim")));
        ASSERT_TRUE(named("tanc_xiugai")->isVisible());
        dynamic_cast<CLCEdit*>(inRenamePanel("banm"))->SetText(c.typed);
        click(dynamic_cast<CLCButton*>(inRenamePanel("qur")));
        // Two waits are needed. The server records the request before the screen has handled the
        // reply, and the label is settled only once the panel has closed.
        ASSERT_TRUE(harness.stepUntil(
            [&] { return server.requestsTo("/platform/class/changeclassname").size() > sent; }));
        ++sent;
        ASSERT_TRUE(harness.stepUntil([&] { return !named("tanc_xiugai")->isVisible(); }));
        const std::vector<vqtest::RecordedRequest> renames =
            server.requestsTo("/platform/class/changeclassname");
        std::vector<std::string> fields;
        // Only the newest request is read here, because formOf() would add the fields of the
        // earlier round.
        for (const auto& [name, value] : renames.back().form)
            fields.push_back(name + "=" + value);
        EXPECT_EQ(c.fields, fields) << c.typed;
        EXPECT_EQ("New name", dynamic_cast<CLCText*>(named("banname"))->text);
    }
    // A real tap on cancel closes the panel (the hidden panels' buttons at the same place take none).
    click(dynamic_cast<CLCButton*>(named("gaim")));
    tap(inRenamePanel("quxiao"));
    harness.steps(3);
    EXPECT_FALSE(named("tanc_xiugai")->isVisible());
    click(dynamic_cast<CLCButton*>(named("gaim")));
    // Blanks and tabs alone count as no name: a box asks for one and the request count stays at 2.
    dynamic_cast<CLCEdit*>(inRenamePanel("banm"))->SetText("  \t ");
    click(dynamic_cast<CLCButton*>(inRenamePanel("qur")));
    EXPECT_EQ("@class_mgr_class_create_requre_name", dialogs.boxTexts().back());
    EXPECT_EQ(sent, server.requestsTo("/platform/class/changeclassname").size());
}

TEST_F(ClassMgrClassDetail, TheAdmitModeFlipsBackWhenTheChangeFails) {
    start(vqtest::SessionUser::teacher(kMe));
    server.on("POST", "/platform/class/setadmitmode", vqtest::jsonReply(R"({"result":0})"));
    vqClassMgrClassDetailScene* detail = open(kMe, 4);
    ASSERT_NE(nullptr, detail);
    // A checked box stands for mode 4 and an unchecked one for mode 2, so opening with 4 starts it
    // checked.
    auto* box = dynamic_cast<CLCCheckButton*>(named("CheckBox_49"));
    ASSERT_TRUE(box->checked);
    click(box);
    EXPECT_FALSE(box->checked);
    // The change is taken in once the class holds it and no waiting box (this screen's other requests too)
    // holds the touches back.
    ASSERT_TRUE(harness.stepUntil([&] {
        return detail->GetClass()->m_nAdmitMode == 2 && vqClassMgrHelper::GetWaitingCount() == 0 &&
               !dialogs.waitingShown;
    }));
    // Replaces the route, so the first change succeeds and the second is refused.
    server.on("POST", "/platform/class/setadmitmode", vqtest::jsonReply(R"({"result":3,"msg":"Not now"})"));
    // The box turns at once, before the next frame can bring the refusal.
    box->event.Fire(CLCButton::kEventClicked, box, nullptr);
    EXPECT_TRUE(box->checked);
    ASSERT_TRUE(harness.stepUntil([&] { return !box->checked; }));
    // Both requests in order: 2 for the accepted change, then 4 for the refused one. The class
    // therefore still holds 2 at the end.
    EXPECT_EQ((std::vector<std::string>{"zone_id=601", "admit_mode=2", "zone_id=601", "admit_mode=4"}),
              formOf("/platform/class/setadmitmode"));
    EXPECT_EQ(2, detail->GetClass()->m_nAdmitMode);
}

TEST_F(ClassMgrClassDetail, TheHeadTeacherStaysAndOtherTeachersLeaveAfterConfirming) {
    start(vqtest::SessionUser::teacher(kMe));
    vqClassMgrClassDetailScene* detail = open(kMe);
    ASSERT_NE(nullptr, detail);
    click(dynamic_cast<CLCButton*>(named("tuichu")));
    EXPECT_EQ("@class_mgr_class_master_quit_class", dialogs.boxTexts().back());
    EXPECT_TRUE(server.requestsTo("/platform/class/teacherexitclass").empty());
    // Removes the first detail screen, so the second one opens over the scene that the test
    // expects to return to.
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.step();

    teachers = R"([{"id":1001,"role":0}])";
    // Registered again because start() has already fixed the old list in its reply.
    server.on("POST", "/platform/class/getteacherlist",
              vqtest::jsonReply(R"({"result":0,"data":{"teachers":)" + teachers + "}}"));
    server.on("POST", "/platform/class/teacherexitclass", vqtest::jsonReply(R"({"result":0})"));
    cocos2d::CCScene* below = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    detail = open(kOtherHead);
    ASSERT_NE(nullptr, detail);
    click(dynamic_cast<CLCButton*>(named("tuichu")));
    EXPECT_EQ("@class_mgr_quit_class", dialogs.boxTexts().back());
    dialogs.press(vqAnswers::kOk);
    // Leaving ends on the scene that lay below the detail screen, once the server has accepted the
    // request.
    ASSERT_TRUE(
        harness.stepUntil([&] { return cocos2d::CCDirector::sharedDirector()->getRunningScene() == below; }));
    EXPECT_EQ(std::vector<std::string>{"zone_id=601"}, formOf("/platform/class/teacherexitclass"));
}

TEST_F(ClassMgrClassDetail, ABoardOfAnotherKindOfClassIsRefused) {
    start(vqtest::SessionUser::teacher(kMe));
    // The 404 is the result field inside the JSON body, and the screen answers it with a box of
    // its own.
    server.on("POST", "/classshow/api/queryclassdeviceownstatus", vqtest::jsonReply(R"({"result":404})"));
    vqClassMgrClassDetailScene* detail = open(kMe);
    ASSERT_NE(nullptr, detail);
    click(FindChildAs<CLCButton>(detail->GetBoardRow(), "dianji"));
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxTexts().empty(); }));
    EXPECT_EQ("@class_mgr_divavu_not_support", dialogs.boxTexts().back());
    // schoolid is the record's school_zone_id and classid its zone_id.
    EXPECT_EQ((std::vector<std::string>{"schoolid=501", "classid=601"}),
              formOf("/classshow/api/queryclassdeviceownstatus"));
}

}  // namespace
