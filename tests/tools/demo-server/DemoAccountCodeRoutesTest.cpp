// The payment password's and the account closing's routes, each confirmed by a code sent to the account's
// own phone or, for a pupil, a parent's.
#include "base/vqDigest.h"
#include "base/vqJson.h"
#include "testing/DemoPlatform.h"
#include "testing/DemoPlatformUser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kSetPath = "/rest/pay/setpaycode.ashx";
constexpr const char* kResetPath = "/rest/pay/resetpwd.ashx";
constexpr const char* kClosePath = "/platform/accountmanage/unregister";
constexpr const char* kTeacherPhone = "13800001234";
constexpr const char* kParentPhone = "13900003002";

// Asks for a code to the phone as the client's security pages do.
int askCode(vqtest::DemoPlatform& platform, vqtest::DemoPlatformUser& user, const std::string& phone) {
    const std::string vcode = "8123456";
    const std::string salted = vcode + platform.db().meta("vericode_salt");
    char md5[33] = {};
    vq_md5_hex(salted.data(), static_cast<int>(salted.size()), md5);
    return user.post("/api/sendvericode1.ashx", {{"app_id", "11"}, {"sub_id", "0"}, {"phone", phone},
                                                 {"check_phoneno", "1"}, {"op", "resetpassword"},
                                                 {"vcode", vcode}, {"md5", md5}});
}

class DemoAccountCodeRoutes : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(platform.started());
        code = platform.db().meta("sms_check_code");
    }
    int payPasswordCheck(vqtest::DemoPlatformUser& user, const char* password) {
        return user.post("/rest/pay/readpaycode.ashx", {{"pwd", password}});
    }

    vqtest::DemoPlatform platform;
    std::string code;
};

// A first setting needs the code; then only a change with the right old password or a reset replaces it.
TEST_F(DemoAccountCodeRoutes, APayPasswordIsSetChangedAndResetWithACode) {
    vqtest::DemoPlatformUser teacher(platform.baseUrl());
    ASSERT_TRUE(teacher.signIn(kTeacherPhone, "teach123"));
    EXPECT_NE(0, teacher.post(kSetPath, {{"vcode", code}, {"oldpwd", ""}, {"newpwd", "123789"}}))
        << "no code was sent";
    ASSERT_EQ(0, askCode(platform, teacher, kTeacherPhone));
    struct Case {
        const char* newPassword;
        const char* why;
    } refused[] = {{"", "empty"}, {"1234567", "seven digits"}, {"12a4", "not digits"}};
    for (const Case& c : refused)
        EXPECT_NE(0, teacher.post(kSetPath, {{"vcode", code}, {"oldpwd", ""}, {"newpwd", c.newPassword}})) << c.why;
    ASSERT_EQ(0, teacher.post(kSetPath, {{"vcode", code}, {"oldpwd", ""}, {"newpwd", "123789"}}));
    EXPECT_EQ(0, payPasswordCheck(teacher, "123789"));
    EXPECT_NE(0, teacher.post(kSetPath, {{"vcode", code}, {"oldpwd", ""}, {"newpwd", "555555"}}))
        << "a code is good once";

    ASSERT_EQ(0, askCode(platform, teacher, kTeacherPhone));
    EXPECT_NE(0, teacher.post(kSetPath, {{"vcode", code}, {"oldpwd", ""}, {"newpwd", "555555"}}))
        << "a set password is not set again without the old one";
    EXPECT_NE(0, teacher.post(kSetPath, {{"vcode", code}, {"oldpwd", "000000"}, {"newpwd", "555555"}}))
        << "a wrong old password";
    ASSERT_EQ(0, askCode(platform, teacher, kTeacherPhone));
    ASSERT_EQ(0, teacher.post(kSetPath, {{"vcode", code}, {"oldpwd", "123789"}, {"newpwd", "555555"}}));
    EXPECT_NE(0, payPasswordCheck(teacher, "123789"));

    EXPECT_NE(0, teacher.post(kResetPath, {{"vcode", code}, {"pwd", "246246"}})) << "the code was used";
    ASSERT_EQ(0, askCode(platform, teacher, kTeacherPhone));
    ASSERT_EQ(0, teacher.post(kResetPath, {{"vcode", code}, {"pwd", "246246"}}));
    EXPECT_EQ(0, payPasswordCheck(teacher, "246246"));
}

// A pupil reads her own parent's phone, no other parent's; her code goes to that phone, a code of another
// account's phone confirms nothing, and five wrong codes make the one sent void.
TEST_F(DemoAccountCodeRoutes, APupilsCodeComesFromAParentsPhoneOnly) {
    vqtest::DemoPlatformUser pupil(platform.baseUrl());
    ASSERT_TRUE(pupil.signIn("pupil02", "pupil123"));
    vqJson parent;
    ASSERT_EQ(0, pupil.get("/rest/userinfo/full/3002", &parent));
    std::vector<vqJsonNode*>* found = parent.getArray("uig");
    ASSERT_TRUE(found && found->size() == 1);
    EXPECT_EQ(kParentPhone, std::string((*found)[0]->getObject()->getString("phoneno", "")));
    EXPECT_NE(0, pupil.get("/rest/userinfo/full/3001")) << "another pupil's parent";
    ASSERT_EQ(0, askCode(platform, pupil, "13900003001"));
    EXPECT_NE(0, pupil.post(kResetPath, {{"vcode", code}, {"pwd", "123789"}})) << "another pupil's parent";
    ASSERT_EQ(0, askCode(platform, pupil, kParentPhone));
    for (int i = 0; i < 5; ++i)
        EXPECT_NE(0, pupil.post(kResetPath, {{"vcode", "0000"}, {"pwd", "123789"}}));
    EXPECT_NE(0, pupil.post(kResetPath, {{"vcode", code}, {"pwd", "123789"}})) << "void after five wrong codes";
}

// The closing needs the code; afterwards the account's other sessions are over and it signs in no more,
// while other accounts are untouched.
TEST_F(DemoAccountCodeRoutes, AClosedAccountSignsInNoMore) {
    vqtest::DemoPlatformUser pupil(platform.baseUrl());
    ASSERT_TRUE(pupil.signIn("pupil02", "pupil123"));
    vqtest::DemoPlatformUser elsewhere(platform.baseUrl());
    ASSERT_TRUE(elsewhere.signIn("pupil02", "pupil123"));
    EXPECT_NE(0, pupil.post(kClosePath, {{"sms_code", code}}));
    ASSERT_EQ(0, askCode(platform, pupil, kParentPhone));
    EXPECT_NE(0, pupil.post(kClosePath, {{"sms_code", ""}}));
    ASSERT_EQ(0, askCode(platform, pupil, kParentPhone));
    ASSERT_EQ(0, pupil.post(kClosePath, {{"sms_code", code}}));
    EXPECT_NE(0, elsewhere.post(kClosePath, {{"sms_code", code}})) << "the other session ended";
    vqtest::DemoPlatformUser again(platform.baseUrl());
    EXPECT_FALSE(again.signIn("pupil02", "pupil123"));
    vqtest::DemoPlatformUser parent(platform.baseUrl());
    EXPECT_TRUE(parent.signIn("parent02", "parent123"));
}

}  // namespace
