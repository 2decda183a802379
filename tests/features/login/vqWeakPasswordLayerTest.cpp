#include "features/login/signin/vqWeakPasswordLayer.h"

#include "base/vqDigest.h"
#include "engine/core/CCLayer.h"
#include "engine/core/ui/Button.h"
#include "engine/core/ui/TextField.h"
#include "runtime/vqEventIds.h"
#include "tests/features/login/SideScreenFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kTables =
    R"({"RscStrings":{"mysetup_is_erro_password":"123456","reg_seconds2retry":"%d s",)"
    R"("setup_modify_phoneno_verify_button":"Get"},"MsgStrings":{}})";
constexpr const char* kSalt = "salt-8ch";

std::string Md5(const std::string& text) {
    char digest[33];
    return vq_md5_hex(text.data(), static_cast<int>(text.size()), digest);
}

// Stands for the login screen: the layer's parent, told the new password.
class LoginScreenStandIn : public cocos2d::CCLayer {
public:
    CREATE_FUNC(LoginScreenStandIn);
    void OnPasswordChanged(const std::string& password) { changed.push_back(password); }
    std::vector<std::string> changed;
};

class WeakPassword : public vqtest::SideScreenFixture {
protected:
    void SetUp() override {
        installTextTables(kTables);
        server.on("POST", "/platform/auth/CheckPwdRule", json(R"({"result":0})"));
        server.on("POST", "/api/password.ashx", json(R"({"result":0})"));
        server.on("POST", "/api/resetpassword.ashx", json(R"({"result":0})"));
        server.on("POST", "/api/sendvericode1.ashx", json(R"({"result":0})"));
        ASSERT_NO_FATAL_FAILURE(launch(std::string(R"(,"VeriCodeSalt":")") + kSalt + "\""));
    }

    ~WeakPassword() override { CC_SAFE_RELEASE(layer); }

    // The test keeps the layer, so that it can be looked at once it has gone.
    void show(const std::string& loginName) {
        CC_SAFE_RELEASE_NULL(layer);
        startFirstScene();
        screen = LoginScreenStandIn::create();
        harness.director().getRunningScene()->addChild(screen);
        vqWeakPasswordLayer::Refusal refusal;
        refusal.client = app.GetApiSvr()->GetApiSocket();
        refusal.loginName = loginName;
        refusal.typedPassword = "weak1";
        refusal.sessionCookie = "cookie-of-refusal";
        layer = vqWeakPasswordLayer::Show(screen, refusal, screen,
                                          passwordchanged_selector(LoginScreenStandIn::OnPasswordChanged));
        ASSERT_NE(layer, nullptr);
        layer->retain();
        harness.step();
    }
    void type(const char* name, const std::string& text) {
        tap(layer->GetWidget(name));
        harness.typeText("\x7f");
        if (!text.empty())
            harness.typeText(text.c_str());
    }
    void confirm(const std::string& password, const std::string& repeat) {
        type("TextField_102", password);
        type("TextField_103", repeat);
        tap(layer->GetWidget("Button_48_0"));
    }
    bool layerShown() { return layer && layer->getParent() == screen; }
    std::vector<std::string> paths() {
        std::vector<std::string> seen;
        for (const vqtest::RecordedRequest& request : server.requests())
            seen.push_back(request.path);
        return seen;
    }
    bool replied() {
        return harness.stepUntil([&] { return !dialogs.waitingShown && server.requests().size() > 0; });
    }

    LoginScreenStandIn* screen = nullptr;
    vqWeakPasswordLayer* layer = nullptr;
};

