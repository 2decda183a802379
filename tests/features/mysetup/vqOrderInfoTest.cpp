// The order record: how an order reads, the state it shows on each page, the states a filter asks and the
// money texts.
#include "features/mysetup/orders/vqOrderInfo.h"

#include "base/vqJson.h"
#include "runtime/vqTextTables.h"

#include <rapidjson/document.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using Page = vqOrderInfo::Page;

// Feeds server state codes, order JSON and cent amounts to vqOrderInfo and its helper functions
// and compares the results, mostly as tables of cases. The state and filter mappings are checked
// alone first; the record tests then go through read(), which parses a text and fills an order for
// one page, so the state mapping shows up again in order_state. The money test needs text tables,
// which its fixture installs before the test and takes away after it.
TEST(OrderShowState, EachServerStateShowsByDeliveryAndPage) {
    struct Case {
        int server;
        int listDelivery;
        int listPlain;
        int detailDelivery;
        int detailPlain;
    } cases[] = {
        {1, 1, 1, 1, 1}, {2, 3, 3, 3, 3},    {3, 1, 1, 1, 1},    {4, 4, 4, 4, 4},    {5, 2, 2, 2, 2},
        {6, 3, 3, 3, 3}, {7, 5, 3, 5, 3},    {8, 6, 8, 6, 0},    {9, 3, 9, 3, 0},    {10, 10, 10, 10, 10},
        {0, 0, 0, 0, 0}, {11, 11, 11, 0, 0}, {-2, -2, -2, 0, 0}, {99, 99, 99, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.server);
        // Server state 8 shows as 6 with delivery on both pages, but without delivery as 8 in the
        // list and 0 in the detail. An unknown state such as 11 passes through the list unchanged
        // and becomes 0 in the detail.
        EXPECT_EQ(c.listDelivery, vqOrderInfo::ShowStateOf(c.server, true, Page::List));
        EXPECT_EQ(c.listPlain, vqOrderInfo::ShowStateOf(c.server, false, Page::List));
        EXPECT_EQ(c.detailDelivery, vqOrderInfo::ShowStateOf(c.server, true, Page::Detail));
        EXPECT_EQ(c.detailPlain, vqOrderInfo::ShowStateOf(c.server, false, Page::Detail));
    }
}

TEST(OrderShowState, EachFilterAsksItsServerStates) {
    // A filter turns the list mapping round: filter 1 asks for 1 and 3, the server states that
    // show as 1. Filters without states of their own, here 7 and -1, ask for {0} just as filter 0
    // does.
    struct Case {
        int filter;
        std::vector<int> states;
    } cases[] = {{0, {0}}, {1, {1, 3}}, {2, {5}},   {3, {2, 6, 9}}, {4, {4}},
                 {5, {7}}, {6, {8}},    {10, {10}}, {7, {0}},       {-1, {0}}};
    for (const Case& c : cases)
        EXPECT_EQ(c.states, vqOrderInfo::ServerStatesOf(c.filter)) << c.filter;
}

// The parsed JSON dies when this returns, so the order must own all it keeps. The order comes back
// even when it is refused, which lets a case check its state too. EXPECT is used because ASSERT
// needs a function that returns void.
vqOrderInfo read(const std::string& text, Page page, bool* shown) {
    vqJson json;
    EXPECT_TRUE(json.parse(text.c_str()));
    vqOrderInfo order;
    *shown = order.read(&json, page);
    return order;
}

