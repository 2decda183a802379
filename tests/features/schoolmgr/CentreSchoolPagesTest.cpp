#include "app/public/vqSchoolMgrContext.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/schoolmgr/centre/vqCentralSchoolMngScene.h"
#include "features/schoolmgr/centre/vqSchoolCenterSelectScene.h"
#include "testing/FakeHttpServer.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using vqtest::jsonReply;

constexpr const char* kBindPath = "/platform/school/bindcenterschool";
constexpr const char* kTexts = R"({"RscStrings": {"schoolMgr_joincenter_inputinvicode": "Enter an id.",
  "schoolMgr_wronginvicode": "Digits only.", "schoolMgr_notinputselfid": "Your own id.",
  "choolMgr_joincenter_fail": "Not bound.", "schoolMgr_joincenter_ok": "Bound.",
  "schoolMgr_nocenterorbranch": "No right.", "choolMgr_branch_school": "Branch schools",
  "choolMgr_center_school": "Centre school"},
 "MsgStrings": {"msg_feature_not_in_version": "%s: not here"}})";

TEST(CentreSchoolId, OnlyDecimalDigitsWithinTheRangeOfZoneIdsAreAnId) {
    struct Case {
        std::string text;
        int id;
    } cases[] = {
        {"502", 502},
        {"000502", 502},
        {"2147483647", 2147483647},
        {"2147483648", 0},
        {"0", 0},
        {"", 0},
        {"50a", 0},
        {"-502", 0},
        {"+502", 0},
        {" 502", 0},
        {"\xEF\xBC\x95\xEF\xBC\x90\xEF\xBC\x92", 0},
        {"123456789012345678901234567890", 0},
        {"0000000000000000000000000000502", 502},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.id, vqSchoolCenterSelectScene::ParseZoneId(c.text)) << c.text;
}

// teacher.li, administrator of school 501, on the centre-school pages against a loopback platform.
class CentreSchoolPages : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(launch(app, server));
        vqtest::SessionUser user = vqtest::SessionUser::teacher(1002, "Li Ming");
        user.loginName = "teacher.li";
        user.inSchool(501);
        signIn(app, user);
        installTextTables(kTexts);
        runScene();
        session.schoolZoneId = 501;
        setLevel(0);
        server.on("POST", kBindPath, jsonReply(R"({"result":0})"));
    }
    void setLevel(int level) {
        vqSchoolMgrContext::getInstance().GetAccessLevel();
        vqSchoolMgrContext::getInstance().accessLevel = level;
    }
    template <class Page>
    Page* top() {
        return dynamic_cast<Page*>(cocos2d::CCDirector::sharedDirector()->getRunningScene()->getUserObject());
    }
    template <class Page>
    Page* push(cocos2d::CCScene* scene) {
        EXPECT_NE(nullptr, scene);
        if (!scene)
            return nullptr;
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        harness.step();
        return dynamic_cast<Page*>(scene->getUserObject());
    }
    void popAll() {
        cocos2d::CCDirector::sharedDirector()->popToSceneStackLevel(1);
        harness.step();
    }
    CLCBase* widget(const char* name) { return dynamic_cast<CLCBase*>(named(name)); }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    bool changed = false;
};

TEST_F(CentreSchoolPages, TheOwnIdModeShowsTheSchoolsIdAndNoJoinButton) {
    ASSERT_NE(nullptr, push<vqSchoolCenterSelectScene>(vqSchoolCenterSelectScene::scene(1)));
    EXPECT_EQ("501", dynamic_cast<CLCText*>(named("Label_21_0_1"))->text);
    EXPECT_FALSE(named("Button_24")->isVisible());
    EXPECT_FALSE(named("Panel_15_0")->isVisible());
}

TEST_F(CentreSchoolPages, AJoinRefusesWhatIsNoOtherSchoolsIdAndSendsNothing) {
    struct Case {
        const char* typed;
        const char* box;
    } cases[] = {{"", "Enter an id."},
                 {"5O2", "Digits only."},
                 {"99999999999", "Digits only."},
                 {"501", "Your own id."},
                 {"0501", "Your own id."}};
    auto* page = push<vqSchoolCenterSelectScene>(vqSchoolCenterSelectScene::scene(2));
    ASSERT_NE(nullptr, page);
    EXPECT_FALSE(named("Panel_15")->isVisible());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        dynamic_cast<CLCEdit*>(named("TextField_17"))->SetText(c.typed);
        click(widget("Button_24"));
        ASSERT_FALSE(dialogs.boxes.empty());
        EXPECT_EQ(c.box, dialogs.boxes.back().text);
    }
    harness.steps(3);
    EXPECT_TRUE(server.requestsTo(kBindPath).empty());
}

