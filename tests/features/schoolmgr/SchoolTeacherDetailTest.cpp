#include "app/public/vqSchoolMgrContext.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCRetained.h"
#include "engine/core/CCScene.h"
#include "features/classmgr/public/vqClassMgrWaiting.h"
#include "features/schoolmgr/exit/vqExitShoolMngScene.h"
#include "features/schoolmgr/public/vqSchoolMngData.h"
#include "features/schoolmgr/public/vqUserInfo.h"
#include "features/schoolmgr/teachers/vqSchoolMgrSmsGate.h"
#include "features/schoolmgr/teachers/vqSchoolTeacherDetailScene.h"
#include "testing/FakeHttpServer.h"
#include "testing/FakeSessionData.h"
#include "testing/RecordingChat.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/scene/vqPickerScene.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vqtest::jsonReply;

constexpr int kSchool = 501;
constexpr int kOwnId = 1002;
constexpr int kTeacherId = 1003;
constexpr const char* kCodePath = "/api/sendvericode1.ashx";
constexpr const char* kCheckPath = "/platform/edituserinfo/checksmscodesetlongtime";
constexpr const char* kNamePath = "/platform/edituserinfo/changeuname";
constexpr const char* kPasswordPath = "/platform/edituserinfo/resetpassword";
constexpr const char* kRolePath = "/platform/school/setteacherrole";
constexpr const char* kClassesPath = "/platform/class/getteacherclasslist";
constexpr const char* kExtendPath = "/Platform/ExtendInfoManager/GetExtendInfoTeacher";
constexpr const char* kTexts = R"({"RscStrings": {"choolMgr_user_comness": "%d%% done",
  "SchoolMgr_StaffMgr": "Staff", "reg_seconds2retry": "%d s", "setup_modify_phoneno_verify_button": "Send"}})";

