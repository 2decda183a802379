/*
 * Buys coins as a signed-in pupil and follows the purchase from the product list through order and
 * payment to the balance. Shop calls go over HTTP as remote calls, while balances, orders and
 * remarks are read straight from the platform's database. An order changes no balance until its
 * trade has been paid, so the helpers keep ordering and paying apart.
 */
#include "tests/tools/demo-server/DemoHttpFixture.h"

#include "base/vqJson.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kShop = "/shop/shop.ashx";

// Ben (pupil02, user 2002) buys coins from the demo's shop.
class DemoShopRoutes : public vqtest::DemoHttpFixture {
protected:
    // Overriding SetUp replaces the fixture's own, so that one is called first, before signIn
    // makes use of what it prepares.
    void SetUp() override {
        DemoHttpFixture::SetUp();
        ben = signIn("pupil02", "pupil123");
    }
    // Returns the reply's code as text, such as "200" or "600", and leaves the parsed reply in the
    // last argument. The values are pasted in as raw JSON, so they must already be a complete
    // object.
    std::string call(const std::string& method, const std::string& values, vqJson* reply) {
        return remoteCall(kShop, R"({"m":")" + method + R"(","rid":1,"v":)" + values + "}", ben, reply);
    }
    // A user without a row for this currency counts as having "0", which keeps the result fit for
    // std::stoi.
    std::string coins() {
        return platform.db().selectOne("SELECT amount FROM assets WHERE user_id = 2002 AND currency_id = 2", {}, "0");
    }
    // The money due is paid by the phone's payment app.
    void payByPhone(const std::string& orderNo) {
        // Payment takes three steps: getpay opens a trade for the order, the trade's money is set
        // to the sum the order asks for, and the scan page is fetched with the trade number. The
        // assertions return from this helper only, so callers wrap it in ASSERT_NO_FATAL_FAILURE
        // to stop as well.
        vqJson trade;
        ASSERT_EQ("200", remoteCall("/ordercenter/orderclient.ashx",
                                    R"({"m":"getpay","rid":1,"v":{"v1":")" + orderNo + R"(","v2":2}})", ben, &trade));
        const std::string tradeNo = trade.getChildString("v", "v1", "");
        platform.db().run(
            "UPDATE pay_trades SET money = (SELECT current_summary FROM pay_orders WHERE master_no = ?) WHERE trade_no = ?",
            {orderNo, tradeNo});
        ASSERT_EQ(200, client().Get("/PayGateWay/OrderPay/scan?trade=" + tradeNo)->status);
    }
    httplib::Headers ben;
};

TEST_F(DemoShopRoutes, TheCoinProductsAndTheShopsCoinProductAreListed) {
    vqJson list;
    ASSERT_EQ("200", call("CoinProductList", R"({"v1":1})", &list));
    std::vector<vqJsonNode*>* products = list.getArray("v");
    // The pointer is tested before the size, so a reply without the array fails here instead of
    // crashing; the exact count makes index 1 valid.
    ASSERT_TRUE(products && products->size() == 3);
    vqJson* second = (*products)[1]->getObject();
    EXPECT_STREQ("50 coins", second->getString("Name", ""));
    EXPECT_EQ(5000, second->getInt("Price", 0));
    EXPECT_EQ(90, second->getInt("Discount", 0));
    vqJson detail;
    ASSERT_EQ("200", call("GetProductDetail", R"({"product_id":62,"show_field":0})", &detail));
    EXPECT_EQ(1u, detail.getObject("v", false)->getArray("sale_price")->size());
    // Product 61 gets 600 where 62 gets its detail, so the call does not answer for just any id.
    EXPECT_EQ("600", call("GetProductDetail", R"({"product_id":61,"show_field":0})", &detail));
    vqJson stranger;
    EXPECT_NE("200", remoteCall(kShop, R"({"m":"CoinProductList","rid":1,"v":{"v1":1}})", {}, &stranger))
        << "signed-in users only";
}

// An order for one product is the buyer's own order-centre order at the discounted price; paying it adds the
// product's coins to the balance once.
TEST_F(DemoShopRoutes, APaidCoinOrderAddsItsCoinsOnce) {
    // Refused are an unknown product, a quantity of two, a quantity of zero, and an order that
    // names nothing.
    struct Case {
        const char* values;
    } refused[] = {{R"({"ProductId":999,"ProductNumber":1})"}, {R"({"ProductId":302,"ProductNumber":2})"},
                   {R"({"ProductId":302,"ProductNumber":0})"}, {R"({})"}};
    vqJson reply;
    for (const Case& c : refused)
        EXPECT_EQ("600", call("VexCoinSubmitOrder", c.values, &reply)) << c.values;
    ASSERT_EQ("200", call("VexCoinSubmitOrder", R"({"ProductId":302,"ProductNumber":1})", &reply));
    const std::string orderNo = reply.getString("v", "");
    ASSERT_FALSE(orderNo.empty());
    const auto order = platform.db().select(
        "SELECT user_id, current_summary, allow_coin, product, order_state FROM pay_orders WHERE master_no = ?",
        {orderNo});
    ASSERT_EQ(1u, order.size());
    // The price of 5000 at a discount of 90 means 90 percent is paid: 5000 * 90 / 100 = 4500.
    EXPECT_EQ((std::vector<std::string>{"2002", "4500", "0", "50 coins", "1"}), order[0]);
    // The balance is read before paying and compared as a difference, so the test does not depend
    // on the seeded amount.
    const int before = std::stoi(coins());
    ASSERT_NO_FATAL_FAILURE(payByPhone(orderNo));
    EXPECT_EQ(std::to_string(before + 50), coins());
    EXPECT_EQ("Bought coins", platform.db().selectOne("SELECT remark FROM asset_details WHERE user_id = 2002 AND "
                                                      "currency_id = 2 ORDER BY rowid DESC LIMIT 1",
                                                      {}));
    // A second order left unpaid must get its own number and leave the balance at the earlier sum
    // plus 50.
    vqJson again;
    ASSERT_EQ("200", call("VexCoinSubmitOrder", R"({"ProductId":301,"ProductNumber":1})", &again));
    EXPECT_NE(orderNo, again.getString("v", "")) << "every order is new";
    EXPECT_EQ(std::to_string(before + 50), coins()) << "an unpaid order adds nothing";
}

}  // namespace
