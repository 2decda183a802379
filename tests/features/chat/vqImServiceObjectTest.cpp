#include "features/chat/vqImServiceObject.h"

#include "features/chat/im/vqImClientObject.h"
#include "testing/EngineHarness.h"
#include "testing/FakeImServer.h"

#include <gtest/gtest.h>

namespace {

// A resting chat service lets the run loop sleep between its steps; stopped, it keeps nothing scheduled.
TEST(ImService, StepsOnATimerInsteadOfKeepingEveryFrameComing) {
    vqtest::EngineHarness harness;
    vqtest::FakeImServer server;
    cocos2d::CCDirector& director = harness.director();
    harness.step();
    auto* service = new vqImServiceObject();
    ASSERT_TRUE(service->start("127.0.0.1", server.port()));
    EXPECT_EQ(service->client()->port(), server.port());
    EXPECT_NEAR(director.getIdleSeconds(), vqImServiceObject::kStepSeconds, 1e-4);
    harness.advance(vqImServiceObject::kStepSeconds * 3);
    EXPECT_GT(director.getIdleSeconds(), 0) << "still waiting between steps after some have run";

    service->stop();
    EXPECT_FALSE(director.getIdleSeconds() < 1e9) << "nothing left scheduled";
    service->release();
}

}  // namespace