TEST_F(WeakPassword, RefusesMismatchedAndReservedPasswordsBeforeAnyRequest) {
    struct Case {
        const char* name;
        const char* password;
        const char* repeat;
        const char* box;  // "" for none
    };
    const Case cases[] = {
        {"empty new", "", "secret1", ""},
        {"empty repeat", "secret1", "", ""},
        {"different", "secret1", "secret2", "@msg_twopassworddifferent"},
        {"reserved", "123456", "123456", "@msg_mysetup_psw_not_123456"},
        {"reserved before a space", "123456 x", "123456", "@msg_mysetup_psw_not_123456"},
    };
    ASSERT_NO_FATAL_FAILURE(show("pupil01"));
    EXPECT_FALSE(layer->IsResetByCode());
    EXPECT_EQ(layer->GetWidget("TextField_101"), nullptr) << "the change needs no code";
    for (const Case& c : cases) {
        dialogs.boxes.clear();
        confirm(c.password, c.repeat);
        harness.steps(3);
        EXPECT_TRUE(server.requests().empty()) << c.name;
        ASSERT_EQ(dialogs.boxes.size(), *c.box ? 1u : 0u) << c.name;
        if (*c.box) {
            EXPECT_EQ(dialogs.boxes[0].text, c.box) << c.name;
            EXPECT_NE(dialogs.boxes[0].flags & kMsgBoxFailIcon, 0) << c.name;
        }
        EXPECT_TRUE(layerShown()) << c.name;
    }
}

TEST_F(WeakPassword, ChangeSendsDigestsWithTheRefusedSessionAndLogsInAgainAfterTheBox) {
    ASSERT_NO_FATAL_FAILURE(show("pupil01"));
    confirm("better7", "better7");
    ASSERT_TRUE(harness.stepUntil([&] { return server.requests().size() >= 2 && !dialogs.waitingShown; }));
    ASSERT_EQ(paths(), (std::vector<std::string>{"/platform/auth/CheckPwdRule", "/api/password.ashx"}));
    EXPECT_EQ(server.requests()[0].body, R"({"PwdString":"better7"})");
    const vqtest::RecordedRequest change = server.requests()[1];
    EXPECT_EQ(change.formValue("old_password"), Md5("weak1"));
    EXPECT_EQ(change.formValue("new_password"), Md5("better7"));
    EXPECT_EQ(change.formValue("client_version"), std::to_string(app.GetClientVersion()));
    EXPECT_EQ(change.cookie("sc1"), "cookie-of-refusal");
    EXPECT_FALSE(layerShown()) << "the layer goes with the reply";
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, "@msg_resetpasswordsuccessed");
    EXPECT_TRUE(screen->changed.empty()) << "the login waits for the box";
    dialogs.press(vqAnswers::kOk);
    EXPECT_EQ(screen->changed, std::vector<std::string>{"better7"});
}

TEST_F(WeakPassword, TheReturnKeyConfirmsAsTheButtonDoes) {
    ASSERT_NO_FATAL_FAILURE(show("pupil01"));
    type("TextField_102", "better7");
    type("TextField_103", "better7");
    harness.typeText("\n");
    ASSERT_TRUE(harness.stepUntil([&] { return server.requests().size() >= 2 && !dialogs.waitingShown; }));
    EXPECT_EQ(paths(), (std::vector<std::string>{"/platform/auth/CheckPwdRule", "/api/password.ashx"}));
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    dialogs.press(vqAnswers::kOk);
}

TEST_F(WeakPassword, EveryConfirmationHasTheServerCheckTheRuleFirst) {
    server.on("POST", "/platform/auth/CheckPwdRule", json(R"({"result":3,"msg":"too short"})"));
    ASSERT_NO_FATAL_FAILURE(show("pupil01"));
    confirm("better7", "better7");
    ASSERT_TRUE(replied());
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, "too short");
    EXPECT_TRUE(layerShown()) << "a refused rule leaves the layer";

    server.on("POST", "/platform/auth/CheckPwdRule", json(R"({"result":0})"));
    server.on("POST", "/api/password.ashx", json(R"({"result":7,"msg":"old password wrong"})"));
    tap(layer->GetWidget("Button_48_0"));
    ASSERT_TRUE(harness.stepUntil([&] { return server.requests().size() >= 3 && !dialogs.waitingShown; }));
    tap(layer->GetWidget("Button_48_0"));
    harness.steps(3);
    EXPECT_EQ(paths(), (std::vector<std::string>{"/platform/auth/CheckPwdRule", "/platform/auth/CheckPwdRule",
                                                 "/api/password.ashx"}));
    EXPECT_FALSE(layerShown()) << "a refused change removes the layer";
    EXPECT_TRUE(screen->changed.empty());
}

