/*
 * Drives the ad system's zone configuration against a loopback HTTP server and a pinned clock. A
 * test posts a query, steps the harness until the pending flag clears, and then judges the outcome
 * by slot lookup, by the saved file or by the failure counter. The fixture writes the server's
 * address into the settings before it launches the app. Within a test one system object serves
 * several requests or files, so the tables clear it before each case.
 */
#include "features/ads/vqADSlot.h"
#include "features/ads/vqADSystem.h"
#include "testing/AppTestFixture.h"
#include "testing/FakeHttpServer.h"
#include "testing/PinnedClock.h"
#include "testing/TestAppBase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The ad system against a loopback ad server named by the settings' API server.
class AdZoneRequest : public vqtest::AppTestFixture {
protected:
    // The members are built before this body runs, so the server already has its address when the
    // settings are written. The settings come before the launch so that the app starts with that
    // address.
    AdZoneRequest() {
        writeSettings(R"({"setting":{"ApiServer":")" + server.baseUrl() + R"("}})");
        launched = app.applicationDidFinishLaunching();
        if (launched)
            app.OnPlatformReady();
    }
    // The system is given up by release, not delete. This body runs before the members are
    // destroyed, so the server and the app still exist at that moment.
    ~AdZoneRequest() override { system->release(); }
    // A fatal failure in SetUp keeps the test body from running, which an assertion in the
    // constructor could not do.
    void SetUp() override { ASSERT_TRUE(launched); }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    bool launched = false;
    AD::vqADSystem* system = new AD::vqADSystem();
};

// The zone list is the same in all six replies, so the envelope or the HTTP status alone decides.
// A result of 0 is good, and so is a code of 0 without a result; a reply with neither is refused,
// and status 500 spoils an otherwise good body.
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
        // Without this, the slot from an earlier good case would still be found and a refused
        // reply would look applied.
        system->clear();
        server.on("POST", AD::vqADSystem::kZonePath, c.reply);
        // The server's request list grows over the cases, so the check counts from here instead of
        // expecting one request.
        const size_t asked = server.requestsTo(AD::vqADSystem::kZonePath).size();
        // True means that the request was started; it is true for the refused replies as well.
        ASSERT_TRUE(system->queryADConfig()) << c.name;
        ASSERT_TRUE(harness.stepUntil([&] { return !system->isRequestPending(); })) << c.name;
        ASSERT_EQ(server.requestsTo(AD::vqADSystem::kZonePath).size(), asked + 1) << c.name;
        EXPECT_EQ(server.requestsTo(AD::vqADSystem::kZonePath).back().body, R"({"devicetype":1})") << c.name;
        EXPECT_EQ(system->findSlotByKey("0011000000") != nullptr, c.applied) << c.name;
    }
}

TEST_F(AdZoneRequest, AFreshSavedConfigurationIsAppliedAndAStaleOneIsNot) {
    // The pinned time makes the ages exact: 1700000000 - 1699999401 = 599 seconds is still fresh,
    // and 600 is already stale.
    vqtest::PinnedClock clock(1700000000);
    const std::string path = AD::vqADSystem::configPath();
    ASSERT_FALSE(path.empty());
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // A time one second ahead of the clock is refused too. With the corrupt time, now minus
    // lastUpdate does not fit in 64 bits, so a plain subtraction could not be relied on to give an
    // age.
    struct Case {
        const char* name;
        std::string text;
        bool applied;
    } cases[] = {
        {"599 s old", R"({"lastUpdate":1699999401,"data":[{"ZoneID":5,"ZoneKey":"0011000000"}]})", true},
        {"600 s old", R"({"lastUpdate":1699999400,"data":[{"ZoneID":5,"ZoneKey":"0011000000"}]})", false},
        {"from the future", R"({"lastUpdate":1700000001,"data":[{"ZoneID":5,"ZoneKey":"0011000000"}]})", false},
        {"no time", R"({"data":[{"ZoneID":5,"ZoneKey":"0011000000"}]})", false},
        {"a corrupt time", R"({"lastUpdate":-9223372036854775807,"data":[{"ZoneID":5,"ZoneKey":"0011000000"}]})", false},
        {"not JSON", "{\"lastUpdate\":1700000000,", false},
    };
    for (const Case& c : cases) {
        system->clear();
        // The temporary stream is closed at the end of this statement, so the whole text is on
        // disk before the load reads it.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.text;
        EXPECT_EQ(system->loadCachedConfig(), c.applied) << c.name;
        EXPECT_EQ(system->findSlotByKey("0011000000") != nullptr, c.applied) << c.name;
    }
    std::filesystem::remove(path);
    EXPECT_FALSE(system->loadCachedConfig()) << "no file";
}

