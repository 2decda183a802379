#include "base/vqBase64.h"
#include "base/vqDigest.h"
#include "base/vqJson.h"
#include "testing/DemoPlatform.h"
#include "tools/demo-server/DemoPasswords.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdlib>
#include <string>

namespace {

std::string Md5(const std::string& text) {
    char digest[33];
    return vq_md5_hex(text.data(), static_cast<int>(text.size()), digest);
}

// The captcha, the SMS codes and the password reset over HTTP.
class DemoVerifyRoutesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(platform.started()); }
    httplib::Client client() {
        return httplib::Client("127.0.0.1", std::stoi(platform.baseUrl().substr(17)));
    }
    int resultOf(const httplib::Result& answer, vqJson* reply) {
        return answer && reply->parse(answer->body.c_str()) ? reply->getInt("result", -1) : -1;
    }
    int post(const std::string& path, const httplib::Params& form, vqJson* reply = nullptr) {
        vqJson ignored;
        return resultOf(client().Post(path, session, form), reply ? reply : &ignored);
    }
    // The signed request for a code, as the client makes it.
    httplib::Params signedFor(const std::string& phone, const std::string& prefix = "demo-sms") {
        const std::string time = "1700000123";
        return {
            {"phone", phone}, {"app_id", "11"}, {"time", time}, {"sign", Md5(prefix + phone + "_" + time)}};
    }
    httplib::Params reset(const std::string& phone, const std::string& code, const std::string& password) {
        return {{"appid", "11"}, {"phone", phone}, {"code", code}, {"password", Md5(password)}};
    }
    bool signsIn(const std::string& loginName, const std::string& password) {
        httplib::Params form = {{"uid", loginName}, {"pwd", demo::DemoPasswords::AsSent(password)}};
        vqJson reply;
        auto answer = client().Post("/user/sso", form);
        if (resultOf(answer, &reply) != 0)
            return false;
        const std::string cookie = answer->get_header_value("Set-Cookie");
        session = {{"Cookie", cookie.substr(0, cookie.find(';'))}};
        return true;
    }

    vqtest::DemoPlatform platform;
    httplib::Headers session;
};

TEST_F(DemoVerifyRoutesTest, CaptchaIsAPictureWithItsValueAndOnlyTheLastOneCounts) {
    std::string keys[2];
    for (std::string& key : keys) {
        vqJson reply;
        ASSERT_EQ(resultOf(client().Get("/api/GetCaptcha.ashx"), &reply), 0);
        const std::string value = reply.getString("captcha_value", "");
        key = reply.getString("captcha_key", "");
        EXPECT_EQ(value.size(), 4u);
        EXPECT_FALSE(key.empty());
        int size = static_cast<int>(std::string(reply.getString("captcha", "")).size());
        char* png = vq_base64_decode(reply.getString("captcha", ""), &size);
        ASSERT_NE(png, nullptr);
        EXPECT_EQ(std::string(png, 8), std::string("\x89PNG\r\n\x1a\n", 8));
        std::free(png);
        EXPECT_EQ(platform.db().selectOne("SELECT value FROM captchas WHERE key = ?", {key}), value);
    }
    EXPECT_NE(keys[0], keys[1]);
    EXPECT_EQ(platform.db().selectOne("SELECT COUNT(*) FROM captchas", {}), "1");
}

TEST_F(DemoVerifyRoutesTest, ResetNeedsASignedRequestAndTheCodeSentToThatPhone) {
    const std::string phone = "13900001001";
    struct Step {
        const char* name;
        std::string path;
        httplib::Params form;
        int result;
    };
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
    EXPECT_TRUE(signsIn("teacher.wang", "new-pass1"));
    EXPECT_FALSE(signsIn("teacher.wang", "teach123"));
}

TEST_F(DemoVerifyRoutesTest, DeviceCheckTextsOnlyTheSignedInAccount) {
    ASSERT_TRUE(signsIn("teacher.wang", "teach123"));
    auto check = [&](const std::string& phone, const std::string& code) {
        vqJson reply;
        const std::string body =
            R"({"Phone":")" + phone + R"(","AppId":11,"Code":")" + code + R"(","OperationCode":1})";
        return resultOf(
            client().Post("/AuthSystem/SMSDevice/CheckSMSDevice", session, body, "application/json"), &reply);
    };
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
