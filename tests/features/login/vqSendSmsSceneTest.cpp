/*
 * Runs the SMS device check screen against a local test server and a caller object that records
 * its answers. The fixture signs in with a phone number as login name, pushes the screen through
 * the login feature, and finds widgets by name in the running scene. The tests then follow two
 * exchanges: sending a code, which starts a countdown on the button, and checking the typed code,
 * which answers the caller and closes the screen. Refusals, an empty code and cancelling must
 * leave the caller without an answer.
 */
#include "features/login/signin/vqSendSmsScene.h"

#include "app/public/CUserLoginInfo.h"
#include "base/vqDigest.h"
#include "base/vqJson.h"
#include "engine/core/ui/Button.h"
#include "engine/core/ui/Label.h"
#include "engine/core/ui/TextField.h"
#include "features/login/vqLoginFeature.h"
#include "tests/features/login/SideScreenFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The countdown title is formatted from the first entry, so 60 shows as "60 s". The second is the
// button's title when no countdown runs.
constexpr const char* kTables =
    R"({"RscStrings":{"reg_seconds2retry":"%d s","setup_modify_phoneno_verify_button":)"
    R"("Send"},"MsgStrings":{}})";
constexpr const char* kPhone = "13800138000";
constexpr const char* kPrefix = "pf-8chr!";

class DeviceCheckCaller : public cocos2d::CCObject {
public:
    // Answers are kept as a list, so a repeated answer would show up as well as a missing one.
    void OnChecked(int eventId, int userValue) { answers.push_back({eventId, userValue}); }
    std::vector<std::pair<int, int>> answers;
};

// The buffer holds 32 hex digits and the terminator. The result is copied into the returned string
// before the buffer goes out of scope.
std::string Md5(const std::string& text) {
    char digest[33];
    return vq_md5_hex(text.data(), static_cast<int>(text.size()), digest);
}

class SmsDeviceCheck : public vqtest::SideScreenFixture {
protected:
    void SetUp() override {
        installTextTables(kTables);
        // The object starts with a reference count of one, which TearDown gives back.
        caller = new DeviceCheckCaller();
        // Both routes accept by default. A test that needs a refusal registers the same route
        // again before it shows the screen.
        server.on("POST", "/platform/sms/sendsmscode", json(R"({"result":0})"));
        server.on("POST", "/AuthSystem/SMSDevice/CheckSMSDevice", json(R"({"result":0})"));
        // The settings are a JSON fragment with a leading comma, here ,"SMSSignPrefix":"pf-8chr!",
        // so that it can follow other fields.
        ASSERT_NO_FATAL_FAILURE(launch(std::string(R"(,"SMSSignPrefix":")") + kPrefix + "\""));
        signIn({.id = 7, .loginName = kPhone});
    }
    void TearDown() override { caller->release(); }

    // Pushed through the login feature, as a feature answered 414000 does.
    void show(int userValue = 5) {
        startFirstScene();
        ASSERT_TRUE(
            feature.PushSmsDeviceCheck(caller, smscheck_selector(DeviceCheckCaller::OnChecked), userValue));
        harness.step();
        keepShown();
        screen = static_cast<vqSendSmsScene*>(harness.director().getRunningScene()->getUserData());
        ASSERT_NE(screen, nullptr);
    }
    cocos2d::ui::Widget* widget(const char* name) { return screen->GetWidget("bai", name); }
    cocos2d::ui::Button* sendButton() { return dynamic_cast<cocos2d::ui::Button*>(widget("fasong")); }
    std::string sendTitle() { return sendButton()->getTitleText(); }
    // Sends the code and waits for the answer.
    void send() {
        // Counting from the requests already received lets one test send more than once. The
        // request arriving does not mean its reply was handled, so the helper also waits until the
        // waiting window is gone.
        const size_t before = server.requests().size();
        tap(widget("fasong"));
        ASSERT_TRUE(waitForRequests(before + 1));
        ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));
    }

    vqLoginFeature feature;
    DeviceCheckCaller* caller = nullptr;
    vqSendSmsScene* screen = nullptr;
};

TEST_F(SmsDeviceCheck, SendRequestIsSignedWithThePrefixPhoneAndTheSameTime) {
    ASSERT_NO_FATAL_FAILURE(show());
    auto* phone = dynamic_cast<cocos2d::ui::Label*>(widget("shouji"));
    ASSERT_NE(phone, nullptr);
    EXPECT_EQ(phone->getStringValue(), std::string(kPhone));
    EXPECT_EQ(widget("tu2"), nullptr) << "the picture frame belongs to the captcha screen";
    ASSERT_NO_FATAL_FAILURE(send());
    const vqtest::RecordedRequest request = server.requests().back();
    EXPECT_EQ(request.path, "/platform/sms/sendsmscode");
    EXPECT_EQ(request.formValue("phone"), kPhone);
    EXPECT_EQ(request.formValue("app_id"), "11");
    const std::string time = request.formValue("time");
    ASSERT_FALSE(time.empty());
    // The signed text is prefix, phone, underscore and time, as in "pf-8chr!13800138000_" followed
    // by the time field. Taking the time from the same request means a signature made with a
    // different time fails.
    EXPECT_EQ(request.formValue("sign"), Md5(std::string(kPrefix) + kPhone + "_" + time));
    EXPECT_EQ(dialogs.waitingShows, 1);
}