TEST_F(WeakPassword, MobileLoginResetsWithAFourDigitCodeAndItsElevenDigits) {
    struct Case {
        const char* name;
        const char* code;
        const char* box;  // "" for none
        bool sent;
    };
    const Case cases[] = {
        {"empty code", "", "", false},
        {"three digits", "123", "@msg_invalidconfirmcode", false},
        {"four digits", "2468", "", true},
    };
    ASSERT_NO_FATAL_FAILURE(show("+8613900001001"));
    ASSERT_TRUE(layer->IsResetByCode());
    for (const Case& c : cases) {
        dialogs.boxes.clear();
        const size_t before = server.requests().size();
        type("TextField_101", c.code);
        confirm("better7", "better7");
        ASSERT_TRUE(harness.stepUntil([&] { return server.requests().size() > before && !dialogs.waitingShown; }))
            << c.name;
        harness.steps(3);
        ASSERT_EQ(server.requests().size(), before + (c.sent ? 2u : 1u)) << c.name;
        EXPECT_EQ(server.requests()[before].path, "/platform/auth/CheckPwdRule") << c.name;
        if (*c.box) {
            ASSERT_EQ(dialogs.boxes.size(), 1u) << c.name;
            EXPECT_EQ(dialogs.boxes[0].text, c.box) << c.name;
            EXPECT_NE(dialogs.boxes[0].flags & kMsgBoxExclamationIcon, 0) << c.name;
        }
    }
    const vqtest::RecordedRequest reset = server.requests().back();
    EXPECT_EQ(reset.path, "/api/resetpassword.ashx");
    EXPECT_EQ(reset.formValue("login_name"), "13900001001");
    EXPECT_EQ(reset.formValue("vericode"), "2468");
    EXPECT_EQ(reset.formValue("password"), "better7");
    dialogs.press(vqAnswers::kOk);
    EXPECT_EQ(screen->changed, std::vector<std::string>{"better7"});
}

TEST_F(WeakPassword, CodeRequestIsSaltedAndCountsDownSixtySeconds) {
    ASSERT_NO_FATAL_FAILURE(show("13900001001"));
    auto* send = dynamic_cast<cocos2d::ui::Button*>(layer->GetWidget("Verify_code"));
    tap(send);
    ASSERT_TRUE(replied());
    const vqtest::RecordedRequest code = server.requests()[0];
    EXPECT_EQ(code.path, "/api/sendvericode1.ashx");
    EXPECT_EQ(code.formValue("op"), "resetpassword");
    EXPECT_EQ(code.formValue("phone"), "13900001001");
    EXPECT_EQ(code.formValue("check_phoneno"), "1");
    EXPECT_EQ(code.formValue("sub_id"), "0");
    EXPECT_EQ(code.formValue("app_id"), std::to_string(app.GetAppId()));
    ASSERT_FALSE(code.formValue("vcode").empty());
    EXPECT_EQ(code.formValue("md5"), Md5(code.formValue("vcode") + kSalt));
    EXPECT_EQ(send->getTitleText(), std::string("60 s"));

    tap(send);
    harness.steps(2);
    EXPECT_EQ(server.requests().size(), 1u) << "no second code while counting";
    harness.advance(30.0f);
    EXPECT_EQ(layer->GetCountdown(), 30);
    harness.advance(31.0f);
    EXPECT_EQ(layer->GetCountdown(), 0);
    EXPECT_EQ(send->getTitleText(), std::string("Get"));
    tap(send);
    EXPECT_TRUE(waitForRequests(2)) << "the button takes taps again";
}

TEST_F(WeakPassword, CancelRemovesTheLayerAndAScreenGoneBeforeTheBoxClosesIsLeftAlone) {
    ASSERT_NO_FATAL_FAILURE(show("pupil01"));
    tap(layer->GetWidget("Button_48"));
    EXPECT_FALSE(layerShown());

    ASSERT_NO_FATAL_FAILURE(show("pupil01"));
    confirm("better7", "better7");
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    // Only the layer still holds the screen: closing the box must not call into it.
    screen->removeFromParentAndCleanup(true);
    dialogs.press(vqAnswers::kOk);
    harness.step();
}

}  // namespace
