#include "base/vqDigest.h"
#include "base/vqJson.h"
#include "testing/DemoPlatform.h"
#include "tools/demo-server/DemoPasswords.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <string>

namespace {

// The QR sign-in, the SMS sign-in by phone and the refused easy password over HTTP.
class DemoQrLoginRoutesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(platform.started()); }
    httplib::Client client() { return httplib::Client("127.0.0.1", std::stoi(platform.baseUrl().substr(17))); }
    static int resultOf(const httplib::Result& answer, vqJson* reply) {
        return answer && reply->parse(answer->body.c_str()) ? reply->getInt("result", -1) : -1;
    }
    // The result of a question after the code; a new code into *code when code is empty.
    int askAfter(std::string* code) {
        vqJson reply;
        const int result = resultOf(client().Get("/platform/login/reqqrcode?qr_code=" + *code), &reply);
        if (code->empty())
            *code = reply.getChildString("data", "qr_code", "");
        return result;
    }
    int login(const httplib::Params& form, vqJson* reply, std::string* cookie = nullptr) {
        auto answer = client().Post("/user/sso", form);
        if (answer && cookie)
            *cookie = answer->get_header_value("Set-Cookie");
        return resultOf(answer, reply);
    }
    int confirm(const std::string& code, const std::string& cookie) {
        vqJson reply;
        return resultOf(client().Post("/platform/login/confirmqr", {{"Cookie", cookie.substr(0, cookie.find(';'))}},
                                      httplib::Params{{"qr_code", code}}),
                        &reply);
    }

    vqtest::DemoPlatform platform;
};

TEST_F(DemoQrLoginRoutesTest, ACodeConfirmedOnAPhoneSignsInItsAccountOnce) {
    std::string code;
    ASSERT_EQ(askAfter(&code), 0);
    ASSERT_FALSE(code.empty());
    EXPECT_EQ(askAfter(&code), 100) << "nobody confirmed it yet";
    vqJson reply;
    EXPECT_EQ(login({{"uid", ""}, {"qr_code", code}}, &reply), 10004) << "not before the phone confirms";

    std::string phone;
    ASSERT_EQ(login({{"uid", "teacher.wang"}, {"pwd", demo::DemoPasswords::AsSent("teach123")}}, &reply, &phone), 0);
    EXPECT_EQ(confirm(code, ""), 10101) << "only a signed-in phone confirms";
    EXPECT_EQ(confirm(code, phone), 0);
    EXPECT_EQ(confirm(code, phone), 10020) << "a code is confirmed once";
    EXPECT_EQ(askAfter(&code), 0);

    ASSERT_EQ(login({{"uid", "pupil01"}, {"qr_code", code}}, &reply), 0);
    EXPECT_STREQ(reply.getString("login_name", ""), "teacher.wang") << "the phone's account, not the name sent";
    EXPECT_EQ(login({{"uid", ""}, {"qr_code", code}}, &reply), 10004) << "used up";
    EXPECT_EQ(askAfter(&code), 10020);
}

TEST_F(DemoQrLoginRoutesTest, AnSmsOrPasswordLoginMayNameTheAccountByItsPhone) {
    const std::string code = platform.db().selectOne("SELECT value FROM meta WHERE key = 'sms_code'", {});
    vqJson reply;
    // The SMS tab has the code sent to the phone first.
    char digest[33];
    ASSERT_EQ(resultOf(client().Post("/api/sendvericode1.ashx",
                                     httplib::Params{{"phone", "13900001003"},
                                                     {"op", "smslogin"},
                                                     {"vcode", "1"},
                                                     {"md5", vq_md5_hex("1demo-slt", 9, digest)}}),
                       &reply),
              0);
    ASSERT_EQ(login({{"uid", "13900001003"}, {"sms_code", code}}, &reply), 0);
    EXPECT_STREQ(reply.getString("login_name", ""), "teacher.zhao");
    ASSERT_EQ(login({{"uid", "13900001003"}, {"pwd", demo::DemoPasswords::AsSent("teach123")}}, &reply), 0)
        << "the login field takes an account or a mobile number";
    EXPECT_STREQ(reply.getString("login_name", ""), "teacher.zhao");
}

TEST_F(DemoQrLoginRoutesTest, AnEasyPasswordAsksForANewOneWithASessionForTheChange) {
    vqJson reply;
    std::string cookie;
    ASSERT_EQ(login({{"uid", "easy.pass"}, {"pwd", demo::DemoPasswords::AsSent("123456")}}, &reply, &cookie), 0);
    EXPECT_EQ(reply.getInt("eazy_pwd", 0), 1);
    EXPECT_EQ(reply.getInt("uid", 0), 0) << "nobody is signed in";
    ASSERT_EQ(cookie.rfind("sc1=", 0), 0u);
    auto changed = client().Post("/api/password.ashx", {{"Cookie", cookie.substr(0, cookie.find(';'))}},
                                 httplib::Params{{"old_password", demo::DemoPasswords::AsSent("123456")},
                                                 {"new_password", demo::DemoPasswords::AsSent("better12")},
                                                 {"client_version", "1"}});
    ASSERT_EQ(resultOf(changed, &reply), 0);
    vqJson signedIn;
    ASSERT_EQ(login({{"uid", "easy.pass"}, {"pwd", demo::DemoPasswords::AsSent("better12")}}, &signedIn), 0);
    EXPECT_EQ(signedIn.getInt("eazy_pwd", 0), 0);
    EXPECT_EQ(signedIn.getInt("uid", 0), 4002);
}

}  // namespace
