/*
 * Drives the password recovery form against a loopback server that records what it is sent. SetUp
 * gives the four endpoints successful replies, and a test replaces the one it wants to differ
 * before the form asks for it. Opening the form reads the password rule setting, so that request
 * comes first in the server's list; a code request, a rule check and a reset may follow. Modes 0
 * and 1 take a typed phone number, mode 3 the login name of the signed-in user. Message boxes are
 * collected in dialogs, and the form goes on when the test presses their button.
 */
#include "features/login/signin/CFindPasswordScene.h"

#include "app/public/CUserLoginInfo.h"
#include "base/vqDigest.h"
#include "base/vqJson.h"
#include "engine/core/ui/Button.h"
#include "engine/core/ui/Label.h"
#include "engine/core/ui/TextField.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "tests/features/login/SideScreenFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Texts that the form fills in or shows itself are looked up here. Plain message boxes get an id
// with a leading "@", which the tests compare as it is, so those ids need no entry.
constexpr const char* kTables =
    R"({"RscStrings":{"reg_seconds2retry":"%d s","setup_modify_phoneno_verify_button":"Get"},)"
    R"("MsgStrings":{"msg_mysetup_input_password":"6 to 15 characters",)"
    R"("msg_mysetup_input_passwordex":"letters and digits","msg_sendconfirmcode":"Send to %s?",)"
    R"("setup_self_modifypassword":"My password"}})";
// Goes into the settings at launch and again into the expected sign of the code request; both must
// use the same value.
constexpr const char* kPrefix = "pre-fix8";
constexpr const char* kPhone = "13900001001";

// The buffer holds 32 hex digits and the terminator. The digest is copied into the returned string
// before the buffer ends.
std::string Md5(const std::string& text) {
    char digest[33];
    return vq_md5_hex(text.data(), static_cast<int>(text.size()), digest);
}

// Fixture for one form at a time: screen points to the form opened last and is of no use once its
// scene is popped.
class PasswordRecovery : public vqtest::SideScreenFixture {
protected:
    void SetUp() override {
        installTextTables(kTables);
        server.on("GET", "/ssp/kv/pget.ashx", json(R"({"result":0,"value":"0"})"));
        server.on("POST", "/platform/SMS/SendSMSCode", json(R"({"result":0})"));
        server.on("POST", "/platform/auth/CheckPwdRule", json(R"({"result":0})"));
        server.on("POST", "/rest/userinfo/ResetPassword.ashx", json(R"({"result":0})"));
        // The fragment starts with a comma because it continues a settings object. The space in
        // KVSign is deliberate: it comes back whole from the query only if the form encodes it.
        ASSERT_NO_FATAL_FAILURE(
            launch(std::string(R"(,"SMSSignPrefix":")") + kPrefix + R"(","KVSign":"kv s")"));
    }

    // Asserts inside, so it returns nothing, and callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop when the form did not open.
    void show(int mode) {
        ASSERT_NO_FATAL_FAILURE(push(CFindPasswordScene::scene(mode)));
        screen = static_cast<CFindPasswordScene*>(harness.director().getRunningScene()->getUserData());
        ASSERT_NE(screen, nullptr);
        // The rule setting is read on entry.
        ASSERT_TRUE(waitForRequests(1));
        // The request having arrived is not enough: the form has taken in the reply when its
        // waiting box is gone.
        ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));
    }
    // Null when the name is missing or belongs to another kind of widget.
    cocos2d::ui::TextField* field(const char* name) {
        return dynamic_cast<cocos2d::ui::TextField*>(screen->GetWidget(nullptr, name));
    }
    // Types into the field as the user would, replacing what it held.
    void type(const char* name, const std::string& text) {
        tap(field(name));
        // For an empty text the delete key is all that is sent, which is how a case with an empty
        // field clears what the case before typed.
        harness.typeText("\x7f");
        if (!text.empty())
            harness.typeText(text.c_str());
    }
    // The widget names mislead: "password6-15" is the new password and "password" its repetition.
    void fill(const std::string& phone, const std::string& code, const std::string& password,
              const std::string& repeat) {
        type("phone", phone);
        type("obtain", code);
        type("password6-15", password);
        type("password", repeat);
    }
    cocos2d::ui::Button* getCode() {
        return dynamic_cast<cocos2d::ui::Button*>(screen->GetWidget(nullptr, "Verify_code"));
    }
    // In the order the server took them, so back() is the latest request.
    std::vector<std::string> paths() {
        std::vector<std::string> seen;
        for (const vqtest::RecordedRequest& request : server.requests())
            seen.push_back(request.path);
        return seen;
    }
    void signInAs(const char* loginName) {
        signIn({.id = 1001, .loginName = loginName});
    }

    CFindPasswordScene* screen = nullptr;
};

