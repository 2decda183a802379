/*
 * Tests the path of a book order: settling a price, submitting the order, then listing, changing
 * and tracking it through the order centre. The fixture signs in two pupils and gives Ben two
 * addresses and a filled cart by writing straight to the database. Requests go through the
 * fixture's HTTP helpers, and the outcome is checked in the reply as well as in the order and cart
 * tables. Much of it shows that one pupil's session cannot reach the other's orders or addresses.
 */
#include "tests/tools/demo-server/DemoHttpFixture.h"

#include "base/vqJson.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The tracking route's result for a well-formed order number that yields no parcel to this caller;
// an empty or overlong number gets 1 instead.
constexpr int kNotFound = 10404;
// Two copies of book 501 at 1990 with 800 freight come to 4780, a sum that both the settlement and
// the stored order must show.
constexpr const char* kOnePair = R"({"LstProduct":[{"ProductId":501,"Quantity":2}],"province":440000})";

// Ben (pupil02) settles and orders books; Chen (pupil03) holds the only seeded address.
class DemoBookMallOrderRoutes : public vqtest::DemoHttpFixture {
protected:
    // The base set-up comes first, since the sign-ins and the inserts need its platform. Address
    // 70 lies in province 440000, which parcels reach, and 71 in 650000, which they do not. The
    // two cart lines let a test see that an order removes only the book it contains.
    void SetUp() override {
        DemoHttpFixture::SetUp();
        ben = signIn("pupil02", "pupil123");
        chen = signIn("pupil03", "pupil123");
        platform.db().run("INSERT INTO bm_addresses (id, user_id, username, mobile, province, detail, isdefault) "
                          "VALUES (70, 2002, 'Ben', '13900002002', 440000, '2 Park Lane', 1), "
                          "(71, 2002, 'Ben', '13900002002', 650000, 'Far away', 0)");
        platform.db().run("INSERT INTO bm_cart (user_id, book_id, count) VALUES (2002, 501, 2), (2002, 502, 1)");
    }
    // Looks the id up instead of fixing it in the tests, and relies on user 2003 having a single
    // address. Ben uses it to try an order to an address that is not his.
    std::string chensAddress() {
        return platform.db().selectOne("SELECT id FROM bm_addresses WHERE user_id = 2003", {});
    }
    httplib::Headers ben;
    httplib::Headers chen;
};

TEST_F(DemoBookMallOrderRoutes, TheServerPricesTheBooksAndNamesRegionsItCannotReach) {
    struct Case {
        const char* body;
        int result;
        int64_t total;
        std::string areaMsg;
    };
    // The requests carry no price, so the totals must come from the server: 1990 + 3 * 2500 + 800
    // = 10290 for the second row. An unreachable province still settles with result 0 and is
    // reported only through AreaMsg. Book 501 listed on two lines is refused, although its copies
    // add up to the two that the first row buys.
    const Case cases[] = {
        {kOnePair, 0, 2 * 1990 + 800, ""},
        {R"({"LstProduct":[{"ProductId":501,"Quantity":1},{"ProductId":502,"Quantity":3}],"province":650000})", 0,
         1990 + 3 * 2500 + 800, "Parcels cannot be delivered to this region yet."},
        {R"({"LstProduct":[{"ProductId":501,"Quantity":3}]})", 1, 0, ""},
        {R"({"LstProduct":[{"ProductId":503,"Quantity":1}]})", 1, 0, ""},
        {R"({"LstProduct":[{"ProductId":501,"Quantity":1},{"ProductId":501,"Quantity":1}]})", 1, 0, ""},
        {R"({"LstProduct":[{"ProductId":501,"Quantity":-1}]})", 1, 0, ""},
        {R"({"LstProduct":[]})", 1, 0, ""},
        {"not json", 1, 0, ""},
    };
    for (const Case& c : cases) {
        vqJson reply;
        ASSERT_EQ(postJson("/bookmall/Settlement?isShare=0&version=2", c.body, ben, &reply), c.result) << c.body;
        // A refused settlement has no data to read, so the total and areaMsg of such a row are
        // never compared.
        if (c.result != 0)
            continue;
        vqJson* data = reply.getObject("data", false);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->getInt64("TotalPrice", 0), c.total) << c.body;
        EXPECT_EQ(data->getInt64("Freight", 0), 800);
        EXPECT_EQ(std::string(data->getString("AreaMsg", "?")), c.areaMsg);
    }
    vqJson reply;
    // Empty headers carry no session. The body is the one accepted for Ben above, so the missing
    // sign-in is the only difference.
    EXPECT_NE(postJson("/bookmall/Settlement?isShare=0&version=2", kOnePair, {}, &reply), 0) << "signed in only";
}

