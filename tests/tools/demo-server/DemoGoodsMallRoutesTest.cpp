/*
 * Checks the mall and phone-recharge routes of the demo server by sending requests as seeded
 * pupils and comparing the result codes and JSON that come back. The mutating cart tests also read
 * the cart table directly, so a route that answers 0 but stores the wrong row still fails. Google
 * Test builds a new fixture for each test, so each one has its own platform and user sessions.
 * Within a cart test the steps build on each other, and their order matters.
 */
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "testing/DemoPlatform.h"
#include "testing/DemoPlatformUsers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The goods mall over HTTP as the seeded users see it: channels 1 (four products) and 2 (three), three
// phone-recharge products, and one cart line of pupil01.
class DemoGoodsMallRoutesTest : public ::testing::Test {
protected:
    // A fatal failure here makes Google Test skip the test body, so no request goes out to a
    // server that did not start.
    void SetUp() override { ASSERT_TRUE(platform.started()); }
    // Sends the parameters in the query string with nothing in the second argument, and returns
    // the result code. A caller that wants only the code may leave out the reply; a local object
    // then takes its place, so the post is handed a valid pointer either way.
    int call(const std::string& login, const std::string& pathAndQuery, vqJson* reply = nullptr) {
        vqJson ignored;
        return users.as(login).post(pathAndQuery, {}, reply ? reply : &ignored);
    }
    // Takes the body as raw text, not as a JSON object, so that a test can also send a body that
    // does not parse. Only the result code is returned; what was stored is checked with held().
    int add(const std::string& login, const std::string& body) {
        vqJson reply;
        return users.as(login).postBody("/mall/ShoppingCart/AddToShoppingCart", body, "application/json", &reply);
    }
    // Reads the row itself instead of asking the cart route, which keeps the check independent of
    // the code under test. The "0" stands in when the user has no line for the SKU, so a missing
    // line and a quantity of 0 look the same here.
    int64_t held(int64_t user, int64_t sku) {
        return std::stoll(platform.db().selectOne("SELECT quantity FROM mall_cart_lines WHERE user_id = ? AND sku_id = ?",
                                                  {user, sku}, "0"));
    }
    // Keeps the order of the array, so comparing the result also checks sorting. A null holder or
    // a missing array gives an empty list, which lets callers pass a "data" lookup without
    // checking it; an element without an "Id" shows up as 0.
    static std::vector<int64_t> idsOf(vqJson* holder, const char* key) {
        std::vector<int64_t> ids;
        const std::vector<vqJsonNode*>* list = holder ? holder->getArray(key) : nullptr;
        for (size_t i = 0; list && i < list->size(); ++i)
            ids.push_back((*list)[i]->getObject()->getInt64("Id", 0));
        return ids;
    }

    // Must stay declared before the users: members are initialised in declaration order, and the
    // users take their base URL from the platform.
    vqtest::DemoPlatform platform;
    vqtest::DemoPlatformUsers users{platform.baseUrl()};
};

// With productNum=2, channel 1 shows 101 and 102 out of its four products, so the limit applies to
// the products of a channel and not to the channels. The size assertions come before each index,
// since a failed ASSERT leaves the test before an element that is not there is read.
TEST_F(DemoGoodsMallRoutesTest, TheHomeListsEveryChannelWithItsFirstProductsAndPrices) {
    vqJson reply;
    ASSERT_EQ(0, call("pupil02", "/mall/Channel/GetAllChannelProduct?productNum=2", &reply));
    const std::vector<vqJsonNode*>* channels = reply.getArray("data");
    ASSERT_TRUE(channels);
    ASSERT_EQ(channels->size(), 2u);
    vqJson* first = (*channels)[0]->getObject();
    EXPECT_STREQ(first->getString("ChannelName", ""), "Stationery");
    EXPECT_EQ(idsOf(first, "Products"), (std::vector<int64_t>{101, 102}));
    vqJson* pen = (*first->getArray("Products"))[0]->getObject();
    const std::vector<vqJsonNode*>* skus = pen->getArray("ProductSkus");
    ASSERT_TRUE(skus);
    ASSERT_EQ(skus->size(), 3u);
    vqJson* blue = (*skus)[0]->getObject();
    EXPECT_EQ(blue->getInt("Stock", 0), 20);
    EXPECT_EQ((*blue->getArray("PayCurrencys"))[0]->getObject()->getInt("PayMoney", 0), 1990);
    // 0 and 21 are numbers outside the accepted range, the other two are not plain numbers; all
    // four give result 1. The std::string wrapper is needed because two character pointers cannot
    // be joined with +.
    for (const char* bad : {"0", "21", "x", "1 OR 1=1"})
        EXPECT_EQ(1, call("pupil02", std::string("/mall/Channel/GetAllChannelProduct?productNum=") + bad)) << bad;
}

