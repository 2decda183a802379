/*
 * Drives the gift routes over HTTP as signed-in users and reads the coin balance straight from the
 * database. SubmitOrder hands out an order number, pay takes that number and the coins, and
 * GiveGift uses up what was paid for. Each test starts its own platform, so balances and orders
 * begin from the seed.
 */
#include "base/vqJson.h"
#include "testing/DemoPlatform.h"
#include "testing/DemoPlatformUser.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Gifts in the demo's live rooms: ordered, paid from the buyer's gold coins and given, each step only for
// what the step before made.
TEST(DemoLiveGiftRoutes, AGiftIsOrderedPaidAndGivenOnce) {
    vqtest::DemoPlatform platform;
    ASSERT_TRUE(platform.started());
    vqtest::DemoPlatformUser pupil(platform.baseUrl());
    ASSERT_TRUE(pupil.signIn("pupil01", "pupil123"));
    const auto coins = [&] {
        return platform.db().selectOne("SELECT amount FROM assets WHERE user_id = 2001 AND currency_id = 3",
                                       {}, "");
    };
    // Taken before any order, so the check after paying measures the difference, 20 coins for one
    // gift 3, whatever balance the seed holds.
    const std::string before = coins();
    vqJson order;
    ASSERT_EQ(0, pupil.post("/statistic/order/SubmitOrder?gift_id=3&quantity=1", {}, &order));
    const std::string number = order.getString("data", "");
    ASSERT_FALSE(number.empty());
    // Giving before paying gives nothing.
    EXPECT_EQ(1, pupil.post("/statistic/gift/GiveGift",
                            {{"gift_id", "3"}, {"quantity", "1"}, {"receiver", "1002"}}));
    EXPECT_EQ(0, pupil.post("/statistic/order/pay", {{"order_no", number}}));
    EXPECT_EQ(std::to_string(std::stoi(before) - 20), coins());
    // Paying the same number again is refused with 1. One payment also covers one giving, so the
    // second GiveGift after it fails.
    EXPECT_EQ(1, pupil.post("/statistic/order/pay", {{"order_no", number}}));
    EXPECT_EQ(0, pupil.post("/statistic/gift/GiveGift",
                            {{"gift_id", "3"}, {"quantity", "1"}, {"receiver", "1002"}}));
    EXPECT_EQ(1, pupil.post("/statistic/gift/GiveGift",
                            {{"gift_id", "3"}, {"quantity", "1"}, {"receiver", "1002"}}));
}

TEST(DemoLiveGiftRoutes, APaymentAboveTheBalanceIsRefusedAsNotEnoughCoins) {
    vqtest::DemoPlatform platform;
    ASSERT_TRUE(platform.started());
    vqtest::DemoPlatformUser teacher(platform.baseUrl());
    ASSERT_TRUE(teacher.signIn("teacher.li", "teach123"));
    vqJson order;
    ASSERT_EQ(0, teacher.post("/statistic/order/SubmitOrder?gift_id=3&quantity=20", {}, &order));
    // Result 8 sets a short balance apart from the plain refusal 1 that another user's order and
    // gift 99 get.
    EXPECT_EQ(8, teacher.post("/statistic/order/pay", {{"order_no", order.getString("data", "")}}));
    // Twenty trophies cost more than the teacher has; another user cannot pay his order either.
    vqtest::DemoPlatformUser pupil(platform.baseUrl());
    ASSERT_TRUE(pupil.signIn("pupil01", "pupil123"));
    EXPECT_EQ(1, pupil.post("/statistic/order/pay", {{"order_no", order.getString("data", "")}}));
    EXPECT_EQ(1, pupil.post("/statistic/order/SubmitOrder?gift_id=99&quantity=1", {}));
}

}  // namespace