// teacher.li, administrator of school 501, on the page of the teacher Zhao Lan, against a loopback
// platform and login server.
class TeacherDetail : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(
            launch(app, server, R"({"setting":{"LoginServer":")" + login.baseUrl() + R"("}})"));
        vqtest::SessionUser user = vqtest::SessionUser::teacher(kOwnId, "Li Ming");
        user.loginName = "teacher.li";
        user.inSchool(kSchool);
        signIn(app, user);
        installTextTables(kTexts);
        runScene();
        session.schoolZoneId = kSchool;
        login.on("POST", kCodePath, jsonReply(R"({"result":0})"));
        server.on("POST", kCheckPath, jsonReply(R"({"result":0,"data":30})"));
        server.on("POST", kClassesPath,
                  jsonReply(R"({"result":0,"data":{"classes":[{"zone_id":602,"name":"Class 2"}]}})"));
        server.on("POST", kExtendPath, jsonReply(R"({"result":0,"data":{"Items":[{"user_completeness":0.456}]}})"));
        server.on("POST", kNamePath, jsonReply(R"({"result":0})"));
        server.on("POST", kPasswordPath, jsonReply(R"({"result":0})"));
        record = vqSchoolMngData::create();
        record->retain();
        teacher = vqUserInfo::create(kTeacherId);
        teacher->retain();
        teacher->name = "Zhao Lan";
        teacher->loginName = "teacher.zhao";
        teacher->userRole = 0x10;
        setLevel(0);
    }
    void TearDown() override {
        server.release();
        EXPECT_TRUE(harness.stepUntil([] { return vqClassMgrWaiting::Count() == 0; }));
    }
    ~TeacherDetail() override {
        CC_SAFE_RELEASE(record);
        CC_SAFE_RELEASE(teacher);
    }
    void setLevel(int level) {
        vqSchoolMgrContext::getInstance().GetAccessLevel();
        vqSchoolMgrContext::getInstance().accessLevel = level;
    }
    void verified() {
        vqSchoolMgrContext::getInstance().setVerifyCode("2468");
        vqSchoolMgrContext::getInstance().GrantVerification(1800);
    }
    vqSchoolTeacherDetailScene* open(vqUserInfo* shown) {
        cocos2d::CCScene* scene = vqSchoolTeacherDetailScene::scene(record, shown, 0, 0);
        EXPECT_NE(nullptr, scene);
        if (!scene)
            return nullptr;
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        harness.step();
        EXPECT_TRUE(harness.stepUntil([] { return vqClassMgrWaiting::Count() == 0; }));
        harness.steps(2);
        return dynamic_cast<vqSchoolTeacherDetailScene*>(scene->getUserObject());
    }
    // The sections the page body shows, by their layout names, and its class rows as "class".
    static std::vector<std::string> shownSections(vqSchoolTeacherDetailScene* page) {
        std::vector<std::string> names;
        int sections = 0;
        for (int i = 0; i < vqSchoolTeacherDetailScene::kSectionCount; ++i) {
            if (page->Section(i)->getParent()) {
                names.push_back(page->Section(i)->name);
                ++sections;
            }
        }
        for (int i = sections; i < page->GetList()->GetCellCount(); ++i)
            names.push_back("class");
        return names;
    }
    static bool shown(CLCBase* parent, const char* name) {
        CLCBase* child = parent ? parent->FindByName(name) : nullptr;
        return child && child->isVisible();
    }
    void typeName(vqSchoolTeacherDetailScene* page, const char* text) {
        dynamic_cast<CLCEdit*>(page->GetEditPopup()->FindByName("shuru"))->SetText(text);
    }
    // Buttons take no second click within a fifth of a second.
    void confirmDialog(CLCBase* popup) {
        harness.advance(1);
        click(dynamic_cast<CLCBase*>(popup->FindByName("qur")));
    }
    void passGate(vqSchoolTeacherDetailScene* page) {
        vqSchoolMgrSmsGate* gate = page->GetGate();
        ASSERT_NE(nullptr, gate);
        ASSERT_NE(nullptr, gate->getParent());
        click(gate->GetSendButton());
        ASSERT_TRUE(login.waitForRequests(1));
        dynamic_cast<CLCEdit*>(gate->GetTree()->FindByName("yanz"))->SetText("2468");
        const size_t boxes = dialogs.boxes.size();
        click(dynamic_cast<CLCBase*>(gate->GetTree()->FindByName("qur")));
        ASSERT_TRUE(harness.stepUntil([&] { return dialogs.boxes.size() > boxes; }));
        dialogs.press(vqtest::DialogAnswer::Ok);
        harness.step();
    }

    vqtest::FakeHttpServer server;
    vqtest::FakeHttpServer login;
    vqtest::TestAppBase app;
    vqtest::RecordingChat chat;
    vqtest::ScopedService<vqChatServices> chatRegistered{chat};
    vqSchoolMngData* record = nullptr;
    vqUserInfo* teacher = nullptr;
};

