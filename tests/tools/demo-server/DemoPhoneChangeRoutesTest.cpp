#include "base/vqDigest.h"
#include "base/vqJson.h"
#include "testing/DemoPlatform.h"
#include "testing/DemoPlatformUser.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The signed fields of a code request for the phone.
httplib::Params codeRequest(vqtest::DemoPlatform& platform, const std::string& phone) {
    const std::string time = "1798761600";
    const std::string text = platform.db().meta("sms_sign_prefix") + phone + "_" + time;
    char digest[33] = {};
    vq_md5_hex(text.data(), static_cast<int>(text.size()), digest);
    return {{"phone", phone}, {"app_id", "11"}, {"time", time}, {"sign", digest}};
}

// The account moves to a new number only with a ticket from a code of its current number and a code of the
// new one; a code of someone else's number, a made-up ticket or a wrong code change nothing.
TEST(DemoPhoneChangeRoutes, ANumberMovesWithTwoCodes) {
    vqtest::DemoPlatform platform;
    ASSERT_TRUE(platform.started());
    const std::string code = platform.db().meta("sms_check_code");
    vqtest::DemoPlatformUser teacher(platform.baseUrl());
    ASSERT_TRUE(teacher.signIn("13800001234", "teach123"));
    vqtest::DemoPlatformUser stranger(platform.baseUrl());
    EXPECT_NE(0, stranger.post("/platform/SMS/SendSMSCode", codeRequest(platform, "13700004444")))
        << "nobody signed in gets a code for a number no account has";

    ASSERT_EQ(0, teacher.post("/platform/SMS/SendSMSCode", codeRequest(platform, "13800001234")));
    EXPECT_NE(0, teacher.post("/platform/SMS/CheckSMSCode", {{"phone", "13900001001"}, {"code", code}}))
        << "another account's number";
    vqJson checked;
    ASSERT_EQ(0, teacher.post("/platform/SMS/CheckSMSCode", {{"phone", "13800001234"}, {"code", code}}, &checked));
    const std::string ticket = checked.getString("data", "");
    ASSERT_FALSE(ticket.empty());

    ASSERT_EQ(0, teacher.post("/platform/SMS/SendSMSCode", codeRequest(platform, "13700004444")));
    struct Case {
        const char* phone;
        std::string sign;
        std::string code;
        const char* why;
    } refused[] = {
        {"13700004444", "made-up", code, "a ticket the platform did not give"},
        {"13900001001", ticket, code, "a number another account has"},
        {"1370000444", ticket, code, "not a mobile number"},
    };
    for (const Case& c : refused)
        EXPECT_NE(0, teacher.post("/platform/register/ChangeLoginName",
                                  {{"phone", c.phone}, {"sign", c.sign}, {"code", c.code}}))
            << c.why;
    ASSERT_EQ(0, teacher.post("/platform/register/ChangeLoginName",
                              {{"phone", "13700004444"}, {"sign", ticket}, {"code", code}}));
    vqtest::DemoPlatformUser moved(platform.baseUrl());
    EXPECT_TRUE(moved.signIn("13700004444", "teach123"));
    EXPECT_NE(0, teacher.post("/platform/register/ChangeLoginName",
                              {{"phone", "13700005555"}, {"sign", ticket}, {"code", code}}))
        << "a ticket is good once";
}

}  // namespace