TEST_F(PasswordRecovery, ConfirmationChecksTheInputBeforeAnyRequest) {
    struct Case {
        const char* name;
        const char* phone;
        const char* code;
        const char* password;
        const char* repeat;
        const char* box;  // "": the password rule is asked
        bool sent;
    };
    // Each bad row breaks a single input, so the box names its cause. The empty code is special:
    // it gives neither a box nor a request, and the sent flag tells it from the good row, whose
    // box text is empty too. The good row also shows that a number with +86 in front of its 11
    // digits is accepted.
    const Case cases[] = {
        {"no mobile number", "12345", "1234", "secret1", "secret1", "@msg_invalidphoneno", false},
        {"empty code", kPhone, "", "secret1", "secret1", "", false},
        {"three digits", kPhone, "123", "secret1", "secret1", "@msg_invalidconfirmcode", false},
        {"letter in code", kPhone, "12a4", "secret1", "secret1", "@msg_invalidconfirmcode", false},
        {"empty password", kPhone, "1234", "", "secret1", "@inputpassword", false},
        {"empty repeat", kPhone, "1234", "secret1", "", "@inputpassword", false},
        {"different", kPhone, "1234", "secret1", "secret2", "@msg_twopassworddifferent", false},
        {"good", "+8613900001001", "1234", "secret1", "secret1", "", true},
    };
    // Replaces the success from SetUp, so the good row stops at the rule check and the reset is
    // never reached.
    server.on("POST", "/platform/auth/CheckPwdRule", json(R"({"result":5,"msg":"too weak"})"));
    ASSERT_NO_FATAL_FAILURE(show(0));
    for (const Case& c : cases) {
        dialogs.boxes.clear();
        const size_t before = server.requests().size();
        // All rows share one open form, so the four fields are written anew each time.
        fill(c.phone, c.code, c.password, c.repeat);
        tap(screen->GetWidget(nullptr, "Button_registered"));
        if (c.sent) {
            ASSERT_TRUE(waitForRequests(before + 1)) << c.name;
            ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); })) << c.name;
            EXPECT_EQ(server.requests().back().path, "/platform/auth/CheckPwdRule") << c.name;
            EXPECT_EQ(dialogs.boxes[0].text, "too weak") << "a refused rule shows the server's text";
        } else {
            // A few frames give a request or box that should not come the time to show up.
            harness.steps(3);
            EXPECT_EQ(server.requests().size(), before) << c.name;
            ASSERT_EQ(dialogs.boxes.size(), *c.box ? 1u : 0u) << c.name;
            if (*c.box) {
                EXPECT_EQ(dialogs.boxes[0].text, c.box) << c.name;
            }
        }
    }
    // The good row is last, so a reset sent in spite of the refusal would be the latest path.
    EXPECT_EQ(paths().back(), "/platform/auth/CheckPwdRule") << "a refused rule sends no reset";
}

