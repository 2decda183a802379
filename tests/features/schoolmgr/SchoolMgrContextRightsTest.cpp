#include "app/public/vqSchoolMgrContext.h"
#include "features/schoolmgr/rights/vqSchoolMgrRights.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "tests/ui/UiTestClock.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <thread>

namespace {

constexpr int kUser = 1002;

// The rule as the session's tables give it: the test says the level.
class FixedRule : public vqSchoolMgrRightsServices {
public:
    int GetAccessLevel(int mode) override { return mode == 2 ? level : kNoManagement; }
    int level = kNoManagement;
};

class SchoolMgrContextRights : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(launch(app, "{}"));
        signIn(app, vqtest::SessionUser::teacher(kUser));
        context().NeedsSmsVerification();
        context().ClearVerification();
    }
    static vqSchoolMgrContext& context() { return vqSchoolMgrContext::getInstance(); }
    std::string code() {
        std::string out = "unset";
        context().getVerifyCode(&out);
        return out;
    }

    UiTestClock clock;
    vqtest::TestAppBase app;
    FixedRule rule;
    vqtest::ScopedService<vqSchoolMgrRightsServices> ruleRegistered{rule};
};

TEST_F(SchoolMgrContextRights, TheLevelBelongsToTheUserItWasSetUpFor) {
    rule.level = 0;
    context().setup(2);
    EXPECT_TRUE(context().IsFullManagement());
    context().setup(3);
    EXPECT_EQ(2, context().GetAccessLevel());
    context().setup(2);
    signIn(app, vqtest::SessionUser::teacher(kUser + 1));
    EXPECT_EQ(2, context().GetAccessLevel()) << "another user never inherits full management";
    EXPECT_FALSE(context().IsFullManagement());
}

TEST_F(SchoolMgrContextRights, TheGrantRunsFromTheAcceptedCheckNotFromTheTypedCode) {
    struct Step {
        const char* what;
        int64_t secondsBeforeGrant;
        int64_t secondsAfterGrant;
        bool needs;
    } steps[] = {
        {"a code typed long before its check", 3600, 1799, false},
        {"at the end of the period", 0, 1800, false},
        {"past the period", 20, 1801, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        context().ClearVerification();
        context().setVerifyCode("246810");
        clock.advance(step.secondsBeforeGrant * 1000);
        EXPECT_TRUE(context().needsVerification()) << "typing a code alone opens no window";
        context().GrantVerification(1800);
        clock.advance(step.secondsAfterGrant * 1000);
        EXPECT_EQ(step.needs, context().needsVerification());
        EXPECT_EQ(step.needs ? "246810" : "", code());
    }
}

TEST_F(SchoolMgrContextRights, AGrantOfNoMinutesStillAsksButSendsNoCode) {
    context().setVerifyCode("135790");
    context().GrantVerification(0);
    EXPECT_TRUE(context().needsVerification());
    EXPECT_TRUE(context().needsVerification());
    EXPECT_EQ("", code());
}

TEST_F(SchoolMgrContextRights, AnotherUsersCodeIsNeverHandedOut) {
    context().setVerifyCode("135790");
    ASSERT_EQ("135790", code());
    signIn(app, vqtest::SessionUser::teacher(kUser + 1));
    EXPECT_EQ("", code());
    EXPECT_TRUE(context().needsVerification());
    EXPECT_EQ("", code());
}

TEST(SchoolMgrContextInstance, ThreadsAskingAtOnceGetTheSameObject) {
    std::array<vqSchoolMgrContext*, 8> seen{};
    std::array<std::thread, 8> threads;
    for (size_t i = 0; i < threads.size(); ++i)
        threads[i] = std::thread([&seen, i] { seen[i] = &vqSchoolMgrContext::getInstance(); });
    for (std::thread& thread : threads)
        thread.join();
    for (vqSchoolMgrContext* instance : seen)
        EXPECT_EQ(&vqSchoolMgrContext::getInstance(), instance);
}

}  // namespace
