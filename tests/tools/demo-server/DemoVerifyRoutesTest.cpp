/*
 * Drives the captcha, SMS code, password and session routes of a demo server over HTTP and
 * compares the numeric results they reply with. The fixture's helpers build the request forms, and
 * post sends them with whatever headers session holds, so a test acts as a signed-in user once
 * signsIn has filled session. The order of calls inside a test matters, because codes, sessions
 * and passwords stay on the server from one request to the next. Time passes by advanceClock, and
 * some tests read or set database rows directly.
 */
#include "base/vqBase64.h"
#include "base/vqDigest.h"
#include "base/vqJson.h"
#include "tests/tools/demo-server/DemoHttpFixture.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace {

std::string Md5(const std::string& text) {
    // An MD5 is 32 hex digits, and the 33rd byte is for the terminating zero. The function returns
    // a std::string, so no caller is left holding this local buffer.
    char digest[33];
    return vq_md5_hex(text.data(), static_cast<int>(text.size()), digest);
}

// The captcha, the SMS codes and the password reset over HTTP.
class DemoVerifyRoutesTest : public vqtest::DemoHttpFixture {
protected:
    // A caller that needs just the result leaves reply out; the local object then takes the parsed
    // body, so resultOf gets a valid pointer either way.
    int post(const std::string& path, const httplib::Params& form, vqJson* reply = nullptr) {
        vqJson ignored;
        return resultOf(client().Post(path, session, form), reply ? reply : &ignored);
    }
    // The signed request for a code, as the client makes it.
    httplib::Params signedFor(const std::string& phone, const std::string& prefix = "demo-sms") {
        // The time is fixed, so the same phone and prefix give the same form. The sign for
        // 13900001001 is the MD5 of "demo-sms13900001001_1700000123"; another prefix leaves the
        // visible fields alike and changes just the sign.
        const std::string time = "1700000123";
        return {
            {"phone", phone}, {"app_id", "11"}, {"time", time}, {"sign", Md5(prefix + phone + "_" + time)}};
    }
    httplib::Params reset(const std::string& phone, const std::string& code, const std::string& password) {
        return {{"appid", "11"}, {"phone", phone}, {"code", code}, {"password", Md5(password)}};
    }
    // This is more than a check: session is handed over to be filled, so later posts may run under
    // the new login.
    bool signsIn(const std::string& loginName, const std::string& password) {
        return loginWithPassword(loginName, password, &session) == 0;
    }
    // The form of a sign-in screen's code request for the phone.
    httplib::Params veriCode(const std::string& phone, const std::string& op) {
        // The md5 field covers the vcode followed by a fixed suffix, so the two literals have to
        // change together. The op says what the code is for, and a code sent for one op is not
        // good for another.
        return {{"phone", phone}, {"op", op}, {"vcode", "4711"}, {"md5", Md5("4711demo-slt")}};
    }

    // Empty until signsIn is called, so requests before that go out without a login.
    httplib::Headers session;
};

// The reply carries the picture and its key; what the picture shows stays with the server.
TEST_F(DemoVerifyRoutesTest, CaptchaIsAPictureWithItsKeyAndOnlyTheLastOneCounts) {
    std::string keys[2];
    for (std::string& key : keys) {
        vqJson reply;
        ASSERT_EQ(resultOf(client().Get("/api/GetCaptcha.ashx"), &reply), 0);
        // The solution must not travel with the picture, or a client could read it without
        // looking.
        EXPECT_EQ(reply.findNode("captcha_value", false), nullptr);
        key = reply.getString("captcha_key", "");
        EXPECT_FALSE(key.empty());
        // On the way in, size is the length of the base64 text.
        int size = static_cast<int>(std::string(reply.getString("captcha", "")).size());
        char* png = vq_base64_decode(reply.getString("captcha", ""), &size);
        ASSERT_NE(png, nullptr);
        // These eight bytes are the PNG signature. The length is given explicitly because the
        // decoded data is binary, not terminated text.
        EXPECT_EQ(std::string(png, 8), std::string("\x89PNG\r\n\x1a\n", 8));
        std::free(png);
        // This has to run before the next round, since the next captcha replaces this row, as the
        // count of 1 after the loop shows. selectOne's value is compared as text, hence "4".
        EXPECT_EQ(platform.db().selectOne("SELECT length(value) FROM captchas WHERE key = ?", {key}), "4");
    }
    EXPECT_NE(keys[0], keys[1]);
    EXPECT_EQ(platform.db().selectOne("SELECT COUNT(*) FROM captchas", {}), "1");
}

