/*
 * Checks who can create trial accounts and how long such an account lives. Each application signs
 * in as a fresh user and posts an empty form, and the reply carries the new login, its password
 * and its end time. The lifetime test then moves the platform's clock to just before and just
 * after that end.
 */
#include "base/vqJson.h"
#include "testing/DemoPlatform.h"
#include "testing/DemoPlatformUser.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

class DemoRegistrationCodeRoutesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(platform.started()); }
    // Returns the result of the application itself. A failed sign-in is only recorded as a test
    // failure, and the request is still sent.
    int applyAs(const std::string& login, const std::string& password, vqJson* reply) {
        vqtest::DemoPlatformUser user(platform.baseUrl());
        EXPECT_TRUE(user.signIn(login, password)) << login;
        return user.post("/rest/userinfo/trialapply.ashx", {}, reply);
    }
    // Seconds of "/Date(<ms>+0800)/".
    static int64_t secondsOf(const std::string& date) {
        // Parsing starts after the bracket and stops at the plus sign, so the zone offset isn't
        // applied: "/Date(1700000000000+0800)/" gives 1700000000. For an empty date, npos + 1
        // wraps to 0 and the result is 0, which the lower bound on the end then rejects.
        return std::strtoll(date.c_str() + date.find('(') + 1, nullptr, 10) / 1000;
    }

    vqtest::DemoPlatform platform;
};

// Only a teacher of a school makes trial accounts; pupils and parents are refused and make none.
TEST_F(DemoRegistrationCodeRoutesTest, OnlyTeachersMakeTrialAccounts) {
    const std::string users = platform.db().selectOne("SELECT COUNT(*) FROM users", {});
    struct Case {
        const char* login;
        const char* password;
    } const refused[] = {{"pupil01", "pupil123"}, {"parent01", "parent123"}};
    for (const Case& c : refused) {
        vqJson reply;
        EXPECT_EQ(applyAs(c.login, c.password, &reply), 10301) << c.login;
    }
    // Comparing with the count taken before the applications shows that a refusal creates no
    // account.
    EXPECT_EQ(platform.db().selectOne("SELECT COUNT(*) FROM users", {}), users);
    vqJson made;
    ASSERT_EQ(applyAs("teacher.wang", "teach123", &made), 0);
    EXPECT_STRNE(made.getChildString("data", "lg", ""), "");
}

// A trial account ends with the next calendar day, as its reply says: a session opened shortly before
// ends with the account, not an hour later.
TEST_F(DemoRegistrationCodeRoutesTest, ATrialAccountsSessionsEndWhenTheReplySays) {
    vqJson made;
    ASSERT_EQ(applyAs("teacher.wang", "teach123", &made), 0);
    const std::string login = made.getChildString("data", "lg", "");
    const int64_t end = secondsOf(made.getChildString("data", "valid_time", ""));
    const int64_t now = static_cast<int64_t>(std::time(nullptr));
    // The end of tomorrow is between 24 and 48 hours away. Both bounds allow one hour more.
    EXPECT_GT(end, now + 24 * 3600 - 3600) << "it lasts through tomorrow";
    EXPECT_LE(end, now + 48 * 3600 + 3600);

    vqtest::DemoPlatformUser trial(platform.baseUrl());
    ASSERT_TRUE(trial.signIn(login, made.getChildString("data", "pwd", "")));
    EXPECT_EQ(trial.get("/rest/userinfo/get_client_setting.ashx"), 0);
    // Ten minutes before the end. The fresh sign-in that follows opens a session that would run
    // past the end if only its own hour counted.
    platform.advanceClock(end - now - 600);
    ASSERT_TRUE(trial.signIn(login, made.getChildString("data", "pwd", "")));
    EXPECT_EQ(trial.get("/rest/userinfo/get_client_setting.ashx"), 0);
    // Twenty minutes on from ten before the end is ten minutes past it, well within an hour of the
    // second sign-in. Only the account's end can explain the refusal.
    platform.advanceClock(1200);
    EXPECT_EQ(trial.get("/rest/userinfo/get_client_setting.ashx"), 10101) << "the account ended";
    vqtest::DemoPlatformUser later(platform.baseUrl());
    EXPECT_FALSE(later.signIn(login, made.getChildString("data", "pwd", ""))) << "an ended trial signs in no more";
}

}  // namespace
