// The phone-number change against the test's API server and login server: the masked current number, the
// code request and its countdown, the check, the new number's rules, the change and the new sign-in.
#include "features/mysetup/phone/vqMdfPhoneScene.h"

#include "app/accounts/vqSavedAccounts.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqCodeRequests.h"
#include "app/public/vqLoginRoad.h"
#include "base/vqDigest.h"
#include "engine/core/CCScheduler.h"
#include "testing/RecordingGlobalEvents.h"
#include "tests/features/mysetup/MySetupPageFixture.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const char* kSend = "/platform/SMS/SendSMSCode";
constexpr const char* kCheck = "/platform/SMS/CheckSMSCode";
constexpr const char* kChange = "/platform/register/ChangeLoginName";
constexpr const char* kCurrent = "13900001003";
constexpr const char* kNew = "13700009999";
constexpr const char* kPhoneTexts = R"({"RscStrings":{"reg_seconds2retry":"%ds","btntxt_common_submit":"Submit"}})";

std::string md5(const std::string& text) {
    char digest[33] = {};
    vq_md5_hex(text.data(), static_cast<int>(text.size()), digest);
    return digest;
}

class PhoneChange : public vqtest::MySetupPageFixture {
protected:
    void startAs(int role, const char* loginName = kCurrent) {
        vqtest::SessionUser user{42, role, "Zhao"};
        user.loginName = loginName;
        if (launched) {
            signIn(app, user);
            return;
        }
        launched = true;
        ASSERT_NO_FATAL_FAILURE(launch(app, api, R"({"setting":{"LoginServer":")" + login.baseUrl() + R"("}})"));
        signIn(app, user);
        installTextTables(kPhoneTexts);
        runScene();
        api.on("POST", kSend, vqtest::jsonReply(R"({"result":0})"));
        api.on("POST", kCheck, vqtest::jsonReply(R"({"result":0,"data":"ticket-7"})"));
        api.on("POST", kChange, vqtest::jsonReply(R"({"result":0})"));
    }
    vqMdfPhoneScene* open() {
        cocos2d::CCScene* scene = vqMdfPhoneScene::scene();
        EXPECT_NE(scene, nullptr);
        auto* page = scene ? static_cast<vqMdfPhoneScene*>(scene->getUserObject()) : nullptr;
        push(scene);
        return page;
    }
    CLCEdit* edit(const char* name) { return dynamic_cast<CLCEdit*>(named(name)); }
    std::string caption(const char* name) {
        auto* button = dynamic_cast<CLCButton*>(named(name));
        return button ? button->title : "<none>";
    }
    void typeCode(const char* code) { edit("TextField_7")->SetPlainText(code); }
    // Through the check of the current number.
    void toStepOne(vqMdfPhoneScene* page) {
        typeCode("123456");
        tapLater("Button_4");
        ASSERT_TRUE(harness.stepUntil([&] { return page->GetStep() == 1; }));
    }
    void submitNumber(const std::string& number) {
        edit("phone")->SetPlainText(number);
        dialogs.boxes.clear();
        tapLater("Button_4");
    }

    vqtest::FakeHttpServer login;
    bool launched = false;
};

// The current number shows masked and read-only; the code goes to it signed, and the button counts 60
// seconds down, taking no tap meanwhile, and is empty again after the last tick.
TEST_F(PhoneChange, TheCodeGoesToTheCurrentNumberAndCountsDown) {
    startAs(3);
    vqMdfPhoneScene* page = open();
    EXPECT_EQ("139****1003", std::string(edit("phone")->GetText()));
    EXPECT_FALSE(edit("phone")->inputEnabled);
    EXPECT_EQ("", caption("Button_12"));
    tapLater("Button_12");
    ASSERT_TRUE(harness.stepUntil([&] { return page->GetCountdown() == 60; }));
    const auto sent = api.requestsTo(kSend);
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(kCurrent, sent[0].formValue("phone"));
    EXPECT_EQ("11", sent[0].formValue("app_id"));
    EXPECT_EQ(md5(vqCodeRequests::GetSmsSignPrefix() + kCurrent + "_" + sent[0].formValue("time")),
              sent[0].formValue("sign"));
    EXPECT_EQ("60s", caption("Button_12"));
    harness.step(1.0f);
    EXPECT_EQ("59s", caption("Button_12"));
    tapLater("Button_12");
    harness.step();
    EXPECT_EQ(1u, api.requestsTo(kSend).size()) << "no second code while the countdown runs";
    for (int tick = 0; tick < 58; ++tick)
        harness.step(1.0f);
    EXPECT_EQ("1s", caption("Button_12"));
    harness.step(1.0f);
    EXPECT_EQ("", caption("Button_12"));
    EXPECT_EQ(0, page->GetCountdown());
    EXPECT_FALSE(dynamic_cast<CLCButton*>(named("Button_12"))->IsSelected());
}

// An empty code is not sent; a wrong one keeps the first step.
TEST_F(PhoneChange, TheCurrentNumberNeedsItsRightCode) {
    startAs(3);
    api.on("POST", kCheck, vqtest::jsonReply(R"({"result":10004,"msg":"wrong"})"));
    vqMdfPhoneScene* page = open();
    typeCode("  ");
    tapLater("Button_4");
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@msg_mysetup_input_verify"});
    EXPECT_TRUE(api.requestsTo(kCheck).empty());
    dialogs.boxes.clear();
    typeCode("111111");
    tapLater("Button_4");
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@msg_invalidconfirmcode"});
    EXPECT_EQ(0, page->GetStep());
    EXPECT_EQ(kCurrent, api.requestsTo(kCheck)[0].formValue("phone"));
    EXPECT_EQ("111111", api.requestsTo(kCheck)[0].formValue("code"));
}