// A sent code takes five wrong tries; then it is void, and no new one is sent until it would have expired.
TEST_F(DemoVerifyRoutesTest, AResetCodeIsVoidAfterFiveWrongTries) {
    const std::string phone = "13900001001";
    ASSERT_EQ(post("/platform/SMS/SendSMSCode", signedFor(phone)), 0);
    for (const char* wrong : {"0000", "0001", "0002", "0003", "0004"})
        EXPECT_EQ(post("/rest/userinfo/ResetPassword.ashx", reset(phone, wrong, "new-pass1")), 10004)
            << wrong;
    // The reply is the same 10004 as for a wrong code, so the number alone does not tell that the
    // code is void.
    EXPECT_EQ(post("/rest/userinfo/ResetPassword.ashx", reset(phone, "2468", "new-pass1")), 10004)
        << "the right code after five wrong ones";
    EXPECT_EQ(post("/platform/SMS/SendSMSCode", signedFor(phone)), 10006) << "asked again at once";
    // One second past the ten minutes (600 s) a code lives.
    platform.advanceClock(601);
    ASSERT_EQ(post("/platform/SMS/SendSMSCode", signedFor(phone)), 0);
    // The digits are the same as those refused above, so it is the second sending that makes them
    // good again.
    EXPECT_EQ(post("/rest/userinfo/ResetPassword.ashx", reset(phone, "2468", "new-pass1")), 0);
    EXPECT_TRUE(signsIn("teacher.wang", "new-pass1"));
}

// Both codes are sent before the clock moves, so one step of 601 seconds outdates the reset code
// and the sign-in code together. The old password must still work at the end, which shows that the
// refused reset changed nothing.
TEST_F(DemoVerifyRoutesTest, SentCodesExpireAfterTenMinutes) {
    const std::string phone = "13900001001";
    ASSERT_EQ(post("/platform/SMS/SendSMSCode", signedFor(phone)), 0);
    ASSERT_EQ(post("/api/sendvericode1.ashx", veriCode(phone, "smslogin")), 0);
    platform.advanceClock(601);
    EXPECT_EQ(post("/rest/userinfo/ResetPassword.ashx", reset(phone, "2468", "new-pass1")), 10004);
    EXPECT_EQ(login({{"uid", phone}, {"sms_code", "246810"}}), 10004);
    EXPECT_TRUE(signsIn("teacher.wang", "teach123"));
}

// The SMS tab's code signs in only once it was sent to what the login names, and only once.
TEST_F(DemoVerifyRoutesTest, TheSmsSignInCodeIsTheOneSentForTheLogin) {
    const std::string phone = "13900001003";
    EXPECT_EQ(login({{"uid", phone}, {"sms_code", "246810"}}), 10004) << "no code was sent";
    ASSERT_EQ(post("/api/sendvericode1.ashx", veriCode(phone, "resetpassword")), 0);
    EXPECT_EQ(login({{"uid", phone}, {"sms_code", "246810"}}), 10004) << "a reset code is no sign-in code";
    ASSERT_EQ(post("/api/sendvericode1.ashx", veriCode(phone, "smslogin")), 0);
    // This try must not use up the code sent to the other phone, because the next login still
    // needs it.
    EXPECT_EQ(login({{"uid", "13900001001"}, {"sms_code", "246810"}}), 10004) << "sent to another phone";
    EXPECT_EQ(login({{"uid", phone}, {"sms_code", "246810"}}), 0);
    EXPECT_EQ(login({{"uid", phone}, {"sms_code", "246810"}}), 10004) << "used up";
}