TEST_F(TeacherDetail, SectionsAndEditsFollowWhoTheTeacherIsAndTheRights) {
    struct Case {
        const char* what;
        int level;
        bool own;
        bool friendOf;
        std::vector<std::string> sections;
        bool edits;
    } cases[] = {
        {"a manager on another teacher", 0, false, false,
         {"Panel_37", "Panel_50_0", "Panel_61", "Panel_72", "Panel_50_0_1_2", "Panel_64_0", "class"}, true},
        {"a manager on the own page", 0, true, false,
         {"Panel_37", "Panel_50_0", "Panel_72", "Panel_50_0_1_2", "Panel_64_0", "Panel_61_0", "class"}, true},
        {"a reader on another teacher", 2, false, false,
         {"Panel_37", "Panel_50_0", "Panel_72", "Panel_50_0_1_2", "Panel_64_0", "class"}, false},
        {"a reader on a friend", 2, false, true,
         {"Panel_37", "Panel_50_0", "Panel_61", "Panel_72", "Panel_50_0_1_2", "Panel_64_0", "class"}, false},
    };
    session.addFriend(1005);  // a friend who is not the teacher shown
    cocos2d::CCRetained<vqUserInfo> own(vqUserInfo::create(kOwnId));
    own->name = "Li Ming";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setLevel(c.level);
        if (c.friendOf)  // the last case: the friend stays for the rest of the test
            session.addFriend(kTeacherId);
        vqSchoolTeacherDetailScene* page = open(c.own ? own.get() : teacher);
        ASSERT_NE(nullptr, page);
        EXPECT_EQ(c.sections, shownSections(page));
        CLCBase* header = page->Section(0);
        EXPECT_EQ(c.edits, shown(header, "Button_101"));
        EXPECT_EQ(c.edits, shown(header, "Label_44_1")) << "the login name";
        EXPECT_EQ(c.edits, shown(page->Section(8), "Button_75_0"));
        EXPECT_EQ(c.edits, shown(page->Section(2), "Button_55"));
        EXPECT_EQ(c.edits, shown(page->Section(2), "Button_55_2"));
        EXPECT_EQ("45% done", dynamic_cast<CLCText*>(header->FindByName("Label_44_0"))->text);
        // A reader's tap on the role row opens nothing.
        tap(page->GetRoleRow());
        EXPECT_EQ(c.edits, page->GetRoleList()->isVisible() || page->GetGate() != nullptr);
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
    }
}

// Without a verification the change waits for a code; a check granting 30 minutes lets the next change
// open at once.
TEST_F(TeacherDetail, ARenameWaitsForTheCodeAndTheGrantLetsTheNextChangeOpenAtOnce) {
    vqSchoolMgrContext::getInstance().ClearVerification();
    vqSchoolTeacherDetailScene* page = open(teacher);
    ASSERT_NE(nullptr, page);
    tap(page->Section(0)->FindByName("Button_101"));
    harness.steps(2);
    EXPECT_FALSE(page->GetEditPopup()->isVisible()) << "the dialog waits for the code";
    ASSERT_NO_FATAL_FAILURE(passGate(page));
    EXPECT_EQ("opschool", login.requestsTo(kCodePath).back().formValue("op"));
    EXPECT_EQ("2468", server.requestsTo(kCheckPath).back().formValue("code"));
    ASSERT_TRUE(page->GetEditPopup()->isVisible());

    typeName(page, "  ZhaoMin ");
    confirmDialog(page->GetEditPopup());
    confirmDialog(page->GetEditPopup());
    ASSERT_TRUE(harness.stepUntil([&] { return !page->GetEditPopup()->isVisible(); }));
    ASSERT_EQ(1u, server.requestsTo(kNamePath).size()) << "a confirm on its way takes no second tap";
    const vqtest::RecordedRequest sent = server.requestsTo(kNamePath)[0];
    EXPECT_EQ("ZhaoMin", sent.formValue("uname"));
    EXPECT_EQ("1003", sent.formValue("user_id"));
    EXPECT_EQ("3", sent.formValue("user_role"));
    EXPECT_EQ("ZhaoMin", teacher->name);
    EXPECT_EQ("ZhaoMin", dynamic_cast<CLCText*>(page->Section(0)->FindByName("Label_44"))->text);
    EXPECT_EQ(vqSchoolMngData::kNameChanged, record->changeFlags & vqSchoolMngData::kNameChanged);

    const size_t gates = login.requestsTo(kCodePath).size();
    click(dynamic_cast<CLCBase*>(page->Section(2)->FindByName("Button_55")));
    EXPECT_TRUE(page->GetPasswordPopup()->isVisible()) << "within the grant the dialog opens at once";
    EXPECT_EQ(gates, login.requestsTo(kCodePath).size());
}