// The two lists page differently. A channel continues after a product id, while the recharge list
// counts pages.
TEST_F(DemoGoodsMallRoutesTest, AChannelAndTheRechargeProductsComePageByPage) {
    vqJson page;
    // startId is exclusive: after 102 come 103 and 104, and 102 itself is not repeated. A client
    // can therefore pass the last id it received.
    ASSERT_EQ(0, call("pupil02", "/mall/Channel/GetChannelProduct?channelId=1&startId=102&pageSize=6", &page));
    EXPECT_EQ(idsOf(page.getObject("data", false), "Products"), (std::vector<int64_t>{103, 104}));
    vqJson end;
    // Starting after the last product is a success with an empty list, which is how the end is
    // told apart from the refusals below.
    ASSERT_EQ(0, call("pupil02", "/mall/Channel/GetChannelProduct?channelId=1&startId=104&pageSize=6", &end));
    EXPECT_TRUE(idsOf(end.getObject("data", false), "Products").empty());
    EXPECT_NE(0, call("pupil02", "/mall/Channel/GetChannelProduct?channelId=9&startId=0&pageSize=6"));
    EXPECT_EQ(1, call("pupil02", "/mall/Channel/GetChannelProduct?channelId=1&startId=0&pageSize=51"));
    vqJson recharge;
    // Pages count from 1. With three products and two to a page, page 2 skips (2 - 1) * 2 = 2 and
    // holds just id 3, while "Total" still gives all 3. The products sit in a "data" array inside
    // the outer "data" object.
    ASSERT_EQ(0, call("pupil02", "/phrecharge/Product/GetProductList?pageSize=2&pageIndex=2", &recharge));
    EXPECT_EQ(recharge.getChildInt("data", "Total", -1), 3);
    EXPECT_EQ(idsOf(recharge.getObject("data", false), "data"), (std::vector<int64_t>{3}));
    EXPECT_EQ(1, call("pupil02", "/phrecharge/Product/GetProductList?pageSize=2&pageIndex=0"));
}

TEST_F(DemoGoodsMallRoutesTest, AProductInFullHasItsDescriptionAndProperties) {
    vqJson reply;
    ASSERT_EQ(0, call("pupil02", "/mall/Product/GetProductInfo?productId=101", &reply));
    vqJson* product = reply.getObject("data", false);
    ASSERT_TRUE(product);
    EXPECT_STRNE(product->getString("ProductDes", ""), "");
    ASSERT_TRUE(product->getArray("properties"));
    EXPECT_EQ(product->getArray("properties")->size(), 2u);
    // An unknown product has its own code, 10404, distinct from the 1 given for parameters that
    // are refused.
    EXPECT_EQ(10404, call("pupil02", "/mall/Product/GetProductInfo?productId=999"));
    vqJson credit;
    ASSERT_EQ(0, call("pupil02", "/phrecharge/Product/GetProduct?productId=2", &credit));
    EXPECT_EQ(credit.getChildInt("data", "Amount", 0), 5000);
}

