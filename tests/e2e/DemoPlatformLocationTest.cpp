#include "app/AppDelegateBase.h"
#include "app/public/CReturnBuf.h"
#include "base/vqJson.h"
#include "platform/win/CPlatformInterfaceWin.h"
#include "tests/e2e/DemoSessionFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A screen waiting for its location answer.
class LocationWaiter : public cocos2d::CCObject {
public:
    void OnLocation(int code, int, CReturnBuf* buf) {
        codes.push_back(code);
        texts.emplace_back(buf->m_pData ? buf->m_pData : "");
    }
    std::vector<int> codes;
    std::vector<std::string> texts;
};

using DemoPlatformLocation = vqtest::DemoPlatformSession;

// The signed-in pupil asks where they are; the platform answers with their school's place, which comes
// back to the waiting screen as a return buffer in the platform's location form.
TEST_F(DemoPlatformLocation, ALocationRequestComesBackToItsWaiter) {
    ASSERT_TRUE(signIn("pupil02", "pupil123"));
    LocationWaiter waiter;
    ASSERT_TRUE(app.GetReturnBufs().WaitForReturnBuf(
        32, 7, &waiter, static_cast<SEL_ReturnBuf>(&LocationWaiter::OnLocation)));
    ASSERT_TRUE(app.GetBuiltInReturnBufs().RequestMyGps(7));
    ASSERT_TRUE(harness.stepUntil([&] { return !waiter.texts.empty(); }));

    EXPECT_EQ(waiter.codes, std::vector<int>{0});
    vqJson location;
    ASSERT_TRUE(location.parse(waiter.texts[0].c_str())) << waiter.texts[0];
    EXPECT_NEAR(location.getFloat("Longitude", 0), 113.32452f, 1e-4);
    EXPECT_NEAR(location.getFloat("Latitude", 0), 23.09999f, 1e-4);
    EXPECT_EQ(location.getInt("Result", -1), 0);
    EXPECT_EQ(location.getInt("time", -1), 0);
}

// A feature asks the platform object: the id it gets back is the one the answer carries.
TEST_F(DemoPlatformLocation, ThePlatformsLocationRequestAnswersUnderItsRequestId) {
    ASSERT_TRUE(signIn("pupil02", "pupil123"));
    CPlatformInterfaceWin platform;
    vqtest::ScopedService<CPlatformInterface> registered{&platform};
    platform.SetNextRequestId(41);
    const int id = GetPlatformInterface().RequestLocation(0);
    ASSERT_EQ(41, id);
    LocationWaiter waiter;
    ASSERT_TRUE(app.GetReturnBufs().WaitForReturnBuf(
        32, id, &waiter, static_cast<SEL_ReturnBuf>(&LocationWaiter::OnLocation)));
    ASSERT_TRUE(harness.stepUntil([&] { return !waiter.texts.empty(); }));
    vqJson location;
    ASSERT_TRUE(location.parse(waiter.texts[0].c_str())) << waiter.texts[0];
    EXPECT_NEAR(location.getFloat("Latitude", 0), 23.09999f, 1e-4);
}

}  // namespace