// An order reads its members whatever their kinds; without products it is not shown.
TEST(OrderRecord, ReadsAnOrderOrRefusesIt) {
    bool shown = false;
    // The 7 and null among the products and the "x" among the stages are there to be skipped,
    // which leaves one of each.
    const vqOrderInfo order = read(
        R"({"master_no":"M-1","create_time":"2027-07-01 08:30:00","order_state":7,"app_id":1165,"sub_id":2,"ptype":1,)"
        R"("trade_summary":1999.7,"paid_RMB":500,"paid_Vex":3,"describle":"Set","img":"i.png","post_no":"P9",)"
        R"("post_company":"Quick","simple_product":[{"pid":62,"name":"Book","p_price":2147483648,"num":2},7,null],)"
        R"("orderstage":[{"subState":1,"TimeExpand":"2027-07-02"},"x"]})",
        Page::List, &shown);
    ASSERT_TRUE(shown);
    EXPECT_EQ("M-1", order.master_no);
    EXPECT_NE(0, order.create_time);
    // Server state 7 lists as 5 with delivery and as 3 without it, so the record keeps the shown
    // state, not the 7 it was sent.
    EXPECT_EQ(kOrderAwaitingDelivery, order.order_state);
    EXPECT_EQ(1165, order.app_id);
    EXPECT_TRUE(order.withDelivery);
    // 1999.7 loses its fraction and is not rounded up to 2000.
    EXPECT_EQ(1999, order.trade_summary) << "cents are whole";
    // 1999 - 500 = 1499; the 3 in paid_Vex is not taken off.
    EXPECT_EQ(1499, order.remainder());
    ASSERT_EQ(1u, order.products.size());
    // The price alone is one more than a 32-bit int holds, so both the price and the sum,
    // 4294967296, need 64 bits.
    EXPECT_EQ(int64_t{2147483648} * 2, order.productTotal());
    ASSERT_EQ(1u, order.stages.size());
    EXPECT_EQ("2027-07-02", order.stages[0].TimeExpand);

    // A refused order keeps the state -1, while an empty object in the array is enough of a
    // product to show the order. A state sent as text is not converted: "1" ends as 0.
    struct Case {
        const char* why;
        const char* text;
        Page page;
        bool shown;
        int state;
    } cases[] = {
        {"no products", R"({"master_no":"M","order_state":1})", Page::List, false, -1},
        {"products that are not objects", R"({"order_state":1,"simple_product":[1,"a"]})", Page::List, false,
         -1},
        {"products of another kind", R"({"order_state":1,"simple_product":{"pid":1}})", Page::List, false,
         -1},
        {"state 9 without delivery in the list", R"({"order_state":9,"simple_product":[{}]})", Page::List,
         true, 9},
        {"state 9 without delivery in the detail", R"({"order_state":9,"simple_product":[{}]})", Page::Detail,
         true, 0},
        {"a state as text", R"({"order_state":"1","simple_product":[{}]})", Page::Detail, true, 0},
        {"an unknown state is not offered for payment", R"({"order_state":12,"simple_product":[{}]})",
         Page::Detail, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const vqOrderInfo other = read(c.text, c.page, &shown);
        EXPECT_EQ(c.shown, shown);
        EXPECT_EQ(c.state, other.order_state);
    }
}

// Every oddity of shape leaves the record sound: dates that do not parse, negative and huge numbers,
// thousands of stages.
TEST(OrderRecord, OddValuesReadSafely) {
    std::string stages;
    for (int i = 0; i < 10000; ++i)
        stages += std::string(i ? "," : "") + R"({"subState":1})";
    bool shown = false;
    // 1e300 fits no 64-bit integer and reads as 0, and the negative sum leaves a remainder of 0,
    // not -5.
    const vqOrderInfo order = read(
        R"({"create_time":"not a date","deal_time":"1960-01-01 00:00:00","trade_summary":-5,"paid_RMB":1e300,)"
        R"("simple_product":[{"p_price":9223372036854775807,"num":9},{"p_price":1,"num":1}],"orderstage":[)" +
            stages + "]}",
        Page::List, &shown);
    ASSERT_TRUE(shown);
    EXPECT_EQ(0, order.create_time);
    EXPECT_EQ(0, order.paid_RMB);
    EXPECT_EQ(0, order.remainder());
    // The largest int64_t times 9, plus 1, stays at the maximum instead of wrapping round to a
    // negative total.
    EXPECT_EQ(INT64_MAX, order.productTotal());
    EXPECT_EQ(vqOrderInfo::kMostStages, order.stages.size());
    const vqOrderInfo detail =
        read(R"({"deal_time":"1960-01-01 00:00:00","simple_product":[{}]})", Page::Detail, &shown);
    EXPECT_EQ(0, detail.deal_time) << "a time before 1970 is none on the detail page";
}

class OrderMoney : public ::testing::Test {
protected:
    void SetUp() override {
        auto tables = std::make_unique<rapidjson::Document>();
        tables->Parse(
            R"({"RscStrings":{"order_total":"Total %.2f","news_unknow_gender":"Unknown"},"MsgStrings":{}})");
        vqSetTextTables(std::move(tables));
    }
    // The tables are global, so they are taken away again to keep these texts out of later tests.
    void TearDown() override { vqSetTextTables(nullptr); }
};

TEST_F(OrderMoney, CentsShowAsTheirAmountAndAppsByName) {
    // The last amount is beyond 32 bits and must still show its two final digits as cents.
    struct Case {
        int64_t cents;
        const char* text;
    } cases[] = {{1999, "Total 19.99"},
                 {0, "Total 0.00"},
                 {-150, "Total -1.50"},
                 {123456789012, "Total 1234567890.12"}};
    for (const Case& c : cases)
        EXPECT_EQ(c.text, vqOrderMoneyText("@order_total", c.cents)) << c.cents;

    std::vector<vqOrderAppInfo> apps(2);
    vqJson first;
    ASSERT_TRUE(first.parse(R"({"app_id":1165,"sub_id":1,"product_introduct":"Book mall"})"));
    ASSERT_TRUE(apps[0].read(&first));
    vqOrderAppInfo none;
    EXPECT_FALSE(none.read(nullptr)) << "an element that is not an object is no app";
    // Both entries now have app_id 1165, so the lookup below shows that the first match wins.
    apps[1] = apps[0];
    apps[1].product_introduct = "Second";
    EXPECT_EQ("Book mall", vqOrderAppName(apps, 1165));
    // An app that is not in the list gets the news_unknow_gender text from the tables.
    EXPECT_EQ("Unknown", vqOrderAppName(apps, 1048));
}

}  // namespace