TEST_F(SmsDeviceCheck, SendingCountsDownOnceASecondAndThenFreesTheButton) {
    ASSERT_NO_FATAL_FAILURE(show());
    ASSERT_NO_FATAL_FAILURE(send());
    EXPECT_EQ(sendTitle(), "60 s");
    EXPECT_FALSE(sendButton()->isTouchEnabled());
    std::vector<std::string> titles;
    // The title is read after each second: index 0 is "59 s", index 58 is "1 s", and index 59 is
    // already "Send", so "0 s" is never shown.
    for (int second = 0; second < 60; ++second) {
        harness.advance(1.0f);
        titles.push_back(sendTitle());
    }
    EXPECT_EQ(titles.front(), "59 s");
    EXPECT_EQ(titles[58], "1 s");
    EXPECT_EQ(titles.back(), "Send");
    EXPECT_TRUE(sendButton()->isTouchEnabled());
    EXPECT_EQ(screen->GetCountdown(), 0);
    ASSERT_NO_FATAL_FAILURE(send());
    EXPECT_EQ(sendTitle(), "60 s") << "the button works again";
}

TEST_F(SmsDeviceCheck, RefusedSendShowsTheMessageAndStartsNoCountdown) {
    // A nonzero result refuses the send, and the reply's msg is expected as the title of the box.
    server.on("POST", "/platform/sms/sendsmscode", json(R"({"result":12,"msg":"too often"})"));
    ASSERT_NO_FATAL_FAILURE(show());
    ASSERT_NO_FATAL_FAILURE(send());
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    EXPECT_EQ(dialogs.boxes.back().title, "too often");
    EXPECT_EQ(sendTitle(), "Send");
    EXPECT_EQ(screen->GetCountdown(), 0);
}

TEST_F(SmsDeviceCheck, AcceptedCodeAnswersTheCallerWithItsValue) {
    ASSERT_NO_FATAL_FAILURE(show(42));
    tap(widget("yanz"));
    harness.typeText("5821");
    tap(widget("qur"));
    ASSERT_TRUE(harness.stepUntil([&] { return !caller->answers.empty(); }));
    const vqtest::RecordedRequest request = server.requests().back();
    EXPECT_EQ(request.path, "/AuthSystem/SMSDevice/CheckSMSDevice");
    vqJson body;
    ASSERT_TRUE(body.parse(request.body.c_str()));
    EXPECT_STREQ(body.getString("Phone", ""), kPhone);
    EXPECT_EQ(body.getInt("AppId", 0), 11);
    EXPECT_STREQ(body.getString("Code", ""), "5821");
    EXPECT_EQ(body.getInt("OperationCode", 0), 1);
    // The 42 given to show() comes back beside event 1001. Comparing the whole list also proves
    // that the caller was answered once.
    EXPECT_EQ(caller->answers, (std::vector<std::pair<int, int>>{{1001, 42}}));
    harness.step();
    EXPECT_FALSE(isShown());
}

TEST_F(SmsDeviceCheck, EmptyOrRefusedCodeKeepsTheScreenAndAnswersNothing) {
    server.on("POST", "/AuthSystem/SMSDevice/CheckSMSDevice",
              json(R"({"result":414001,"msg":"wrong code"})"));
    ASSERT_NO_FATAL_FAILURE(show());
    tap(widget("qur"));
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, "@class_mgr_input_verify");
    // This must stand before the second attempt, which does send a request.
    EXPECT_TRUE(server.requests().empty()) << "nothing is sent for an empty code";
    tap(widget("yanz"));
    harness.typeText("1111");
    tap(widget("qur"));
    // The box for the empty code is still in the list, so the refusal makes the second one.
    ASSERT_TRUE(harness.stepUntil([&] { return dialogs.boxes.size() == 2; }));
    EXPECT_EQ(dialogs.boxes[1].title, "wrong code");
    EXPECT_TRUE(caller->answers.empty());
    EXPECT_TRUE(isShown());
}

TEST_F(SmsDeviceCheck, CancelDuringTheCountdownStopsItAndAnswersNothing) {
    ASSERT_NO_FATAL_FAILURE(show());
    ASSERT_NO_FATAL_FAILURE(send());
    harness.advance(3.0f);
    EXPECT_EQ(sendTitle(), "57 s");
    cocos2d::CCNode* scene = screen->getParent();
    // Cancelling takes the scene off the director, which drops its reference. This extra one keeps
    // the scene and its screen alive to be shown again.
    scene->retain();
    tap(widget("quxiao"));
    harness.step();
    EXPECT_FALSE(isShown());
    // Shown again, a screen whose tick still ran would go on counting.
    harness.director().pushScene(static_cast<cocos2d::CCScene*>(scene));
    // The director holds its own reference once the scene is pushed, so the extra one can go.
    scene->release();
    harness.advance(2.0f);
    // Three seconds brought 60 down to 57. A tick still running would have reached 55 after these
    // two more.
    EXPECT_EQ(sendTitle(), "57 s");
    EXPECT_TRUE(caller->answers.empty());
}

}  // namespace