TEST_F(AdZoneRequest, AGoodReplyIsSavedForTheNextStartWithItsTime) {
    vqtest::PinnedClock clock(1700000000);
    server.on("POST", AD::vqADSystem::kZonePath,
              vqtest::jsonReply(R"({"result":0,"data":[{"ZoneID":5,"ZoneKey":"0011000000"}]})"));
    ASSERT_TRUE(system->queryADConfig());
    ASSERT_TRUE(harness.stepUntil([&] { return !system->isRequestPending(); }));
    vqJson saved;
    ASSERT_TRUE(saved.loadFromFile(AD::vqADSystem::configPath().c_str()));
    EXPECT_EQ(saved.getInt64("lastUpdate", 0), 1700000000);
    // A second system stands in for the next start. It holds no slots of its own, so what it finds
    // must have come from the file.
    AD::vqADSystem* next = new AD::vqADSystem();
    // 599 seconds is the last age at which the saved file still counts.
    clock.advance(599);
    EXPECT_TRUE(next->loadCachedConfig());
    EXPECT_NE(next->findSlotByKey("0011000000"), nullptr);
    next->release();
}

// After n failures in a row the request goes again once more than min(2n, 30) seconds have passed.
TEST_F(AdZoneRequest, AFailedRequestIsSentAgainAfterAWaitThatGrowsToHalfAMinute) {
    vqtest::PinnedClock clock(1700000000);
    server.on("POST", AD::vqADSystem::kZonePath, vqtest::jsonReply("{}", 500));
    ASSERT_TRUE(system->queryADConfig());
    ASSERT_TRUE(harness.stepUntil([&] { return !system->isRequestPending(); }));
    // The wait reaches its cap at 15 failures (2 x 15 = 30), and the sixteenth round shows that it
    // stays at 30 instead of growing to 32.
    for (int failures = 1; failures <= 16; ++failures) {
        ASSERT_EQ(system->configFailures(), failures);
        const size_t asked = server.requestsTo(AD::vqADSystem::kZonePath).size();
        // After three failures, for example, a tick at 6 seconds sends nothing and a tick at 7
        // seconds sends the request.
        clock.advance(std::min(2 * failures, 30));
        system->tick();
        EXPECT_EQ(server.requestsTo(AD::vqADSystem::kZonePath).size(), asked) << failures << " failures: too early";
        EXPECT_FALSE(system->isRequestPending()) << failures;
        // The good reply is put in place before the last retry goes out, so that retry ends the
        // run of failures.
        if (failures == 16)
            server.on("POST", AD::vqADSystem::kZonePath,
                      vqtest::jsonReply(R"({"result":0,"data":[{"ZoneID":5,"ZoneKey":"0011000000"}]})"));
        clock.advance(1);
        system->tick();
        ASSERT_TRUE(system->isRequestPending()) << failures;
        ASSERT_TRUE(harness.stepUntil([&] { return !system->isRequestPending(); })) << failures;
    }
    EXPECT_EQ(system->configFailures(), 0) << "a success ends the run";
    EXPECT_NE(system->findSlotByKey("0011000000"), nullptr);
    // A minute is longer than the longest retry wait, so a retry left over from the failures would
    // go out on this tick.
    clock.advance(60);
    const size_t asked = server.requestsTo(AD::vqADSystem::kZonePath).size();
    system->tick();
    EXPECT_EQ(server.requestsTo(AD::vqADSystem::kZonePath).size(), asked) << "nothing waits after a success";
}

}  // namespace