TEST_F(PasswordRecovery, ResetSendsTheSignedCodeRequestAndOnlyTheDigestOfTheNewPassword) {
    ASSERT_NO_FATAL_FAILURE(show(1));
    type("phone", kPhone);
    tap(getCode());
    ASSERT_EQ(dialogs.boxes.size(), 1u) << "a typed number is confirmed before sending";
    EXPECT_EQ(dialogs.boxes[0].text, std::string("Send to ") + kPhone + "?");
    // The one request is the rule setting read on entry; the code request waits for the OK.
    EXPECT_EQ(server.requests().size(), 1u);
    dialogs.press(vqAnswers::kOk);
    ASSERT_TRUE(waitForRequests(2));
    // The count starts at 60 and shows on the button, so reaching it means the code request went
    // through.
    ASSERT_TRUE(harness.stepUntil([&] { return screen->GetCountdown() == 60; }));
    const vqtest::RecordedRequest send = server.requests()[1];
    EXPECT_EQ(send.path, "/platform/SMS/SendSMSCode");
    EXPECT_EQ(send.formValue("phone"), kPhone);
    EXPECT_EQ(send.formValue("app_id"), "11");
    // The form picks the time itself, so it is read back from the request: the digest is of the
    // prefix, the number, "_" and that time, joined as pre-fix813900001001_ and the time.
    EXPECT_EQ(send.formValue("sign"), Md5(std::string(kPrefix) + kPhone + "_" + send.formValue("time")));
    EXPECT_EQ(std::string(getCode()->getTitleText()), "60 s");
    EXPECT_EQ(std::string(getCode()->getNormalFileName()), "ui/JoinClass/hqyzm03.png");

    fill(kPhone, "4321", "n3w-pass", "n3w-pass");
    tap(screen->GetWidget(nullptr, "Button_registered"));
    // The confirmation box is still in the list, so the success message is the second one.
    ASSERT_TRUE(harness.stepUntil([&] { return dialogs.boxes.size() == 2; }));
    const std::vector<vqtest::RecordedRequest> requests = server.requests();
    // Rule setting, code request, rule check and reset, in this order; the indexes below depend on
    // it.
    ASSERT_EQ(requests.size(), 4u);
    vqJson rule;
    ASSERT_TRUE(rule.parse(requests[2].body.c_str()));
    // The rule check carries the password as typed, the reset just its MD5.
    EXPECT_STREQ(rule.getString("PwdString", ""), "n3w-pass");
    const vqtest::RecordedRequest& reset = requests[3];
    EXPECT_EQ(reset.path, "/rest/userinfo/ResetPassword.ashx");
    EXPECT_EQ(reset.formValue("appid"), "11");
    EXPECT_EQ(reset.formValue("phone"), kPhone);
    EXPECT_EQ(reset.formValue("code"), "4321");
    EXPECT_EQ(reset.formValue("password"), Md5("n3w-pass"));
    // Form encoding leaves letters, digits and "-" as they are, so the typed password would be
    // found in the raw body if it were there.
    EXPECT_EQ(reset.body.find("n3w-pass"), std::string::npos);
    EXPECT_EQ(dialogs.boxes[1].text, "@msg_resetpasswordsuccessed");

    // Pressing OK on the success box closes the form and lowers this level by one, from 3 to 2.
    SetGlobalParam("reg_Scene_Level", GlobalParamInt(3));
    dialogs.press(vqAnswers::kOk);
    harness.step();
    EXPECT_FALSE(isShown());
    EXPECT_EQ(GetGlobalParam("reg_Scene_Level"), GlobalParamInt(2));
    // Global parameters outlive the test, so the level is taken out again.
    RemoveGlobalParam("reg_Scene_Level");
}

TEST_F(PasswordRecovery, CountdownEndsWithTheButtonReadyAgain) {
    ASSERT_NO_FATAL_FAILURE(show(0));
    type("phone", kPhone);
    tap(getCode());
    dialogs.press(vqAnswers::kOk);
    ASSERT_TRUE(harness.stepUntil([&] { return screen->GetCountdown() == 60; }));
    EXPECT_FALSE(getCode()->isTouchEnabled());
    // 60 - 59 leaves "1 s". The last second brings back the first title and picture instead of
    // showing "0 s".
    harness.advance(59.0f);
    EXPECT_EQ(std::string(getCode()->getTitleText()), "1 s");
    harness.advance(1.0f);
    EXPECT_EQ(std::string(getCode()->getTitleText()), "Get");
    EXPECT_EQ(std::string(getCode()->getNormalFileName()), "ui/JoinClass/hqyzm01.png");
    EXPECT_TRUE(getCode()->isTouchEnabled());
}

