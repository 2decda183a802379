/*
 * Checks a store that reads the business modules and the user's roles from two addresses and
 * answers its caller once both are in. ReadBizModules returns true when the data is already there
 * and false otherwise; the callback brings 0 for success and -1 for failure. While a read is
 * running, IsReading is set and a further caller is turned away, so the tests check that success,
 * failure, logout and a missing client each leave the store usable.
 */
#include "app/policies/vqBizModules.h"

#include "runtime/CGlobalEvent.h"
#include "tests/app/ZoneTestFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The two lists are joined by mod_id: app 1032 belongs to module 4, for which the user has role 5.
constexpr const char* kModules =
    R"({"result":0,"data":[{"mod_id":3,"app_id":1005},{"mod_id":4,"app_id":1032}]})";
constexpr const char* kRoles = R"({"result":0,"data":[{"mod_id":3,"role":2},{"mod_id":4,"role":5}]})";

class BizModulesTest : public vqtest::ZoneTestFixture {
protected:
    void SetUp() override {
        ZoneTestFixture::SetUp();
        modules = new vqBizModules(sharedHost);
    }
    void TearDown() override {
        modules->release();
        ZoneTestFixture::TearDown();
    }
    void answer(const char* moduleList, const char* roles) {
        replyAt("GET", "/rest/bizmod/modelist.ashx", 200, moduleList);
        replyAt("GET", "/rest/bizmod/userrole.ashx", 200, roles);
    }
    bool read(vqtest::ZoneCaller& who) {
        return modules->ReadBizModules(&who, (SEL_vqCallBack)(&vqtest::ZoneCaller::onResult));
    }

    vqBizModules* modules = nullptr;
};

TEST_F(BizModulesTest, ACallerArrivingWhileTheModulesLoadHearsMinusOneAtOnce) {
    answer(kModules, kRoles);
    vqtest::ZoneCaller first, second;
    EXPECT_FALSE(read(first));
    EXPECT_FALSE(read(second));
    // The second caller is not queued: its -1 comes before the harness has stepped, while the
    // first still waits for the real answer.
    EXPECT_EQ(second.results, std::vector<int>{-1});
    ASSERT_TRUE(harness.stepUntil([&] { return !first.results.empty(); }));
    EXPECT_EQ(first.results, std::vector<int>{0});
    EXPECT_TRUE(read(second));
    EXPECT_EQ(second.results, (std::vector<int>{-1, 0}));
    EXPECT_EQ(modules->GetBizModRole(3), 2);
    // Module 0 and the unlisted module 9 both give role 0.
    EXPECT_EQ(modules->GetBizModRole(0), 0);
    EXPECT_EQ(modules->GetBizModRole(9), 0);
    EXPECT_EQ(modules->GetBizModRoleOfApp1032(), 5);
}

TEST_F(BizModulesTest, AFailedStepAnswersMinusOneAndTheNextReadAsksAgain) {
    // The first case fails in the module list, the second in the roles, so a failure at either
    // step has to reach the caller.
    struct Case {
        const char* moduleList;
        const char* roles;
    } cases[] = {{R"({"result":4})", kRoles}, {kModules, R"({"code":2})"}};
    for (const Case& c : cases) {
        answer(c.moduleList, c.roles);
        vqtest::ZoneCaller who;
        EXPECT_FALSE(read(who));
        ASSERT_TRUE(harness.stepUntil([&] { return !who.results.empty(); }));
        EXPECT_EQ(who.results, std::vector<int>{-1}) << c.moduleList << c.roles;
        EXPECT_FALSE(modules->IsReading());
    }
    answer(kModules, kRoles);
    vqtest::ZoneCaller who;
    read(who);
    ASSERT_TRUE(harness.stepUntil([&] { return !who.results.empty(); }));
    EXPECT_EQ(who.results, std::vector<int>{0});
}

TEST_F(BizModulesTest, ALogoutAnswersTheWaitingCallerAndDropsTheModules) {
    answer(kModules, kRoles);
    vqtest::ZoneCaller who;
    read(who);
    ASSERT_TRUE(harness.stepUntil([&] { return !who.results.empty(); }));
    EXPECT_EQ(modules->GetBizModRole(3), 2);

    vqtest::ZoneCaller waiting;
    modules->EndSession();
    // Had the modules survived the first EndSession, this read would be answered with 0 at once.
    // It waits instead, and the second EndSession answers it with a single -1.
    read(waiting);
    modules->EndSession();
    EXPECT_EQ(waiting.results, std::vector<int>{-1});
    EXPECT_FALSE(modules->IsReading());
    answer(R"({"result":0,"data":[]})", R"({"result":0,"data":[]})");
    waitForEarlierReplies();
    EXPECT_EQ(modules->GetBizModRole(3), 0);
}

TEST_F(BizModulesTest, AReadThatCannotBeSentLeavesNoFlag) {
    // Changes a copy of the host, so the fixture's own store keeps its client.
    vqSessionStoreHost host = *sharedHost;
    host.apiClient = [] { return nullptr; };
    auto* offline = new vqBizModules(std::make_shared<const vqSessionStoreHost>(host));
    vqtest::ZoneCaller who;
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_FALSE(offline->ReadBizModules(&who, (SEL_vqCallBack)(&vqtest::ZoneCaller::onResult)));
    EXPECT_EQ(who.results, (std::vector<int>{-1, -1}));
    // The results alone cannot show a stuck flag, since a caller turned away by a running read
    // hears -1 as well.
    EXPECT_FALSE(offline->IsReading());
    offline->release();
}

}  // namespace