// After the check the field is empty and editable, the code gone and the caption "Submit"; the new number
// keeps its rules, and a pupil's may be any other text.
TEST_F(PhoneChange, TheNewNumberKeepsItsRules) {
    struct Case {
        int role;
        const char* typed;
        const char* refusal;  // null: sent
    } cases[] = {
        {3, "  ", "@msg_mysetup_input_num"},
        {3, kCurrent, "@msg_mysetup_input_dif_num"},
        {3, "2370000999", "@msg_invalidphoneno"},
        {3, kNew, nullptr},
        {1, "pip-new", nullptr},
        {1, "PIP.OLD", "@msg_mysetup_input_dif_num"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        startAs(c.role, c.role == 1 ? "pip.old" : kCurrent);
        vqMdfPhoneScene* page = open();
        ASSERT_NO_FATAL_FAILURE(toStepOne(page));
        EXPECT_EQ("", std::string(edit("phone")->GetText()));
        EXPECT_TRUE(edit("phone")->inputEnabled);
        EXPECT_EQ("", std::string(edit("TextField_7")->GetText()));
        EXPECT_EQ("Submit", caption("Button_4"));
        const size_t changes = api.requestsTo(kChange).size();
        submitNumber(c.typed);
        if (c.refusal) {
            EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{c.refusal});
            EXPECT_EQ(changes, api.requestsTo(kChange).size());
        } else {
            ASSERT_TRUE(harness.stepUntil([&] { return api.requestsTo(kChange).size() == changes + 1; }));
            EXPECT_EQ(c.typed, api.requestsTo(kChange).back().formValue("phone"));
            EXPECT_EQ("ticket-7", api.requestsTo(kChange).back().formValue("sign"));
        }
        harness.stepUntil([&] { return !page->IsBusy(); });
        pop();
    }
}

// The change moves the saved account, the login record and the settings to the new number, fires 1001 and
// signs in again with the kept password, whose reply gives the session its new value.
TEST_F(PhoneChange, TheChangeSignsInAgainUnderTheNewNumber) {
    startAs(3);
    ASSERT_TRUE(app.GetSavedAccounts()->SaveAccount(kCurrent, "Zhao", "pw-1", "", 42));
    vqApp::SetPasswordText("pw-1");
    vqtest::CannedReply relogin = vqtest::jsonReply(
        R"({"result":0,"uid":42,"user_role":3,"uname":"Zhao","login_name":"13700009999","maxanalysisdelay":30})");
    relogin.headers.push_back({"Set-Cookie", "sc1=token-after; Path=/"});
    login.on("POST", "/user/sso", relogin);
    vqtest::RecordingGlobalEvents renamed(vqMdfPhoneScene::kRenamedEvent);
    cocos2d::CCScene* below = harness.director().getRunningScene();
    vqMdfPhoneScene* page = open();
    ASSERT_NO_FATAL_FAILURE(toStepOne(page));
    typeCode("654321");
    submitNumber(kNew);
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@msg_modifyphonenosuccessed"});
    EXPECT_EQ("654321", api.requestsTo(kChange)[0].formValue("code"));
    EXPECT_EQ(0, vqApp::FindSavedSlot(kNew));
    EXPECT_EQ(1u, renamed.values.size());
    const auto logins = login.requestsTo("/user/sso");
    ASSERT_EQ(1u, logins.size());
    EXPECT_EQ(kNew, logins[0].formValue("uid"));
    EXPECT_EQ("token-after", vqApp::GetSessionValue());
    EXPECT_EQ(kNew, vqApp::GetLoginUserInfo()->m_strLoginName);
    dialogs.boxes.back().press(vqAnswers::kOk);
    harness.step();
    EXPECT_EQ(below, harness.director().getRunningScene());
}

// Without a kept password no sign-in is sent: the box asks the user to sign in, and the login page follows.
TEST_F(PhoneChange, ATokenSignInIsAskedToSignInAgain) {
    startAs(3);
    vqApp::SetPasswordText("");
    vqMdfPhoneScene* page = open();
    ASSERT_NO_FATAL_FAILURE(toStepOne(page));
    typeCode("654321");
    submitNumber(kNew);
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@msg_mysetup_phone_signin_again"});
    EXPECT_TRUE(login.requestsTo("/user/sso").empty());
    const size_t loginPages = logins.requests.size();
    dialogs.boxes.back().press(vqAnswers::kOk);
    harness.step();
    EXPECT_EQ(loginPages + 1, logins.requests.size());
    EXPECT_EQ(nullptr, vqApp::GetLoginUserInfo());
}

// A page closed during the countdown leaves no tick behind once it is gone.
TEST_F(PhoneChange, ClosingDuringTheCountdownLeavesNoTimer) {
    startAs(3);
    vqMdfPhoneScene* page = open();
    page->retain();
    tapLater("Button_12");
    ASSERT_TRUE(harness.stepUntil([&] { return page->GetCountdown() == 60; }));
    pop();
    harness.step(1.0f);
    EXPECT_FALSE(cocos2d::CCDirector::sharedDirector()->getScheduler()->isScheduled(
        schedule_selector(vqMdfPhoneScene::onCountdownTick), page));
    page->release();
}

}  // namespace