TEST_F(PasswordRecovery, SignedInModesUseTheLoginNameWhichCannotBeEdited) {
    struct Case {
        const char* loginName;
        bool sends;
    };
    // A login name that is no mobile number is refused by both buttons. One that is a number gets
    // its code at once, without the confirmation a typed number needs.
    const Case cases[] = {{"teacher.wang", false}, {kPhone, true}};
    for (const Case& c : cases) {
        // Signs in before the form opens, because the phone field already holds the login name on
        // entry.
        signInAs(c.loginName);
        dialogs.boxes.clear();
        ASSERT_NO_FATAL_FAILURE(show(3));
        EXPECT_EQ(std::string(field("phone")->getStringValue()), c.loginName);
        EXPECT_FALSE(field("phone")->isTouchEnabled());
        auto* title = dynamic_cast<cocos2d::ui::Label*>(screen->GetWidgetIn("tap", nullptr, "Label_5"));
        EXPECT_EQ(title->getStringValue(), std::string("My password"));
        const size_t before = server.requests().size();
        tap(getCode());
        if (!c.sends) {
            ASSERT_EQ(dialogs.boxes.size(), 1u) << c.loginName;
            EXPECT_EQ(dialogs.boxes[0].text, "@msg_invalidphoneno");
            // The code and both passwords are valid, which leaves the login name as the one reason
            // to refuse.
            type("obtain", "1234");
            type("password6-15", "secret1");
            type("password", "secret1");
            tap(screen->GetWidget(nullptr, "Button_registered"));
            EXPECT_EQ(dialogs.boxes.back().text, "@msg_invalidphoneno");
            EXPECT_EQ(server.requests().size(), before);
        } else {
            EXPECT_TRUE(dialogs.boxes.empty()) << "no confirmation for the own number";
            ASSERT_TRUE(waitForRequests(before + 1));
            EXPECT_EQ(server.requests().back().formValue("phone"), kPhone);
        }
        // The next case needs a new form that reads the new login name; the step completes the
        // change of scene.
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(PasswordRecovery, StoredRuleSettingChoosesThePlaceholder) {
    struct Case {
        const char* value;
        const char* placeholder;
    };
    // Just "1" turns the strict rule on. "2" stands for any other value and gets the same
    // placeholder as "0".
    const Case cases[] = {
        {"1", "letters and digits"}, {"0", "6 to 15 characters"}, {"2", "6 to 15 characters"}};
    for (const Case& c : cases) {
        // The setting is read on entry, so the reply has to be in place before the form is pushed.
        server.on("GET", "/ssp/kv/pget.ashx",
                  json(std::string(R"({"result":0,"value":")") + c.value + "\"}"));
        // Requests add up over the loop, so each round waits for one more than it began with.
        const size_t before = server.requests().size();
        ASSERT_NO_FATAL_FAILURE(push(CFindPasswordScene::scene(0)));
        screen = static_cast<CFindPasswordScene*>(harness.director().getRunningScene()->getUserData());
        ASSERT_TRUE(waitForRequests(before + 1));
        ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));
        EXPECT_EQ(std::string(field("password6-15")->getPlaceHolder()), c.placeholder) << c.value;
        EXPECT_EQ(screen->IsStrictRule(), std::string(c.value) == "1");
        const vqtest::RecordedRequest request = server.requests().back();
        // The setting is asked for under an app_id of its own, not the 11 of the code and reset
        // requests.
        EXPECT_EQ(request.queryValue("app_id"), "1012");
        EXPECT_EQ(request.queryValue("sign"), "kv s");
        EXPECT_EQ(request.queryValue("key"), "password_verify_ex");
        vqJson kept;
        // The reply is also kept as a file in the share directory, with the value as the server
        // sent it.
        ASSERT_TRUE(kept.loadFromFile((app.GetShareDir() + "/password_config.json").c_str()));
        EXPECT_STREQ(kept.getString("value", ""), c.value);
        harness.director().popScene();
        harness.step();
    }
}

}  // namespace