TEST_F(DemoBookMallOrderRoutes, ASubmittedOrderIsAnOrderCentreOrderOfItsBuyerToAnAddressOfHisOwn) {
    struct Case {
        std::string query;
        const char* body;
        bool made;
    };
    // Must outlive the cases, because their body is a bare pointer into this string.
    const std::string coupon = R"({"LstProduct":[{"ProductId":501,"Quantity":2}],"LstRecordId":[5]})";
    // The one row that makes an order has to stay last. The check after a request counts the BM-
    // orders in the whole table, so a refused row after it would find 1 where 0 is expected.
    const Case cases[] = {
        {"userAddressId=" + chensAddress() + "&isShare=0&version=3", kOnePair, false},
        {"userAddressId=71&isShare=0&version=3", kOnePair, false},
        {"userAddressId=&isShare=0&version=3", kOnePair, false},
        {"userAddressId=70&isShare=0&version=3", coupon.c_str(), false},
        {"userAddressId=70&isShare=0&shareUserId=x&version=3", kOnePair, false},
        {"userAddressId=70&isShare=0&shareUserId=2003&version=3", kOnePair, true},
    };
    for (const Case& c : cases) {
        vqJson reply;
        const int result = postJson("/bookmall/SubmitOrder?" + c.query, c.body, ben, &reply);
        EXPECT_EQ(result == 0, c.made) << c.query << " " << c.body;
        // The count shows that a refusal leaves no order row behind, which the result alone would
        // not prove. The seeded DEMO-ORDER- numbers do not match the pattern.
        EXPECT_EQ(platform.db().selectOne("SELECT COUNT(*) FROM pay_orders WHERE master_no LIKE 'BM-%'", {}),
                  c.made ? "1" : "0")
            << c.query;
        if (!c.made)
            continue;
        const std::string orderNo = reply.getString("data", "");
        // Joins four columns so that one comparison covers them: buyer 2002, app 1165, the sum 2 *
        // 1990 + 800 = 4780 and state 1. The app id is the one the order list is asked for in the
        // next test.
        EXPECT_EQ(platform.db().selectOne("SELECT user_id || ' ' || app_id || ' ' || current_summary || ' ' || "
                                          "order_state FROM pay_orders WHERE master_no = ?",
                                          {orderNo}),
                  "2002 1165 4780 1");
        // The shareUserId of the query is kept with the book order, apart from the buyer in
        // pay_orders.
        EXPECT_EQ(platform.db().selectOne("SELECT share_user_id FROM bm_orders WHERE master_no = ?", {orderNo}),
                  "2003");
        EXPECT_EQ(platform.db().selectOne("SELECT COUNT(*) FROM bm_cart WHERE user_id = 2002", {}), "1")
            << "the bought book left the cart, the other stays";
    }
}

// The order centre's book-order calls act on the caller's own orders, and only where their state allows.
TEST_F(DemoBookMallOrderRoutes, OrdersAreListedChangedAndTheirPaymentsReadOnlyByTheirOwner) {
    // Moves the order to state 8, from which the cases below may take it to 9 but may not use
    // TreatOrder on it.
    platform.db().run("UPDATE pay_orders SET order_state = 8 WHERE master_no = 'DEMO-ORDER-1002'");
    struct Case {
        const char* envelope;
        bool chen;
        const char* c;
    };
    // The rows share one database and their order matters: the refused changes of an order come
    // before the granted one, so they meet it in its starting state. Chen sends the same envelopes
    // as Ben, even with v1 set to 2002, and gets 600, which shows that the session decides and not
    // the id in the envelope.
    const Case cases[] = {
        {R"({"m":"GetOrderList","v":{"v1":2002,"v2":1165,"v3":1,"v4":12,"v5":1,"v6":0}})", false, "200"},
        {R"({"m":"GetOrderList","v":{"v1":2002,"v2":1165,"v3":1,"v4":12,"v5":1,"v6":0}})", true, "600"},
        {R"({"m":"GetOrderList","v":{"v1":2002,"v2":1165,"v3":0,"v4":12,"v5":1,"v6":0}})", false, "600"},
        {R"({"m":"GetOrderList","v":{"v1":2002,"v2":1165,"v3":1,"v4":500,"v5":1,"v6":0}})", false, "600"},
        {R"({"m":"TreatOrder","v":{"v1":2002,"v2":"DEMO-ORDER-1001","v3":1}})", true, "600"},
        {R"({"m":"TreatOrder","v":{"v1":2002,"v2":"DEMO-ORDER-1002","v3":1}})", false, "600"},
        {R"({"m":"UpdateOrderState","v":{"v1":"DEMO-ORDER-1001","v2":9}})", false, "600"},
        {R"({"m":"UpdateOrderState","v":{"v1":"DEMO-ORDER-1002","v2":9}})", true, "600"},
        {R"({"m":"UpdateOrderState","v":{"v1":"DEMO-ORDER-1002","v2":9}})", false, "200"},
        {R"({"m":"TreatOrder","v":{"v1":2002,"v2":"DEMO-ORDER-1001","v3":1}})", false, "200"},
        {R"({"m":"GetPayList","v":{"v1":"DEMO-ORDER-1002"}})", true, "600"},
        {R"({"m":"GetPayList","v":{"v1":"DEMO-ORDER-1002"}})", false, "200"},
    };
    for (const Case& c : cases) {
        vqJson reply;
        EXPECT_EQ(remoteCall("/ordercenter/orderclient.ashx", c.envelope, c.chen ? chen : ben, &reply), c.c)
            << c.envelope << (c.chen ? " as Chen" : "");
    }
    // The granted TreatOrder leads to state 4 and the granted UpdateOrderState to 9. These rows
    // also show that the refused calls before them changed nothing that lasted.
    EXPECT_EQ(platform.db().selectOne("SELECT order_state FROM pay_orders WHERE master_no = 'DEMO-ORDER-1001'", {}),
              "4");
    EXPECT_EQ(platform.db().selectOne("SELECT order_state FROM pay_orders WHERE master_no = 'DEMO-ORDER-1002'", {}),
              "9");
    vqJson list;
    // With v6 set to 4 the list keeps only orders in that state, so DEMO-ORDER-1001 is found and
    // DEMO-ORDER-1002, now in 9, is not. This relies on the changes made by the cases above.
    ASSERT_EQ(remoteCall("/ordercenter/orderclient.ashx",
                         R"({"m":"GetOrderList","v":{"v1":2002,"v2":1165,"v3":1,"v4":1,"v5":1,"v6":4}})", ben, &list),
              "200");
    vqJson* v = list.getObject("v", false);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->getInt("v2", -1), 1) << "one cancelled order, one page";
    ASSERT_EQ(v->getArray("v1")->size(), 1u);
    EXPECT_EQ(std::string((*v->getArray("v1"))[0]->getObject()->getString("master_no", "")), "DEMO-ORDER-1001");
}