// The cart changed is always the session user's, whatever "UserId" says, within the SKU's stock.
TEST_F(DemoGoodsMallRoutesTest, AddingToTheCartChangesOnlyTheSessionUsersCartWithinTheStock) {
    // The session is pupil02, user 2002, but the body names 2001. The line must land in the cart
    // of 2002 and leave that of 2001 without one.
    EXPECT_EQ(0, add("pupil02", R"({"UserId":2001,"ProductId":101,"SkuId":1013,"Quantity":2})"));
    EXPECT_EQ(held(2002, 1013), 2);
    EXPECT_EQ(held(2001, 1013), 0);
    // Adding a SKU that is already in the cart raises its line: 2 + 3 = 5, which is exactly the
    // stock and still allowed. One more would make 6 and is refused.
    EXPECT_EQ(0, add("pupil02", R"({"UserId":2002,"ProductId":101,"SkuId":1013,"Quantity":3})"));
    EXPECT_EQ(held(2002, 1013), 5);
    EXPECT_NE(0, add("pupil02", R"({"UserId":2002,"ProductId":101,"SkuId":1013,"Quantity":1})")) << "stock of 5";
    struct Case {
        const char* body;
        int result;
    };
    // SKU 1013 belongs to product 101, so pairing it with 102 counts as not found. The others fail
    // as input: a quantity of 0 or 1000, a negative SKU id and text that is not JSON.
    const Case refused[] = {
        {R"({"ProductId":102,"SkuId":1013,"Quantity":1})", 10404},
        {R"({"ProductId":101,"SkuId":1011,"Quantity":0})", 1},
        {R"({"ProductId":101,"SkuId":1011,"Quantity":1000})", 1},
        {R"({"ProductId":101,"SkuId":-4,"Quantity":1})", 1},
        {"not json", 1},
    };
    for (const Case& c : refused)
        EXPECT_EQ(c.result, add("pupil02", c.body)) << c.body;
    // Neither refused quantity may leave a line behind; pupil02 added nothing else of this SKU.
    EXPECT_EQ(held(2002, 1011), 0);
}

// The cart's lines are the session user's; a step keeps a line within 1 and the stock; removals take only
// the user's own lines.
TEST_F(DemoGoodsMallRoutesTest, TheCartListsStepsAndRemovesOnlyTheSessionUsersLines) {
    // The seeded line starts at quantity 2, and the steps further down count from there.
    vqJson lines;
    ASSERT_EQ(0, call("pupil01", "/mall/ShoppingCart/GetUserShoppingCart?pageSize=6&pageIndex=1", &lines));
    const std::vector<vqJsonNode*>* list = lines.getArray("data");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 1u);
    vqJson* line = (*list)[0]->getObject();
    EXPECT_EQ(line->getInt("SkuId", 0), 1021);
    EXPECT_EQ(line->getInt("Quantity", 0), 2);
    ASSERT_TRUE(line->getArray("PayCurrency"));
    EXPECT_EQ((*line->getArray("PayCurrency"))[0]->getObject()->getInt("PayMoney", 0), 990);
    vqJson none;
    ASSERT_EQ(0, call("pupil02", "/mall/ShoppingCart/GetUserShoppingCart?pageSize=6&pageIndex=1", &none));
    EXPECT_TRUE(none.getArray("data")->empty()) << "another user's cart";

    // The increment is left open at the end so that each request below appends its own.
    const std::string step = "/mall/ShoppingCart/UpdateShoppingCart?productId=102&skuId=1021&increment=";
    // 2 - 1 = 1 is allowed. The same step again would give 0, so it is refused and the row stays
    // at 1; a step does not remove a line.
    EXPECT_EQ(0, call("pupil01", step + "-1"));
    EXPECT_EQ(held(2001, 1021), 1);
    EXPECT_NE(0, call("pupil01", step + "-1")) << "never below one";
    EXPECT_EQ(held(2001, 1021), 1);
    EXPECT_NE(0, call("pupil02", step + "1")) << "not pupil02's line";
    // A step is one up or one down, so 2 and 0 are refused although they are numbers.
    for (const char* bad : {"2", "0", "x"})
        EXPECT_EQ(1, call("pupil01", step + bad)) << bad;

    // Removing a line the user does not have still answers 0, so the result code alone proves
    // nothing and the row is read after each call. The attempt of pupil02 has to come first, while
    // the line of pupil01 still exists.
    vqJson reply;
    EXPECT_EQ(0, users.as("pupil02").postBody("/mall/ShoppingCart/RemoveShoppingCart",
                                              R"([{"ProductId":102,"SkuId":1021}])", "application/json", &reply));
    EXPECT_EQ(held(2001, 1021), 1) << "pupil02 removes nothing of pupil01's";
    EXPECT_EQ(0, users.as("pupil01").postBody("/mall/ShoppingCart/RemoveShoppingCart",
                                              R"([{"ProductId":102,"SkuId":1021}])", "application/json", &reply));
    EXPECT_EQ(held(2001, 1021), 0);
    // An empty array, an object in place of the array, a product id of 0 and an element that is no
    // object are all refused with 1.
    for (const char* bad : {"[]", "{}", R"([{"ProductId":0,"SkuId":1}])", "[1]"})
        EXPECT_EQ(1, users.as("pupil01").postBody("/mall/ShoppingCart/RemoveShoppingCart", bad, "application/json",
                                                  &reply))
            << bad;
}

