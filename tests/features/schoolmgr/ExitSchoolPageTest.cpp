#include "app/public/vqAppSession.h"
#include "app/public/vqSchoolMgrContext.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/schoolmgr/exit/vqExitShoolMngScene.h"
#include "features/schoolmgr/public/vqSchoolMngData.h"
#include "features/schoolmgr/public/vqUserInfo.h"
#include "testing/FakeHttpServer.h"
#include "testing/FakeSessionData.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/vqCodeCountdown.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using vqtest::jsonReply;

constexpr const char* kCodePath = "/api/sendvericode1.ashx";
constexpr const char* kLeavePath = "/platform/school/teacherexitschool";
constexpr const char* kRemovePath = "/platform/school/removeteacherfromschool";
constexpr const char* kTexts = R"({"RscStrings": {"choolMgr_ExitShoolTitle": "Leave the school",
  "choolMgr_ExitShoolInfo": "About leaving", "choolMgr_exit_fromschool": "You left.",
  "choolMgr_remove_fromschool": "Removed.", "setup_modify_phoneno_verify_button": "Send code",
  "reg_seconds2retry": "%d s"}})";

// The operator teacher.li of school 501 on the exit page, against a loopback platform and login server.
class ExitSchoolPage : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(
            launch(app, server, R"({"setting":{"LoginServer":")" + login.baseUrl() + R"("}})"));
        vqtest::SessionUser user = vqtest::SessionUser::teacher(1002);
        user.loginName = "teacher.li";
        user.inSchool(501);
        signIn(app, user);
        installTextTables(kTexts);
        runScene();
        session.schoolZoneId = 501;
        login.on("POST", kCodePath, jsonReply(R"({"result":0})"));
        record = vqSchoolMngData::create();
        record->retain();
        teacher = vqUserInfo::create(1003);
        teacher->retain();
        teacher->name = "Zhao Lan";
        teacher->loginName = "teacher.zhao";
    }
    ~ExitSchoolPage() override {
        CC_SAFE_RELEASE(record);
        CC_SAFE_RELEASE(teacher);
    }
    vqExitShoolMngScene* open(vqSchoolMngData* data) {
        cocos2d::CCScene* scene = vqExitShoolMngScene::scene(data);
        EXPECT_NE(nullptr, scene);
        if (!scene)
            return nullptr;
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        harness.step();
        return dynamic_cast<vqExitShoolMngScene*>(scene->getUserObject());
    }
    bool showing(vqExitShoolMngScene* page) {
        return cocos2d::CCDirector::sharedDirector()->getRunningScene()->getUserObject() == page;
    }
    std::string text(const char* name) { return dynamic_cast<CLCText*>(named(name))->text; }
    bool shown(const char* name) { return named(name)->isVisible(); }
    void typeCode(const char* code) { dynamic_cast<CLCEdit*>(named("TextField_14_0"))->SetText(code); }
    std::map<std::string, std::string> fieldsOf(const vqtest::FakeHttpServer& on, const char* path) {
        std::map<std::string, std::string> fields;
        const auto sent = on.requestsTo(path);
        if (!sent.empty())
            fields.insert(sent.back().form.begin(), sent.back().form.end());
        return fields;
    }

    vqtest::FakeHttpServer server;
    vqtest::FakeHttpServer login;
    vqtest::TestAppBase app;
    vqtest::FakeSessionData session;
    vqtest::ScopedService<vqSessionDataServices> sessionRegistered{session};
    vqSchoolMngData* record = nullptr;
    vqUserInfo* teacher = nullptr;
};