// Chen's shipped order opens in full and its parcel can be tracked, by Chen alone.
TEST_F(DemoBookMallOrderRoutes, AnOrderInFullAndItsParcelAreShownOnlyToItsOwner) {
    const char* asked = R"({"m":"GetOrder","v":{"v1":"DEMO-ORDER-1004"}})";
    vqJson reply;
    // Ben asks first and is refused with the same envelope that opens the order for Chen.
    EXPECT_EQ(remoteCall("/ordercenter/orderclient.ashx", asked, ben, &reply), "600");
    ASSERT_EQ(remoteCall("/ordercenter/orderclient.ashx", asked, chen, &reply), "200");
    vqJson* order = reply.getObject("v", false)->getObject("v1", false);
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->getInt("ptype", 0), 1);
    EXPECT_EQ(order->getInt("freight", 0), 800);
    // The time differs from run to run, so only its presence can be checked.
    EXPECT_FALSE(std::string(order->getString("now_time", "")).empty());
    // The address travels as JSON text inside a string field, so it has to be parsed a second time
    // before its parts can be read.
    vqJson address;
    ASSERT_TRUE(address.parse(order->getString("address", "")));
    EXPECT_EQ(std::string(address.getString("name", "")), "Chen Pupil");
    EXPECT_EQ(std::string(address.getString("address", "")), "1 School Road");
    ASSERT_EQ(order->getArray("simple_product")->size(), 1u);
    vqJson* book = (*order->getArray("simple_product"))[0]->getObject();
    EXPECT_EQ(book->getInt("pid", 0), 501);
    EXPECT_EQ(book->getInt("num", 0), 2);

    struct Case {
        const char* query;
        bool chen;
        int result;
        size_t events;
    };
    // Ben gets the same answer for Chen's order as for a number that matches nothing, so the reply
    // does not tell him that the order exists. A number with quotes and SQL words in it is looked
    // up as plain text and finds nothing.
    const Case cases[] = {
        {"orderNo=DEMO-ORDER-1004", true, 0, 3},
        {"orderNo=DEMO-ORDER-1004", false, kNotFound, 0},
        {"orderNo=DEMO-ORDER-1003", true, kNotFound, 0},
        {"orderNo=", true, 1, 0},
        {"orderNo=DEMO-ORDER-1004%27%20OR%201%3D1--", true, kNotFound, 0},
        {"orderNo=DEMO-ORDER-10040000000000000000000000000000000000000000000000000000000000000", true, 1, 0},
    };
    for (const Case& c : cases) {
        vqJson tracked;
        const int result = get(std::string("/bookmall/GetOrderLogistics?") + c.query, c.chen ? chen : ben, &tracked);
        EXPECT_EQ(result, c.result) << c.query;
        if (result != 0)
            continue;
        // The size is asserted before the first event is taken, because indexing an empty list
        // would be undefined.
        ASSERT_EQ(tracked.getArray("data")->size(), c.events);
        vqJson* newest = (*tracked.getArray("data"))[0]->getObject();
        EXPECT_EQ(std::string(newest->getString("Context", "")), "The parcel is out for delivery.") << "newest first";
    }
}

}  // namespace