TEST_F(TeacherDetail, OnlyAnAcceptedRenameChangesTheTeacherAndRefusedCodesAskAgain) {
    struct Case {
        const char* reply;
        bool renamed;
        bool gateAgain;
        bool stillVerified;
    } cases[] = {
        {R"({"result":0})", true, false, true},
        {R"({"result":10002,"msg":"Verify again"})", false, true, false},
        {R"({"result":10001,"msg":"Wrong code"})", false, true, false},
        {R"({"result":10301,"msg":"Not yours"})", false, false, true},
        {"not json", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        verified();
        teacher->name = "Zhao Lan";
        record->changeFlags = 0;
        server.on("POST", kNamePath, jsonReply(c.reply));
        vqSchoolTeacherDetailScene* page = open(teacher);
        ASSERT_NE(nullptr, page);
        click(dynamic_cast<CLCBase*>(page->Section(0)->FindByName("Button_101")));
        ASSERT_TRUE(page->GetEditPopup()->isVisible());
        typeName(page, "ZhaoMin");
        const size_t sent = server.requestsTo(kNamePath).size();
        confirmDialog(page->GetEditPopup());
        ASSERT_TRUE(server.waitForRequests(1));
        ASSERT_TRUE(harness.stepUntil([] { return vqClassMgrWaiting::Count() == 0; }));
        harness.step();
        EXPECT_EQ(sent + 1, server.requestsTo(kNamePath).size());
        EXPECT_EQ(c.renamed ? "ZhaoMin" : "Zhao Lan", teacher->name);
        EXPECT_EQ(c.renamed, (record->changeFlags & vqSchoolMngData::kNameChanged) != 0);
        EXPECT_EQ(c.gateAgain, page->GetGate() != nullptr && page->GetGate()->getParent() != nullptr);
        EXPECT_EQ(c.stillVerified, !vqSchoolMgrContext::getInstance().needsVerification());
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
    }
}

TEST_F(TeacherDetail, NamesTheNicknameRuleRefusesSendNothing) {
    verified();
    vqSchoolTeacherDetailScene* page = open(teacher);
    ASSERT_NE(nullptr, page);
    click(dynamic_cast<CLCBase*>(page->Section(0)->FindByName("Button_101")));
    for (const char* name : {"Z", "Zhao2", "   "}) {
        SCOPED_TRACE(name);
        const size_t boxes = dialogs.boxes.size();
        typeName(page, name);
        confirmDialog(page->GetEditPopup());
        EXPECT_GT(dialogs.boxes.size(), boxes);
        EXPECT_TRUE(page->GetEditPopup()->isVisible());
    }
    harness.steps(3);
    EXPECT_TRUE(server.requestsTo(kNamePath).empty());
}

TEST_F(TeacherDetail, AChosenRoleGivesExactlyItsBitOnlyWhenThePlatformTakesIt) {
    struct Case {
        const char* what;
        int status;
        const char* reply;
        int role;
        bool flagged;
    } cases[] = {
        {"taken", 200, R"({"result":0})", 0x400, true},
        {"refused", 200, R"({"result":10301,"msg":"No"})", 0x10 | 0x40, false},
        {"server error", 500, "{}", 0x10 | 0x40, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        verified();
        teacher->userRole = 0x10 | 0x40;
        record->changeFlags = 0;
        record->refreshPending = false;
        server.on("POST", kRolePath, jsonReply(c.reply, c.status));
        vqSchoolTeacherDetailScene* page = open(teacher);
        ASSERT_NE(nullptr, page);
        harness.advance(1);
        tap(page->GetRoleRow());
        harness.steps(2);
        ASSERT_TRUE(page->GetRoleList()->isVisible());
        CLCBase* deputy = page->RoleChoice(3);
        ASSERT_NE(nullptr, deputy);
        const size_t sent = server.requestsTo(kRolePath).size();
        const size_t told = dialogs.boxes.size() + dialogs.toasts.size();
        page->onRoleChosen(deputy, 2);
        page->onRoleChosen(deputy, 2);
        ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo(kRolePath).size() > sent; }));
        ASSERT_TRUE(harness.stepUntil([&] {
            return teacher->userRole == 0x400 || dialogs.boxes.size() + dialogs.toasts.size() > told;
        }));
        EXPECT_EQ(sent + 1, server.requestsTo(kRolePath).size());
        EXPECT_EQ("1024", server.requestsTo(kRolePath).back().formValue("school_role"));
        EXPECT_EQ(c.role, teacher->userRole);
        EXPECT_EQ(c.flagged, (record->changeFlags & vqSchoolMngData::kRoleChanged) != 0);
        EXPECT_EQ(c.flagged, record->refreshPending);
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
    }
}