TEST_F(ExitSchoolPage, EachKindShowsItsPersonAndItsConfirmButton) {
    struct Case {
        int kind;  // -1: no record
        std::string name;
        std::string loginName;
        std::string codeTo;
        bool leaves;
    } cases[] = {
        {-1, "Teacher 1002", "teacher.li", "teacher.li", true},
        {1, "Zhao Lan", "teacher.zhao", "teacher.zhao", true},
        {2, "Zhao Lan", "teacher.zhao", "teacher.li", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        record->kind = c.kind;
        record->target = teacher;
        vqExitShoolMngScene* page = open(c.kind < 0 ? nullptr : record);
        ASSERT_NE(nullptr, page);
        EXPECT_EQ(c.loginName, text("Label_96_0"));
        if (c.kind >= 0) {
            EXPECT_EQ(c.name, text("Label_96_0_0"));
        }
        EXPECT_EQ(c.codeTo, text("Label_30"));
        EXPECT_EQ(c.leaves, shown("Button_48_0"));
        EXPECT_EQ(!c.leaves, shown("Button_48"));
        EXPECT_EQ(c.leaves, shown("Label_28_0_0"));
        EXPECT_FALSE(shown("Label_28_0"));
        EXPECT_EQ(nullptr, named("Image_65_0")) << "the layout's placeholder and badge go with the avatar";
        EXPECT_EQ(nullptr, named("Image_65"));
        EXPECT_EQ(c.leaves ? "Leave the school" : "", text("Label_6"));
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
    }
}

// One code request at a time: taps while it is on its way and through the countdown send nothing more.
TEST_F(ExitSchoolPage, TheCodeButtonAsksOnceAndWaitsOutItsCountdown) {
    login.on("POST", kCodePath, [](const vqtest::RecordedRequest&) {
        vqtest::CannedReply answer = jsonReply(R"({"result":0})");
        answer.holdUntilReleased = true;
        return answer;
    });
    vqExitShoolMngScene* page = open(nullptr);
    ASSERT_NE(nullptr, page);
    click(page->CodeButton());
    ASSERT_TRUE(login.waitForRequests(1));
    click(page->CodeButton());
    harness.steps(3);
    login.release();
    ASSERT_TRUE(harness.stepUntil([&] { return vqCodeCountdown::SecondsLeft(page->CodeButton()) > 0; }));
    EXPECT_EQ(60, vqCodeCountdown::SecondsLeft(page->CodeButton()));
    click(page->CodeButton());
    harness.steps(3);
    ASSERT_EQ(1u, login.requestsTo(kCodePath).size());
    std::map<std::string, std::string> fields = fieldsOf(login, kCodePath);
    EXPECT_EQ("changeclassmaster", fields["op"]);
    EXPECT_EQ("teacher.li", fields["phone"]);
    EXPECT_EQ("1", fields["check_phoneno"]);
    harness.advance(60);
    EXPECT_EQ(0, vqCodeCountdown::SecondsLeft(page->CodeButton()));
}

TEST_F(ExitSchoolPage, LeavingNeedsACodeSendsOnceAndEndsEveryRightOfTheSchool) {
    server.on("POST", kLeavePath, [](const vqtest::RecordedRequest&) {
        vqtest::CannedReply answer = jsonReply(R"({"result":0})");
        answer.holdUntilReleased = true;
        return answer;
    });
    vqSchoolMgrContext::getInstance().accessLevel = 0;
    session.holding = true;
    vqExitShoolMngScene* page = open(nullptr);
    ASSERT_NE(nullptr, page);
    click(dynamic_cast<CLCBase*>(named("Button_48_0")));
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ("@class_mgr_input_verify", dialogs.boxes.back().text);
    harness.steps(3);
    EXPECT_TRUE(server.requestsTo(kLeavePath).empty());

    typeCode("2468");
    click(dynamic_cast<CLCBase*>(named("Button_48_0")));
    click(dynamic_cast<CLCBase*>(named("Button_48_0")));
    server.release();
    ASSERT_TRUE(harness.stepUntil([&] { return dialogs.boxes.back().text != "@class_mgr_input_verify"; }));
    ASSERT_EQ(1u, server.requestsTo(kLeavePath).size())
        << "a second tap while the first is on its way sends nothing";
    EXPECT_EQ((std::map<std::string, std::string>{{"zone_id", "501"}, {"code", "2468"}}),
              fieldsOf(server, kLeavePath));
    EXPECT_EQ("\t\tteacher.li\n\tYou left.", dialogs.boxes.back().text);
    EXPECT_EQ(2, vqApp::GetLoginUserInfo()->m_nUserRole);
    EXPECT_EQ(2, vqSchoolMgrContext::getInstance().accessLevel);

    dialogs.press(vqtest::DialogAnswer::Ok);
    harness.step();
    EXPECT_TRUE(showing(page)) << "the page waits for the zones read again";
    session.answerAll();
    harness.step();
    EXPECT_FALSE(showing(page));
}

TEST_F(ExitSchoolPage, ARemovalNamesTheTeacherAndTellsTheOpenerOnlyWhenItWorked) {
    struct Case {
        std::string body;
        bool done;
    } cases[] = {{R"({"result":10004,"msg":"The SMS code is wrong."})", false}, {R"({"result":0})", true}};
    record->kind = vqSchoolMngData::kRemoved;
    record->target = teacher;
    vqExitShoolMngScene* page = open(record);
    ASSERT_NE(nullptr, page);
    typeCode("2468");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        server.on("POST", kRemovePath, jsonReply(c.body));
        const size_t before = dialogs.boxes.size();
        click(dynamic_cast<CLCBase*>(named("Button_48")));
        ASSERT_TRUE(harness.stepUntil([&] { return dialogs.boxes.size() > before; }));
        EXPECT_EQ(c.done, record->done);
        EXPECT_TRUE(showing(page));
    }
    EXPECT_EQ((std::map<std::string, std::string>{{"user_id", "1003"}, {"zone_id", "501"}, {"code", "2468"}}),
              fieldsOf(server, kRemovePath));
    EXPECT_EQ("\t\tZhao Lan\n\tRemoved.", dialogs.boxes.back().text);
    dialogs.press(vqtest::DialogAnswer::Ok);
    harness.step();
    EXPECT_FALSE(showing(page));
}

}  // namespace
