#include "base/vqJson.h"
#include "tests/tools/demo-server/DemoHttpFixture.h"
#include "tools/demo-server/DemoSignInThrottle.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <string>

namespace {

using demo::DemoSignInThrottle;

// Sign-in attempts over loopback, as a guessing client makes them.
class DemoSignInThrottleTest : public vqtest::DemoHttpFixture {
protected:
    httplib::Params password(const std::string& loginName, const std::string& typed) {
        return {{"uid", loginName}, {"pwd", demo::DemoPasswords::AsSent(typed)}};
    }
};

// After three failures the account's logins need the picture's answer, which the server checks; after five
// even the right password is refused, until a quarter of an hour has passed.
TEST_F(DemoSignInThrottleTest, FailuresOfAnAccountAskForACaptchaAndThenRefuseTheRightPassword) {
    for (int i = 0; i < DemoSignInThrottle::kCaptchaAfter; ++i)
        EXPECT_EQ(login(password("pupil01", "guess" + std::to_string(i))), 10002) << i;
    EXPECT_EQ(login(password("pupil01", "pupil123")), 10011) << "no captcha answered";
    EXPECT_EQ(login(password("pupil02", "pupil123")), 0) << "another account is not held up";

    httplib::Params wrongAnswer = withCaptcha(password("pupil01", "pupil123"));
    wrongAnswer.find("captcha_code")->second = "abcd";
    EXPECT_EQ(login(wrongAnswer), 10011) << "a wrong answer";
    httplib::Params answered = withCaptcha(password("pupil01", "guess"));
    EXPECT_EQ(login(answered), 10002);
    answered.find("pwd")->second = demo::DemoPasswords::AsSent("pupil123");
    EXPECT_EQ(login(answered), 10011) << "an answer counts once";

    EXPECT_EQ(login(withCaptcha(password("pupil01", "guess"))), 10002);
    ASSERT_EQ(platform.db().selectOne("SELECT COUNT(*) FROM sign_in_failures WHERE scope = 'account'", {}),
              std::to_string(DemoSignInThrottle::kAccountLimit));
    vqJson reply;
    EXPECT_EQ(resultOf(client().Post("/user/sso", withCaptcha(password("pupil01", "pupil123"))), &reply),
              10006);
    EXPECT_STRNE(reply.getString("msg", ""), "") << "the client shows why";

    platform.advanceClock(DemoSignInThrottle::kWindowSeconds + 1);
    EXPECT_EQ(login(password("pupil01", "pupil123")), 0);
}

// Codes are throttled as passwords are, and a one-time code tried wrong five times is void for good.
TEST_F(DemoSignInThrottleTest, WrongAuthorisationCodesVoidTheAccountsCode) {
    for (int i = 0; i < DemoSignInThrottle::kAccountLimit; ++i) {
        httplib::Params form = {{"uid", "pupil02"}, {"auth_code", "demo-code-guess" + std::to_string(i)}};
        EXPECT_EQ(login(i < DemoSignInThrottle::kCaptchaAfter ? form : withCaptcha(form)), 10004) << i;
    }
    EXPECT_EQ(login(withCaptcha({{"uid", "pupil02"}, {"auth_code", "demo-code-pupil02"}})), 10006);
    platform.advanceClock(DemoSignInThrottle::kWindowSeconds + 1);
    EXPECT_EQ(login({{"uid", "pupil02"}, {"auth_code", "demo-code-pupil02"}}), 10004);
    EXPECT_EQ(login({{"uid", "pupil07"}, {"auth_code", "demo-code-pupil07"}}), 0) << "another account's code";
}

// Many failures from one address, over many names, refuse every login from it for a while.
TEST_F(DemoSignInThrottleTest, FailuresFromOneAddressRefuseEveryLoginFromIt) {
    for (int i = 0; i < DemoSignInThrottle::kAddressLimit; ++i)
        EXPECT_NE(login(password("nobody" + std::to_string(i), "guess")), 0) << i;
    EXPECT_EQ(login(password("teacher.wang", "teach123")), 10006);
    EXPECT_EQ(login({{"uid", "22298989898"}, {"auth_code", "board601-device"}}), 10006);
    platform.advanceClock(DemoSignInThrottle::kWindowSeconds + 1);
    EXPECT_EQ(login(password("teacher.wang", "teach123")), 0);
}

}  // namespace
