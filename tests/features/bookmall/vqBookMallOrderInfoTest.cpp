/*
 * Feeds hand-written order centre JSON to the order record and the payment reader, and compares
 * what they kept with tables of expected values. Listed drives the list path through readListed,
 * while the detail tests call readDetail with the order number asked for and the user's login. The
 * fragment kBook is spliced into orders that should be readable, because an order with no usable
 * book is refused on both paths.
 */
#include "base/vqJson.h"
#include "features/bookmall/orders/vqBookMallOrderInfo.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Reports through kept whether the order belongs in the list. A parse failure is an EXPECT because
// gtest's ASSERT macros need a function that returns void.
vqBookMallOrderInfo Listed(const std::string& json, bool* kept) {
    vqJson order;
    EXPECT_TRUE(order.parse(json.c_str())) << json;
    vqBookMallOrderInfo info;
    *kept = info.readListed(&order);
    return info;
}

constexpr const char* kBook = R"("simple_product":[{"pid":501,"name":"The small fox","p_price":1990,"num":2}])";

TEST(BookMallOrders, OrderCentreStatesMapToThePagesStates) {
    struct Case {
        int state;
        int ptype;
        int shown;  // -1: not listed
    };
    // The shown state depends on the pair, not on the state alone: state 9 shows as 3 for ptype 1
    // but is dropped for ptype 2. The values 0, 11 and -3 are dropped as well.
    const Case cases[] = {
        {1, 1, 1}, {3, 2, 1}, {5, 1, 1}, {2, 2, 3}, {6, 1, 3}, {9, 1, 3}, {9, 2, -1}, {7, 1, 5}, {7, 2, 3},
        {8, 1, 6}, {8, 2, -1}, {4, 2, 4}, {10, 1, 4}, {10, 2, -1}, {0, 1, -1}, {11, 1, -1}, {-3, 2, -1},
    };
    for (const Case& c : cases) {
        bool kept = false;
        const vqBookMallOrderInfo info = Listed(R"({"master_no":"BM-1","order_state":)" + std::to_string(c.state) +
                                                    R"(,"ptype":)" + std::to_string(c.ptype) + "," + kBook + "}",
                                                &kept);
        EXPECT_EQ(kept, c.shown >= 0) << c.state << "/" << c.ptype;
        if (kept) {
            EXPECT_EQ(info.order_state, c.shown) << c.state << "/" << c.ptype;
        }
    }
}

TEST(BookMallOrders, AnOrderWithoutBooksIsNeitherListedNorReadable) {
    // A missing member, an empty array, a text in place of the array and an array holding a bare
    // number all count as no books.
    for (const char* products : {"", R"(,"simple_product":[])", R"(,"simple_product":"x")", R"(,"simple_product":[1])"}) {
        bool kept = true;
        Listed(std::string(R"({"master_no":"BM-1","order_state":1,"ptype":1)") + products + "}", &kept);
        EXPECT_FALSE(kept) << products;
        vqJson order;
        ASSERT_TRUE(order.parse((std::string(R"({"master_no":"BM-1","order_state":1)") + products + "}").c_str()));
        vqBookMallOrderInfo detail;
        EXPECT_FALSE(detail.readDetail(&order, "BM-1", "")) << products;
    }
}

TEST(BookMallOrders, TheDetailIsTheOrderAskedForWithItsReceiversPhone) {
    struct Case {
        std::string order;
        std::string asked;
        std::string login;
        bool readable;
        int state;
        std::string phone;
    };
    const std::string address = R"(,"address":"{\"name\":\"Ben\",\"phone\":\"\"}")";
    // The detail maps states differently from the list: 7 with ptype 2 gives 5 here and 3 there,
    // and 12 passes unchanged. A missing receiver's phone is filled from the login if that is a
    // phone number, so pupil02 leaves it empty. The order number must match exactly; one trailing
    // space is enough to refuse it.
    const Case cases[] = {
        {R"({"master_no":"BM-1","order_state":7,"ptype":2)" + address, "BM-1", "13900002002", true, 5, "13900002002"},
        {R"({"master_no":"BM-1","order_state":7)" + address, "BM-1", "pupil02", true, 5, ""},
        {R"({"master_no":"BM-1","order_state":12,"address":"not json")", "BM-1", "13900002002", true, 12,
         "13900002002"},
        {R"({"master_no":"BM-1 ","order_state":1)", "BM-1", "", false, 0, ""},
        {R"({"master_no":"BM-2","order_state":1)", "BM-1", "", false, 0, ""},
    };
    for (const Case& c : cases) {
        vqJson order;
        ASSERT_TRUE(order.parse((c.order + "," + kBook + "}").c_str())) << c.order;
        vqBookMallOrderInfo detail;
        EXPECT_EQ(detail.readDetail(&order, c.asked, c.login), c.readable) << c.order;
        if (!c.readable)
            continue;
        EXPECT_EQ(detail.order_state, c.state) << c.order;
        EXPECT_EQ(std::string(detail.address->getString("phone", "")), c.phone) << c.order;
        const vqBookMallOrderInfo copy = detail;
        detail.address->setString("phone", "changed");
        EXPECT_EQ(std::string(copy.address->getString("phone", "")), c.phone) << "a copy is deep";
    }
}

TEST(BookMallOrders, OnlyAPaidRecordGivesThePaymentLine) {
    struct Case {
        const char* reply;
        bool found;
        int type;
    };
    // Unpaid records are passed over: in the second row pay_state 2 sits in the second record, so
    // its pay_type 3 is reported and not the 1 before it.
    const Case cases[] = {
        {R"({"c":200,"v":{"v1":[{"pay_state":1,"pay_type":1},{"pay_state":1,"pay_type":2}]}})", false, 0},
        {R"({"c":200,"v":{"v1":[{"pay_state":1,"pay_type":1},{"pay_state":2,"pay_type":3,"deal_time":"x"}]}})", true,
         3},
        {R"({"c":200,"v":{}})", false, 0},
    };
    for (const Case& c : cases) {
        vqJson reply;
        ASSERT_TRUE(reply.parse(c.reply));
        const vqBookMallPaidLine line = vqBookMallReadPaidLine(&reply);
        EXPECT_EQ(line.found, c.found) << c.reply;
        EXPECT_EQ(line.payType, c.type) << c.reply;
        EXPECT_EQ(line.dealTime.empty(), !c.found) << c.reply;
    }
}

}  // namespace