TEST_F(CentreSchoolPages, AJoinBindsOnceTellsTheOpenerAndReturnsAfterTheConfirmation) {
    server.on("POST", kBindPath, [](const vqtest::RecordedRequest&) {
        vqtest::CannedReply answer = jsonReply(R"({"result":0})");
        answer.holdUntilReleased = true;
        return answer;
    });
    auto* page = push<vqSchoolCenterSelectScene>(vqSchoolCenterSelectScene::scene(2));
    ASSERT_NE(nullptr, page);
    page->changedFlag = &changed;
    dynamic_cast<CLCEdit*>(named("TextField_17"))->SetText("502");
    click(widget("Button_24"));
    click(widget("Button_24"));
    server.release();
    ASSERT_TRUE(harness.stepUntil([&] { return changed; }));
    ASSERT_EQ(1u, server.requestsTo(kBindPath).size()) << "a second tap on its way sends nothing";
    const auto form = server.requestsTo(kBindPath).back().form;
    const std::map<std::string, std::string> sent(form.begin(), form.end());
    EXPECT_EQ((std::map<std::string, std::string>{{"center_zone_id", "502"}, {"zone_id", "501"}}), sent);
    EXPECT_EQ("Bound.", dialogs.boxes.back().text);
    dialogs.press(vqtest::DialogAnswer::Ok);
    harness.steps(2);
    EXPECT_EQ(nullptr, top<vqSchoolCenterSelectScene>());
}

TEST_F(CentreSchoolPages, ARefusedJoinTellsItAndKeepsThePage) {
    server.on("POST", kBindPath, jsonReply(R"({"result":1,"msg":"That school is itself a branch school."})"));
    auto* page = push<vqSchoolCenterSelectScene>(vqSchoolCenterSelectScene::scene(2));
    ASSERT_NE(nullptr, page);
    page->changedFlag = &changed;
    dynamic_cast<CLCEdit*>(named("TextField_17"))->SetText("502");
    click(widget("Button_24"));
    ASSERT_TRUE(harness.stepUntil(
        [&] { return !dialogs.boxes.empty() && dialogs.boxes.back().text == "Not bound."; }));
    EXPECT_FALSE(changed);
    EXPECT_EQ(page, top<vqSchoolCenterSelectScene>());
}

TEST_F(CentreSchoolPages, EachRelationOpensThePageThatFitsIt) {
    struct Case {
        int centreMode;
        const char* button;
        int choiceMode;  // 0: the page is not in this version and says so
        bool hint;
    } cases[] = {
        {0, "Button_24", 1, true},    {0, "Button_24_0", 2, true}, {1, "Button_24", 0, false},
        {1, "Button_24_0", 2, false}, {2, "Button_24", 1, false},  {2, "Button_24_0", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.centreMode) + " " + c.button);
        cocos2d::CCScene* scene = vqCentralSchoolMngScene::scene();
        ASSERT_NE(nullptr, scene);
        dynamic_cast<vqCentralSchoolMngScene*>(scene->getUserObject())->centreMode = c.centreMode;
        push<vqCentralSchoolMngScene>(scene);
        EXPECT_EQ(c.hint, named("Label_21_0_1")->isVisible());
        const size_t boxes = dialogs.boxes.size();
        click(widget(c.button));
        harness.step();
        auto* choice = top<vqSchoolCenterSelectScene>();
        EXPECT_EQ(c.choiceMode, choice ? choice->Mode() : 0);
        EXPECT_EQ(c.choiceMode == 0, dialogs.boxes.size() > boxes) << "a page not built says so";
        popAll();
    }
}

TEST_F(CentreSchoolPages, AUserWithoutTheRightIsToldAndSentBack) {
    setLevel(2);
    auto* page = push<vqCentralSchoolMngScene>(vqCentralSchoolMngScene::scene());
    ASSERT_NE(nullptr, page);
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ("No right.", dialogs.boxes.back().text);
    EXPECT_FALSE(named("Label_21_0_1")->isVisible());
    dialogs.press(vqtest::DialogAnswer::Ok);
    harness.steps(2);
    EXPECT_EQ(nullptr, top<vqCentralSchoolMngScene>());
}

TEST_F(CentreSchoolPages, TheHintDoesNotComeBackOnReturn) {
    auto* page = push<vqCentralSchoolMngScene>(vqCentralSchoolMngScene::scene());
    ASSERT_NE(nullptr, page);
    EXPECT_TRUE(named("Label_21_0_1", page)->isVisible());
    named("Label_21_0_1", page)->setVisible(false);
    click(dynamic_cast<CLCBase*>(named("Button_24", page)));
    harness.step();
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.step();
    EXPECT_FALSE(named("Label_21_0_1", page)->isVisible());
}

}  // namespace