TEST_F(TeacherDetail, TheRemoveAndLeaveButtonsOpenTheExitPageOfTheirKind) {
    verified();
    vqSchoolTeacherDetailScene* page = open(teacher);
    ASSERT_NE(nullptr, page);
    click(dynamic_cast<CLCBase*>(page->Section(2)->FindByName("Button_55_2")));
    auto* exit = dynamic_cast<vqExitShoolMngScene*>(
        cocos2d::CCDirector::sharedDirector()->getRunningScene()->getUserObject());
    ASSERT_NE(nullptr, exit);
    EXPECT_EQ(vqSchoolMngData::kRemoved, record->kind);
    EXPECT_EQ(teacher, record->target);
    // The platform removed the teacher: the page goes with the exit page, back to the list.
    record->done = true;
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.steps(3);
    EXPECT_EQ(nullptr, dynamic_cast<vqSchoolTeacherDetailScene*>(
                           cocos2d::CCDirector::sharedDirector()->getRunningScene()->getUserObject()));

    // The own page leads to leaving the school.
    record->done = false;
    cocos2d::CCRetained<vqUserInfo> own(vqUserInfo::create(kOwnId));
    vqSchoolTeacherDetailScene* ownPage = open(own.get());
    ASSERT_NE(nullptr, ownPage);
    click(dynamic_cast<CLCBase*>(ownPage->Section(10)->FindByName("Button_55_1")));
    EXPECT_NE(nullptr, dynamic_cast<vqExitShoolMngScene*>(
                           cocos2d::CCDirector::sharedDirector()->getRunningScene()->getUserObject()));
    EXPECT_EQ(vqSchoolMngData::kLeaves, record->kind);
    EXPECT_EQ(own.get(), record->target);
}

TEST_F(TeacherDetail, AddClassesOpensTheSchoolsClassesAndTheTeachersClassesAreReadOnReturn) {
    server.on("POST", "/platform/school/getschoolinfo", jsonReply(R"({"result":0,"data":{}})"));
    server.on("POST", "/platform/school/getclasslist", jsonReply(R"({"result":0,"data":{"classes":[]}})"));
    verified();
    vqSchoolTeacherDetailScene* page = open(teacher);
    ASSERT_NE(nullptr, page);
    const size_t asked = server.requestsTo(kClassesPath).size();
    click(dynamic_cast<CLCBase*>(page->Section(8)->FindByName("Button_75_0")));
    harness.step();
    auto* picker = dynamic_cast<vqPickerScene*>(
        static_cast<cocos2d::CCObject*>(cocos2d::CCDirector::sharedDirector()->getRunningScene()->getUserData()));
    ASSERT_NE(nullptr, picker);
    EXPECT_TRUE(record->refreshPending);
    EXPECT_EQ(vqSchoolMngData::kClassesChanged, record->changeFlags & vqSchoolMngData::kClassesChanged);
    ASSERT_TRUE(harness.stepUntil([] { return vqClassMgrWaiting::Count() == 0; }));
    cocos2d::CCDirector::sharedDirector()->popScene();
    ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo(kClassesPath).size() > asked; }));
}

}  // namespace
