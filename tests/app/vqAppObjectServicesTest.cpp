#include "app/services/vqAppObjectServices.h"

#include "testing/EngineHarness.h"
#include "testing/TestAppBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A worker of a client that did not stop in time may still ask after the application object has gone.
TEST(AppObjectServices, AnswersDefaultsInsteadOfCallingAGoneApplication) {
    vqtest::EngineHarness harness;
    vqAppObjectServices services;
    auto app = std::make_unique<vqtest::TestAppBase>();
    app->AttachServices(services);
    app.reset();

    services.AppendNetLog("late line", 9);
    std::string host = "unchanged";
    int port = 0;
    std::string hostHeader;
    EXPECT_FALSE(services.GetExternalLoginServer(&host, &port, &hostHeader));
    EXPECT_EQ(host, "unchanged");
    EXPECT_EQ(services.GetDeviceName(), "");
    EXPECT_EQ(services.GetDeviceKind(), 0);
    EXPECT_GT(services.GetDpi(), 0.0f);
    EXPECT_FALSE(services.BuildClientInfo().empty());
}

}  // namespace