TEST_F(DemoGoodsMallRoutesTest, SearchFindsProductsByNameCategoryAndBrandInTheAskedOrder) {
    vqJson key;
    ASSERT_EQ(0, users.as("pupil02").get("/mall/MallConfig/GetSearchDefaultKey", &key));
    EXPECT_STREQ(key.getString("data", ""), "pen");
    struct Case {
        const char* body;
        std::vector<int64_t> ids;
    };
    // An empty keyword and a zero category or brand do not narrow the search. Order type 1 is
    // ascending and 2 descending: by field 0 the first three are 101, 102, 103 and the last two
    // 203, 202. Field 2 gives 201, 203, 202, which is not id order, so it sorts by another value.
    // The keyword "%" finds nothing because it is matched as a character; as an SQL wildcard it
    // would match every product.
    const Case cases[] = {
        {R"({"KeyWord":"","CategoryId":0,"BrandId":0,"SearchOrderField":0,"SearchOrderType":1,"PageSize":3,"PageIndex":1})",
         {101, 102, 103}},
        {R"({"KeyWord":"","CategoryId":0,"BrandId":0,"SearchOrderField":0,"SearchOrderType":2,"PageSize":2,"PageIndex":1})",
         {203, 202}},
        {R"({"KeyWord":"pen","CategoryId":0,"BrandId":0,"SearchOrderField":0,"SearchOrderType":1,"PageSize":6,"PageIndex":1})",
         {101, 103}},
        {R"({"KeyWord":"","CategoryId":10,"BrandId":100,"SearchOrderField":0,"SearchOrderType":1,"PageSize":6,"PageIndex":1})",
         {101, 103}},
        {R"({"KeyWord":"","CategoryId":20,"BrandId":0,"SearchOrderField":2,"SearchOrderType":1,"PageSize":6,"PageIndex":1})",
         {201, 203, 202}},
        {R"({"KeyWord":"%","CategoryId":0,"BrandId":0,"SearchOrderField":0,"SearchOrderType":1,"PageSize":6,"PageIndex":1})",
         {}},
    };
    for (const Case& c : cases) {
        vqJson reply;
        ASSERT_EQ(0, users.as("pupil02").postBody("/mall/Product/SearchProduct", c.body, "application/json", &reply))
            << c.body;
        EXPECT_EQ(idsOf(&reply, "data"), c.ids) << c.body;
    }
    // Order field 3, order type 0, page size 51 and a body that is not JSON each give 1.
    for (const char* bad : {R"({"SearchOrderField":3,"SearchOrderType":1,"PageSize":6,"PageIndex":1})",
                            R"({"SearchOrderField":0,"SearchOrderType":0,"PageSize":6,"PageIndex":1})",
                            R"({"SearchOrderField":0,"SearchOrderType":1,"PageSize":51,"PageIndex":1})", "x"}) {
        vqJson reply;
        EXPECT_EQ(1, users.as("pupil02").postBody("/mall/Product/SearchProduct", bad, "application/json", &reply))
            << bad;
    }
}

// Parent id 0 asks for the top categories and is valid, while -1 is refused.
TEST_F(DemoGoodsMallRoutesTest, TheFilterGetsTheTopCategoriesAndTheirBrands) {
    vqJson top;
    ASSERT_EQ(0, users.as("pupil02").get("/mall/Category/GetCategoryByPId?pId=0", &top));
    EXPECT_EQ(idsOf(&top, "data"), (std::vector<int64_t>{10, 20}));
    vqJson brands;
    ASSERT_EQ(0, users.as("pupil02").get("/mall/Category/GetCategoryBrand?categoryId=10", &brands));
    EXPECT_EQ(idsOf(&brands, "data"), (std::vector<int64_t>{100, 101, 102}));
    EXPECT_STREQ((*brands.getArray("data"))[0]->getObject()->getString("BrandName", ""), "Nibwell");
    for (const char* bad : {"/mall/Category/GetCategoryBrand?categoryId=x", "/mall/Category/GetCategoryByPId?pId=-1"})
        EXPECT_EQ(1, users.as("pupil02").get(bad)) << bad;
}

}  // namespace
