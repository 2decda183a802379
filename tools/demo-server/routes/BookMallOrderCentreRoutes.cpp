// The order centre's calls that only the book mall's order pages make: the user's orders of an app page by
// page, cancelling an unpaid order, confirming the receipt of a shipped one, and an order's payments. Every
// call acts on the session user's own orders only.

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoBookMall.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <string>

namespace demo {
namespace {

// Answers four remote calls on one path and helps another part of the mall fill in an order's
// detail. Each handler reads numbered arguments and leaves either c 200 or c 600 with a message in
// the reply. The state of an order lives in pay_orders, while bm_orders and its items add the
// books and the parcel. Cancelling and confirming both go through move, which tests owner and
// present state before it writes. addProducts serves the list and the detail alike, so both show
// an order's goods in the same form.
constexpr const char* kPath = "/ordercenter/orderclient.ashx";
constexpr int kDone = 200;
constexpr int kRefused = 600;
constexpr int64_t kMaxPageSize = 50;
constexpr int64_t kMaxPage = 10000;
// The order_state values tested or written here. The calls below move an order only from 1 to 4
// and from 8 to 9. The list's filter takes 0 to 10, where 0 is no state but asks for all of them.
constexpr int64_t kWaiting = 1;
constexpr int64_t kCancelled = 4;
constexpr int64_t kPaid = 7;
constexpr int64_t kShipped = 8;
constexpr int64_t kReceived = 9;
constexpr size_t kMaxText = 256;

// Only fills in the reply. It does not end the call, so a handler must return right after it or
// the code below would still run.
void refuse(vqJson& reply, const char* message) {
    reply.setInt("c", kRefused);
    reply.setString("msg", message);
}

void done(vqJson& reply, int64_t v1) {
    reply.setInt("c", kDone);
    reply.getObject("v", true)->setInt64("v1", v1);
}

// The first picture of a book's pictures text, on the platform's address.
std::string MainPicture(const std::string& pics, const std::string& baseUrl) {
    vqJson list;
    // The null name asks for the root value, as the text is a bare JSON array of objects with a
    // PicUrl. Text that does not parse, an empty array or a first element that is no object gives
    // an empty string, and later elements are not tried.
    std::vector<vqJsonNode*>* items = list.parse(pics.c_str()) ? list.getArray(nullptr) : nullptr;
    vqJson* first = items && !items->empty() && items->front() ? items->front()->getObject() : nullptr;
    return first ? WithBaseUrl(first->getString("PicUrl", ""), baseUrl) : "";
}

// The books of an order: those bought in the mall, or the order's own product line.
void addProducts(vqJson* order, const std::string& orderNo, const std::string& product, int64_t total,
                 DemoContext& context) {
    order->setEmptyArray("simple_product");
    // Price and copies come from the order's own item rows, so a later price change in the mall
    // leaves old orders as they were. Name and pictures are read from bm_books as it stands now.
    const DbRows books = context.db.select(
        "SELECT i.book_id, b.name, i.price, i.copies, b.pics FROM bm_order_items i JOIN bm_orders o ON o.id = i.order_id "
        "JOIN bm_books b ON b.id = i.book_id WHERE o.master_no = ? ORDER BY i.book_id",
        {orderNo});
    for (const DbRow& book : books) {
        auto* line = new vqJson();
        line->setInt64("pid", DemoDatabase::toInt(book[0]));
        line->setStdString("name", book[1]);
        line->setStdString("p_img", MainPicture(book[4], context.baseUrl));
        line->setInt64("p_price", DemoDatabase::toInt(book[2]));
        line->setInt64("num", DemoDatabase::toInt(book[3]));
        order->appendObjectToArray("simple_product", line, true);
    }
    // The single line below is only for an order without book rows. It shows the whole total as
    // the price of one piece, so a total of 4500 becomes p_price 4500 with num 1, and price times
    // number still gives the total.
    if (!books.empty())
        return;
    auto* line = new vqJson();
    line->setInt("pid", 0);
    line->setStdString("name", product);
    line->setInt64("p_price", total);
    line->setInt("num", 1);
    order->appendObjectToArray("simple_product", line, true);
}

// Takes the user in v1, the app in v2, the page from 1 in v3, the page size in v4 and the state in
// v6. The defaults for page, size and state lie outside their ranges, so leaving one out is
// refused rather than guessed.
void orderList(vqJson& args, vqJson& reply, DemoContext& context) {
    const int64_t page = args.getInt64("v3", 0);
    const int64_t size = args.getInt64("v4", 0);
    const int64_t state = args.getInt64("v6", -1);
    if (args.getInt64("v1", 0) != context.userId || page < 1 || page > kMaxPage || size < 1 || size > kMaxPageSize ||
        state < 0 || state > 10) {
        refuse(reply, "Ask for your own orders, a page at a time.");
        return;
    }
    // The state is given twice because the condition has two places for it. With 0 the first
    // comparison holds for every row; with 7 it fails and only rows in state 7 remain. The values
    // must keep the order of the question marks.
    const DbValues filter = {context.userId, args.getInt64("v2", 0), state, state};
    const char* where = " FROM pay_orders WHERE user_id = ? AND app_id = ? AND (? = 0 OR order_state = ?)";
    const int64_t count = DemoDatabase::toInt(context.db.selectOne((std::string("SELECT COUNT(*)") + where).c_str(),
                                                                   filter, "0"));
    vqJson* v = reply.getObject("v", true);
    v->setEmptyArray("v1");
    // Rounds the number of pages up: 41 orders at 20 a page give (41 + 19) / 20 = 3, and no orders
    // give 0. The check above keeps size at 1 or more, so this cannot divide by zero.
    v->setInt64("v2", (count + size - 1) / size);
    DbValues paged = filter;
    // Size and offset go last because LIMIT and OFFSET end the statement. Page 3 at 20 a page
    // skips 40 rows.
    paged.push_back(size);
    paged.push_back((page - 1) * size);
    // The row numbers used in the loop follow this column list, so a new column belongs at its
    // end. Sorting by master_no after the time keeps orders of the same moment in a fixed order,
    // so none is shown twice or skipped between pages.
    const std::string sql =
        std::string("SELECT master_no, order_state, trade_summary, paid_rmb, paid_vex, create_time, product, payee, "
                    "EXISTS (SELECT 1 FROM bm_orders b WHERE b.master_no = pay_orders.master_no)") +
        where + " ORDER BY create_time DESC, master_no LIMIT ? OFFSET ?";
    for (const DbRow& row : context.db.select(sql.c_str(), paged)) {
        auto* order = new vqJson();
        order->setStdString("master_no", row[0]);
        order->setInt64("order_state", DemoDatabase::toInt(row[1]));
        // The EXISTS column is "1" when the order has a row in bm_orders, which makes it a book
        // order of type 1; other orders are type 2.
        order->setInt64("ptype", row[8] == "1" ? 1 : 2);
        order->setInt64("trade_summary", DemoDatabase::toInt(row[2]));
        order->setInt64("paid_RMB", DemoDatabase::toInt(row[3]));
        order->setInt64("paid_Vex", DemoDatabase::toInt(row[4]));
        order->setStdString("create_time", row[5]);
        order->setString("deal_time", "");
        order->setStdString("payee", row[7]);
        addProducts(order, row[0], row[6], DemoDatabase::toInt(row[2]), context);
        v->appendObjectToArray("v1", order, true);
    }
    reply.setInt("c", kDone);
}

// Moves the user's own order from one state to another; false when it is not in the first.
bool move(DemoContext& context, const std::string& orderNo, int64_t from, int64_t to) {
    // Tests the length before the database is asked. An unknown number, another user's order and a
    // wrong state all give the same false, so callers have one message for the three.
    if (orderNo.empty() || orderNo.size() > kMaxText ||
        context.db.selectOne("SELECT COUNT(*) FROM pay_orders WHERE master_no = ? AND user_id = ? AND order_state = ?",
                             {orderNo, context.userId, from}) != "1")
        return false;
    return context.db.run("UPDATE pay_orders SET order_state = ? WHERE master_no = ? AND user_id = ?",
                          {to, orderNo, context.userId});
}

// Takes the user in v1, the order number in v2 and an action in v3. Only action 1 is accepted, and
// a missing v3 reads as 0 and is refused.
void treatOrder(vqJson& args, vqJson& reply, DemoContext& context) {
    if (args.getInt64("v1", 0) != context.userId || args.getInt("v3", 0) != 1) {
        refuse(reply, "Only your own orders can be cancelled.");
        return;
    }
    if (!move(context, args.getString("v2", ""), kWaiting, kCancelled)) {
        refuse(reply, "Only an unpaid order can be cancelled.");
        return;
    }
    done(reply, 1);
}

// Here v1 is the order number and v2 the wanted state, which must be 9. No user id is passed, so
// ownership rests on the query in move. That call runs only when v2 is right, because of the short
// circuit.
void updateOrderState(vqJson& args, vqJson& reply, DemoContext& context) {
    if (args.getInt("v2", 0) != kReceived || !move(context, args.getString("v1", ""), kShipped, kReceived)) {
        refuse(reply, "Only a shipped order of yours can be confirmed.");
        return;
    }
    done(reply, 1);
}

void payList(vqJson& args, vqJson& reply, DemoContext& context) {
    const std::string orderNo = args.getString("v1", "");
    // A number that is too long yields no rows without a query, and so gets the same answer as an
    // unknown order or one of another user.
    const DbRows rows = orderNo.size() <= kMaxText
                            ? context.db.select("SELECT order_state, paid_vex, paid_rmb, create_time FROM pay_orders "
                                                "WHERE master_no = ? AND user_id = ?",
                                                {orderNo, context.userId})
                            : DbRows();
    if (rows.empty()) {
        refuse(reply, "There is no such order.");
        return;
    }
    vqJson* v = reply.getObject("v", true);
    v->setEmptyArray("v1");
    const int64_t state = DemoDatabase::toInt(rows[0][0]);
    // An order in another state, such as unpaid or cancelled, still gets a successful reply, with
    // an empty list of payments.
    if (state == kPaid || state == kShipped || state == kReceived) {
        auto* record = new vqJson();
        record->setInt("pay_state", 2);
        // Adds up two bits: 1 when something was paid in paid_vex, 2 when something was paid in
        // paid_rmb. An order paid with both gives 3, and one with neither amount gives 0.
        record->setInt64("pay_type", (DemoDatabase::toInt(rows[0][1]) > 0 ? 1 : 0) |
                                         (DemoDatabase::toInt(rows[0][2]) > 0 ? 2 : 0));
        record->setStdString("deal_time", rows[0][3]);
        v->appendObjectToArray("v1", record, true);
    }
    reply.setInt("c", kDone);
}

}  // namespace

// The caller must already have put master_no and trade_summary into the order, as both are read
// back from it. An order without a bm_orders row of this user gets now_time and nothing else.
void DemoBookMall::AddOrderDetail(vqJson* order, DemoContext& context) {
    order->setStdString("now_time", NowText());
    const std::string orderNo = order->getString("master_no", "");
    // The LEFT JOIN keeps the order when its address is gone from the address book. An inner join
    // would then lose the freight and the books as well.
    const DbRows rows = context.db.select(
        "SELECT o.freight, a.username, a.mobile, a.detail FROM bm_orders o LEFT JOIN bm_addresses a ON a.id = "
        "o.address_id AND a.user_id = o.user_id WHERE o.master_no = ? AND o.user_id = ?",
        {orderNo, context.userId});
    if (rows.empty())
        return;
    order->setInt("ptype", 1);
    order->setInt64("freight", DemoDatabase::toInt(rows[0][0]));
    // The address travels as JSON text inside a string field, not as a nested object, so it is
    // built apart and written out to text first.
    vqJson address;
    address.setStdString("name", rows[0][1]);
    address.setStdString("phone", rows[0][2]);
    address.setString("area", "");
    address.setStdString("address", rows[0][3]);
    std::string text;
    address.toString(&text);
    order->setStdString("address", text);
    addProducts(order, orderNo, "", order->getInt64("trade_summary", 0), context);
}

void AddBookMallOrderCentreRoutes(DemoRouter& router) {
    router.addRemoteCall(kPath, "GetOrderList", orderList);
    router.addRemoteCall(kPath, "TreatOrder", treatOrder);
    router.addRemoteCall(kPath, "UpdateOrderState", updateOrderState);
    router.addRemoteCall(kPath, "GetPayList", payList);
}

}  // namespace demo
