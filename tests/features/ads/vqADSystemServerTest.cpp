#include "features/ads/vqADSlot.h"
#include "features/ads/vqADSystem.h"
#include "testing/AppTestFixture.h"
#include "testing/FakeHttpServer.h"
#include "testing/TestAppBase.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The ad system against a loopback ad server named by the settings' API server.
class AdZoneRequest : public vqtest::AppTestFixture {
protected:
    AdZoneRequest() {
        writeSettings(R"({"setting":{"ApiServer":")" + server.baseUrl() + R"("}})");
        launched = app.applicationDidFinishLaunching();
        if (launched)
            app.OnPlatformReady();
    }
    ~AdZoneRequest() override { system->release(); }
    void SetUp() override { ASSERT_TRUE(launched); }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    bool launched = false;
    AD::vqADSystem* system = new AD::vqADSystem();
};

TEST_F(AdZoneRequest, AppliesOnlyAGoodReplyOfTheAdServer) {
    const char* zones = R"("data":[{"ZoneID":5,"ZoneKey":"0011000000"}])";
    struct Case {
        const char* name;
        vqtest::CannedReply reply;
        bool applied;
    } cases[] = {
        {"result 0", vqtest::jsonReply(std::string("{\"result\":0,") + zones + "}"), true},
        {"only code 0", vqtest::jsonReply(std::string("{\"code\":0,") + zones + "}"), true},
        {"neither", vqtest::jsonReply(std::string("{") + zones + "}"), false},
        {"result not 0", vqtest::jsonReply(std::string("{\"result\":3,") + zones + "}"), false},
        {"not JSON", vqtest::jsonReply("<html>busy</html>"), false},
        {"status 500", vqtest::jsonReply(std::string("{\"result\":0,") + zones + "}", 500), false},
    };
    for (const Case& c : cases) {
        system->clear();
        server.on("POST", AD::vqADSystem::kZonePath, c.reply);
        const size_t asked = server.requestsTo(AD::vqADSystem::kZonePath).size();
        ASSERT_TRUE(system->requestZones()) << c.name;
        ASSERT_TRUE(harness.stepUntil([&] { return !system->isRequestPending(); })) << c.name;
        ASSERT_EQ(server.requestsTo(AD::vqADSystem::kZonePath).size(), asked + 1) << c.name;
        EXPECT_EQ(server.requestsTo(AD::vqADSystem::kZonePath).back().body, R"({"devicetype":1})") << c.name;
        EXPECT_EQ(system->findSlotByKey("0011000000") != nullptr, c.applied) << c.name;
    }
}

}  // namespace