// A new password, set by the signed-in user or by a reset, ends every other session of the account.
TEST_F(DemoVerifyRoutesTest, ANewPasswordEndsTheAccountsOtherSessions) {
    struct Way {
        const char* name;
        bool bySession;  // the changing session lives on
        // Run inside the loop, after both sessions are open; doing the change any earlier would
        // leave no session for it to end.
        std::function<int()> change;
    };
    const Way ways[] = {
        {"change", true,
         [this] {
             return post("/api/password.ashx", {{"old_password", Md5("teach123")},
                                                {"new_password", Md5("new-pass1")},
                                                {"client_version", "1"}});
         }},
        {"reset", false,
         [this] {
             // EXPECT rather than ASSERT, because a fatal assertion returns without a value and
             // this lambda returns an int.
             EXPECT_EQ(post("/platform/SMS/SendSMSCode", signedFor("13900001001")), 0);
             return post("/rest/userinfo/ResetPassword.ashx", reset("13900001001", "2468", "new-pass1"));
         }},
        {"weak password reset", false,
         [this] {
             EXPECT_EQ(post("/api/sendvericode1.ashx", veriCode("teacher.wang", "resetpassword")), 0);
             return post("/api/resetpassword.ashx",
                         {{"login_name", "teacher.wang"}, {"password", "new-pass1"}, {"vericode", "2468"}});
         }},
    };
    for (const Way& way : ways) {
        // The round before left the account with the new password, so each round first puts the
        // starting one back.
        ASSERT_TRUE(platform.db().run("UPDATE users SET password_hash = ? WHERE id = 1001",
                                      {demo::DemoPasswords::HashTyped("teach123")}));
        const httplib::Headers other = signIn("teacher.wang", "teach123");
        ASSERT_TRUE(signsIn("teacher.wang", "teach123"));
        ASSERT_EQ(way.change(), 0) << way.name;
        vqJson reply;
        EXPECT_EQ(get("/rest/userinfo/get_client_setting.ashx", other, &reply), 10101) << way.name;
        // Must come before the signsIn below, which hands session over for a new login.
        EXPECT_EQ(get("/rest/userinfo/get_client_setting.ashx", session, &reply), way.bySession ? 0 : 10101)
            << way.name;
        EXPECT_TRUE(signsIn("teacher.wang", "new-pass1")) << way.name;
    }
}

TEST_F(DemoVerifyRoutesTest, ResetNeedsASignedRequestAndTheCodeSentToThatPhone) {
    const std::string phone = "13900001001";
    struct Step {
        const char* name;
        std::string path;
        httplib::Params form;
        int result;
    };
    // The steps run in this order against one server: the first needs that no code was sent yet,
    // the last that the one before it has used the code up.
    const Step steps[] = {
        {"reset before any code", "/rest/userinfo/ResetPassword.ashx", reset(phone, "2468", "new-pass1"),
         10004},
        {"wrong prefix", "/platform/SMS/SendSMSCode", signedFor(phone, "other-pf"), 10201},
        {"unknown phone", "/platform/SMS/SendSMSCode", signedFor("13900009999"), 10001},
        {"send", "/platform/SMS/SendSMSCode", signedFor(phone), 0},
        {"wrong code", "/rest/userinfo/ResetPassword.ashx", reset(phone, "1357", "new-pass1"), 10004},
        {"right code", "/rest/userinfo/ResetPassword.ashx", reset(phone, "2468", "new-pass1"), 0},
        {"code used", "/rest/userinfo/ResetPassword.ashx", reset(phone, "2468", "new-pass2"), 10004},
    };
    for (const Step& step : steps)
        EXPECT_EQ(post(step.path, step.form), step.result) << step.name;
    // The password of the accepted step holds, and neither the old one nor the refused last step's
    // has taken its place.
    EXPECT_TRUE(signsIn("teacher.wang", "new-pass1"));
    EXPECT_FALSE(signsIn("teacher.wang", "teach123"));
}

TEST_F(DemoVerifyRoutesTest, DeviceCheckTextsOnlyTheSignedInAccount) {
    ASSERT_TRUE(signsIn("teacher.wang", "teach123"));
    // The values are pasted into the JSON unescaped, so they must not contain quotes or
    // backslashes.
    auto check = [&](const std::string& phone, const std::string& code) {
        vqJson reply;
        const std::string body =
            R"({"Phone":")" + phone + R"(","AppId":11,"Code":")" + code + R"(","OperationCode":1})";
        return resultOf(
            client().Post("/AuthSystem/SMSDevice/CheckSMSDevice", session, body, "application/json"), &reply);
    };
    // The case of the path matters: the lower-case route sends a device code and needs the
    // account's own phone or login name, while /platform/SMS/SendSMSCode sends a reset code, which
    // the last check here refuses.
    EXPECT_EQ(post("/platform/sms/sendsmscode", signedFor("13900001002")), 10301)
        << "another teacher's phone";
    EXPECT_EQ(check("teacher.wang", "2468"), 414001) << "no code was sent";
    EXPECT_EQ(post("/platform/sms/sendsmscode", signedFor("teacher.wang")), 0);
    EXPECT_EQ(check("teacher.wang", "1111"), 414001);
    EXPECT_EQ(check("teacher.wang", "2468"), 0);
    EXPECT_EQ(post("/platform/SMS/SendSMSCode", signedFor("13900001001")), 0);
    EXPECT_EQ(check("13900001001", "2468"), 414001) << "a reset code is no device code";
}

}  // namespace
