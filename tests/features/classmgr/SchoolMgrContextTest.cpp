/*
 * Checks when the school management context asks for an SMS code again and when it drops what it
 * holds. A test types a code with RememberSmsCode(), has it accepted with GrantVerification(),
 * moves the fake clock and then asks NeedsSmsVerification(). The context is a single shared
 * instance, so the fixture signs a teacher in and clears the context before each test. The
 * expected answers depend on the clock, the granted period and who is signed in.
 */
#include "app/public/vqSchoolMgrContext.h"

#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "tests/ui/UiTestClock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr int kOperator = 1001;
constexpr int64_t kHalfHour = 1800;

class SchoolMgrContext : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(launch(app, "{}"));
        signIn(app, vqtest::SessionUser::teacher(kOperator));
        context().NeedsSmsVerification();
        // The instance outlives a single test, so a code or period left by an earlier one has to
        // go before this one starts.
        context().ClearVerification();
    }
    static vqSchoolMgrContext& context() { return vqSchoolMgrContext::getInstance(); }
    // A check that accepted the code just typed.
    void verify(int64_t seconds) {
        context().RememberSmsCode("246810");
        context().GrantVerification(seconds);
    }

    // Declared before `app`, so the clock exists before the app is built and is destroyed after
    // it.
    UiTestClock clock;
    vqtest::TestAppBase app;
};

struct Step {
    const char* what;
    std::function<void()> before;
    int64_t laterSeconds;
    bool needs;
};

// The end of the period is inclusive: with 1800 s granted, 1800 s later no code is needed, and at
// 1801 s it is. The largest int64_t period must count as still running ten years on, so its end
// cannot be had by plainly adding it to the current time, which would overflow.
TEST_F(SchoolMgrContext, OnlyAnAcceptedCheckWithinItsPeriodSkipsTheCode) {
    const Step steps[] = {
        {"nothing checked", [] {}, 0, true},
        {"a code typed but not accepted", [] { context().RememberSmsCode("246810"); }, 0, true},
        {"checked, at once", [this] { verify(kHalfHour); }, 0, false},
        {"checked, at the period's end", [this] { verify(kHalfHour); }, kHalfHour, false},
        {"checked, a second after it", [this] { verify(kHalfHour); }, kHalfHour + 1, true},
        {"a check that granted no period", [this] { verify(0); }, 0, true},
        {"a check that granted a negative period", [this] { verify(-60); }, 0, true},
        {"a huge period", [this] { verify(std::numeric_limits<int64_t>::max()); }, 10LL * 365 * 24 * 3600,
         false},
        {"the platform said it ran out",
         [this] {
             verify(kHalfHour);
             context().ClearVerification();
         },
         0, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        context().ClearVerification();
        step.before();
        // The clock takes milliseconds, so half an hour is 1800 * 1000 = 1800000. It is not set
        // back between steps; each period is measured from its own grant.
        clock.advance(step.laterSeconds * 1000);
        EXPECT_EQ(step.needs, context().NeedsSmsVerification());
        // Asked again, the answer stays: asking does not stretch or restart a period.
        EXPECT_EQ(step.needs, context().NeedsSmsVerification());
    }
}

TEST_F(SchoolMgrContext, AnotherSignedInUserFindsItReset) {
    verify(kHalfHour);
    ASSERT_FALSE(context().NeedsSmsVerification());
    // No clearing call is made here: the change of user alone has to drop the period and the code.
    signIn(app, vqtest::SessionUser::teacher(kOperator + 1));
    EXPECT_TRUE(context().NeedsSmsVerification());
    EXPECT_EQ(0, context().GetValidSeconds());
    EXPECT_EQ("", context().GetSmsCode());
    // The first user comes back to a fresh state too.
    signIn(app, vqtest::SessionUser::teacher(kOperator));
    EXPECT_TRUE(context().NeedsSmsVerification());
}

TEST_F(SchoolMgrContext, ACheckIsNeverHandedAnEmptyCode) {
    context().RememberSmsCode("135790");
    EXPECT_EQ("135790", context().GetSmsCode());
    context().GrantVerification(kHalfHour);
    // A verified operator sends no code.
    EXPECT_EQ("", context().GetSmsCode());
    // One second past the period, 1801 s after the grant, a newly typed code is handed out again.
    clock.advance((kHalfHour + 1) * 1000);
    ASSERT_TRUE(context().NeedsSmsVerification());
    context().RememberSmsCode("975310");
    EXPECT_EQ("975310", context().GetSmsCode());
    // A period of 0 still asks for a code and sends none without one; the code typed then is sent.
    context().GrantVerification(0);
    EXPECT_TRUE(context().NeedsSmsVerification());
    EXPECT_EQ("", context().GetSmsCode());
    context().RememberSmsCode("975311");
    EXPECT_EQ("975311", context().GetSmsCode());
}

}  // namespace
