#include "app/public/vqMembersWhenRead.h"

#include "app/public/CGroupInfo.h"
#include "base/vqJson.h"
#include "tests/app/ZoneTestFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr int kZone = 77;
constexpr const char* kMembers = R"({"result":0,"zm":[{"user_id":1,"uname":"u1"}]})";

class MembersWhenRead : public vqtest::ZoneTestFixture {
protected:
    void SetUp() override {
        ZoneTestFixture::SetUp();
        vqJson json;
        ASSERT_TRUE(json.parse(R"({"zone_id":77,"zone_name":"Class","version":8})"));
        zone = new CGroupInfo(sharedHost);
        zone->ParseJson(&json, userRole);
    }
    void TearDown() override {
        zone->release();
        ZoneTestFixture::TearDown();
    }
    std::function<void(int)> record() {
        return [this](int result) { heard.push_back(result); };
    }
    // Another reader's read of the members, in flight until its reply is taken.
    void startOtherRead() { ASSERT_TRUE(zone->ReadMembers(nullptr, nullptr, 0, 0, false, true)); }

    CGroupInfo* zone = nullptr;
    std::vector<int> heard;
};

TEST_F(MembersWhenRead, ItsOwnReadAnswersOnceWithTheResult) {
    for (auto [status, body, result] :
         std::vector<std::tuple<int, std::string, int>>{{200, kMembers, 0}, {500, "{}", -1}}) {
        heard.clear();
        replyAt("GET", "/rest/zone/77/all", status, body);
        vqMembersWhenRead waiter;
        ASSERT_TRUE(waiter.read(zone, record(), false, true));
        ASSERT_TRUE(harness.stepUntil([&] { return !heard.empty(); })) << status;
        EXPECT_EQ(heard, std::vector<int>{result}) << status;
        EXPECT_FALSE(waiter.waiting());
    }
}

// A read refused because another is under way ends with that read, whichever way it ends.
TEST_F(MembersWhenRead, ARefusedReadEndsWithTheReadUnderWay) {
    for (auto [status, body, result] :
         std::vector<std::tuple<int, std::string, int>>{{200, kMembers, 0}, {500, "{}", -1}}) {
        heard.clear();
        zone->ClearMembers();
        const size_t before = server.requests().size();
        replyAt("GET", "/rest/zone/77/all", status, body);
        startOtherRead();
        vqMembersWhenRead waiter;
        ASSERT_TRUE(waiter.read(zone, record()));
        ASSERT_TRUE(harness.stepUntil([&] { return !heard.empty(); })) << status;
        EXPECT_EQ(zone->MembersLoaded(), result == 0) << status;
        harness.step();
        EXPECT_EQ(heard, std::vector<int>{result}) << status;
        EXPECT_EQ(server.requests().size() - before, 1u) << "the one read under way";
    }
}

// A screen that closed before the members came is not called back, whichever read it waited for.
TEST_F(MembersWhenRead, NobodyHearsAfterTheWaiterIsGone) {
    for (bool refused : {false, true}) {
        zone->ClearMembers();
        replyAt("GET", "/rest/zone/77/all", 200, kMembers);
        if (refused)
            startOtherRead();
        {
            vqMembersWhenRead waiter;
            ASSERT_TRUE(waiter.read(zone, record(), false, true));
            EXPECT_TRUE(waiter.waiting());
        }
        ASSERT_TRUE(harness.stepUntil([&] { return zone->MembersLoaded(); })) << refused;
        waitForEarlierReplies();
        EXPECT_TRUE(heard.empty()) << refused;
    }
}

}  // namespace
