// The book mall's settlement and order submission: the server prices the user's books for an address from
// its own stock and prices, and a submitted order becomes an order of the order centre that the points
// payment pays. Coupons are not issued by the demo, so no coupon record can go with an order.

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoBookMall.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace demo {
namespace {

// Prices a choice of books and turns it into an order. Settlement and submission both pass the
// request body through PriceBooks, so the client names only ids and quantities, and prices,
// freight and limits are read on the server. Settlement just answers with the sums. Submission
// goes on to check sharer, coupons, address and region, and then has WriteOrder store the order in
// one transaction. The order number made there links the book order, its order-centre entry and
// the parcel events that the tracking call reads.
constexpr size_t kMaxPairs = 60;
constexpr size_t kMaxOrderNumber = 64;
constexpr int64_t kBookMallApp = 1165;
// The state a new pay_orders row starts in, and the one the order centre demands before it lets a
// user cancel.
constexpr int64_t kWaiting = 1;
// Provinces the demo's parcel service does not reach.
constexpr int64_t kUndeliverable[] = {540000, 650000};
constexpr const char* kAreaMsg = "Parcels cannot be delivered to this region yet.";

// One title of an order; the price is for a single copy, not for the whole line.
struct PricedBook {
    int64_t id = 0;
    int64_t copies = 0;
    int64_t price = 0;
    std::string name;
};

// The outcome of PriceBooks, which never returns it without at least one book. OrderName relies on
// that when it takes the first.
struct Priced {
    std::vector<PricedBook> books;
    int64_t goods = 0;
    int64_t freight = 0;
};

// The pairs of "LstProduct", each an existing book in copies the user may buy; nothing when any is not.
std::optional<Priced> PriceBooks(vqJson& body, DemoContext& context) {
    std::vector<vqJsonNode*>* pairs = body.getArray("LstProduct");
    if (pairs == nullptr || pairs->empty() || pairs->size() > kMaxPairs)
        return std::nullopt;
    Priced priced;
    for (vqJsonNode* node : *pairs) {
        // One unusable pair refuses the whole request; nothing is skipped and priced without it.
        vqJson* pair = node ? node->getObject() : nullptr;
        if (pair == nullptr)
            return std::nullopt;
        PricedBook book;
        // A missing id or quantity reads as 0, and a quantity of 0 is then turned down by the
        // lower bound below.
        book.id = pair->getInt64("ProductId", 0);
        book.copies = pair->getInt64("Quantity", 0);
        const DbRows rows = context.db.select("SELECT real_price, freight, name FROM bm_books WHERE id = ?", {book.id});
        // The copies limit is tested pair by pair, so the same book named twice could pass it
        // twice: with a limit of 5, two pairs of 3 would add up to 6. A repeated id is therefore
        // refused.
        const bool repeated = std::any_of(priced.books.begin(), priced.books.end(),
                                          [&](const PricedBook& other) { return other.id == book.id; });
        // The test for a missing row comes first, so the copies limit is asked only for a book
        // that exists, and rows[0] below is there to read.
        if (rows.empty() || repeated || book.copies < 1 || book.copies > DemoBookMall::MostCopies(context, book.id))
            return std::nullopt;
        book.price = DemoDatabase::toInt(rows[0][0]);
        book.name = rows[0][2];
        priced.goods += book.price * book.copies;
        // Freight is the highest of any one book, not a sum: books with freight 8 and 5 are sent
        // for 8, however many copies there are.
        priced.freight = std::max(priced.freight, DemoDatabase::toInt(rows[0][1]));
        priced.books.push_back(book);
    }
    return priced;
}

// Compares whole province codes. A code that is not in the list counts as deliverable, and so does
// the 0 that settlement uses when the body names no province.
bool Deliverable(int64_t province) {
    return std::find(std::begin(kUndeliverable), std::end(kUndeliverable), province) == std::end(kUndeliverable);
}

// Writes nothing, so a client may call it again after each change of books or address. A region
// that parcels do not reach is still priced and only noted in AreaMsg.
DemoReply settlement(const DemoRequest& request, DemoContext& context) {
    vqJson body;
    std::optional<Priced> priced = body.parse(request.body.c_str()) ? PriceBooks(body, context) : std::nullopt;
    if (!priced)
        return ErrorReply(kResultBadRequest, "Name up to 60 books of the mall, each in copies you may buy.");
    vqJson reply;
    vqJson* data = reply.getObject("data", true);
    data->setInt64("TotalProductPrice", priced->goods);
    data->setInt64("ShareReduceValue", 0);
    data->setInt64("ReducePrice", 0);
    data->setInt64("ClassDiscountPrice", 0);
    data->setInt64("ClassDiscountValue", 100);
    data->setInt64("VQZOVIPDiscountPrice", 0);
    data->setInt64("VQZOVIPDiscountValue", 100);
    data->setInt64("Freight", priced->freight);
    // The reductions above are fixed values and do not enter the sum. Two copies at 30 and one at
    // 20 with freight 8 make 80 + 8 = 88.
    data->setInt64("TotalPrice", priced->goods + priced->freight);
    data->setString("AreaMsg", Deliverable(body.getInt64("province", 0)) ? "" : kAreaMsg);
    return JsonReply(reply);
}

// Counts titles, not copies: three titles give the first name followed by "and 2 more". An empty
// list must not come here, as front() needs an element.
std::string OrderName(const Priced& priced) {
    const std::string first = priced.books.front().name;
    return priced.books.size() == 1 ? first : first + " and " + std::to_string(priced.books.size() - 1) + " more";
}

// Writes the order, its books and its order-centre order, and takes the books out of the cart, in one
// transaction; the order number, or empty when it could not be written.
std::string WriteOrder(DemoContext& context, const Priced& priced, int64_t addressId, int64_t sharer) {
    // IMMEDIATE takes SQLite's write lock at the start, so no other connection can add an order
    // between the insert and the reading of its id. When this fails no transaction is open, so
    // there is nothing to roll back.
    if (!context.db.run("BEGIN IMMEDIATE"))
        return "";
    const int64_t total = priced.goods + priced.freight;
    // From here on done gathers the result of each write. Once it is false, the short circuits
    // skip the remaining writes and the end rolls everything back.
    bool done = context.db.run("INSERT INTO bm_orders (user_id, address_id, share_user_id, goods, freight, "
                               "create_time) VALUES (?, ?, ?, ?, ?, datetime('now', 'localtime'))",
                               {context.userId, addressId, sharer, priced.goods, priced.freight});
    const int64_t id = DemoDatabase::toInt(
        context.db.selectOne("SELECT MAX(id) FROM bm_orders WHERE user_id = ?", {context.userId}, "0"));
    // The number is built from the row's id, which is why the row is inserted first and gets its
    // master_no by an update: id 42 becomes BM-100042.
    const std::string orderNo = "BM-" + std::to_string(100000 + id);
    done = done && id > 0 && context.db.run("UPDATE bm_orders SET master_no = ? WHERE id = ?", {orderNo, id});
    // Stores the price of today with each item, which keeps the order independent of later changes
    // in bm_books. The cart loses the book's whole row, whatever number of copies was ordered.
    for (const PricedBook& book : priced.books)
        done = done &&
               context.db.run("INSERT INTO bm_order_items (order_id, book_id, copies, price) VALUES (?, ?, ?, ?)",
                              {id, book.id, book.copies, book.price}) &&
               context.db.run("DELETE FROM bm_cart WHERE user_id = ? AND book_id = ?", {context.userId, book.id});
    // The same order number goes into pay_orders, and the order centre joins the two tables by it.
    // Both summaries start at the full total, freight included.
    done = done && context.db.run(
                       "INSERT INTO pay_orders (master_no, user_id, app_id, sub_id, describle, payee, product, "
                       "allow_coin, allow_card, trade_summary, current_summary, order_state, create_time) VALUES "
                       "(?, ?, ?, 1, ?, 'Quillan Book Mall', ?, 1, 1, ?, ?, ?, datetime('now', 'localtime'))",
                       {orderNo, context.userId, kBookMallApp, OrderName(priced), OrderName(priced), total, total,
                        kWaiting});
    context.db.run(done ? "COMMIT" : "ROLLBACK");
    return done ? orderNo : "";
}

DemoReply submit(const DemoRequest& request, DemoContext& context) {
    vqJson body;
    std::optional<Priced> priced = body.parse(request.body.c_str()) ? PriceBooks(body, context) : std::nullopt;
    // No shareUserId means 0, for nobody. One that is given but is out of range leaves this empty
    // and is refused below, not treated as absent.
    const std::optional<int64_t> sharer =
        request.has("shareUserId") ? BoundedNumber(request.param("shareUserId"), 1, INT32_MAX) : std::optional<int64_t>(0);
    if (!priced || !sharer || request.param("isShare") != "0")
        return ErrorReply(kResultBadRequest, "Name up to 60 books of the mall, each in copies you may buy.");
    std::vector<vqJsonNode*>* records = body.getArray("LstRecordId");
    if (records && !records->empty())
        return ErrorReply(kResultNotAllowed, "That coupon is not yours.");
    const std::optional<int64_t> addressId = BoundedNumber(request.param("userAddressId"), 1, INT64_MAX);
    // Asking for the user id too makes another user's address look like one that does not exist.
    // The province is taken from this stored row, not from the request body as in settlement.
    const DbRows address =
        addressId ? context.db.select("SELECT province FROM bm_addresses WHERE id = ? AND user_id = ?",
                                      {*addressId, context.userId})
                  : DbRows();
    if (address.empty())
        return ErrorReply(kResultNotFound, "Please choose a delivery address from your address book.");
    if (!Deliverable(DemoDatabase::toInt(address[0][0])))
        return ErrorReply(kResultNotAllowed, kAreaMsg);
    // A user named as their own sharer is stored as 0, the same as no sharer.
    const std::string orderNo = WriteOrder(context, *priced, *addressId, *sharer == context.userId ? 0 : *sharer);
    if (orderNo.empty())
        return ErrorReply(kResultBadRequest, "The order could not be made.");
    vqJson reply;
    reply.setStdString("data", orderNo);
    return JsonReply(reply);
}

// The parcel's tracking events of one of the user's own book orders, newest first.
DemoReply logistics(const DemoRequest& request, DemoContext& context) {
    const std::string orderNo = request.param("orderNo");
    if (orderNo.empty() || orderNo.size() > kMaxOrderNumber)
        return ErrorReply(kResultBadRequest, "Name one of your orders.");
    // The ownership test has to come before the events are read, because that query filters by
    // order number alone.
    if (context.db.selectOne("SELECT COUNT(*) FROM bm_orders WHERE master_no = ? AND user_id = ?",
                             {orderNo, context.userId}) != "1")
        return ErrorReply(kResultNotFound, "There is no such order of yours.");
    vqJson reply;
    reply.setEmptyArray("data");
    // Gives at most the 200 latest events. An order without events gets an empty list, not an
    // error.
    for (const DbRow& row : context.db.select("SELECT event_time, context FROM bm_parcel_events WHERE master_no = ? "
                                              "ORDER BY event_time DESC LIMIT 200",
                                              {orderNo})) {
        auto* event = new vqJson();
        event->setStdString("Date", row[0]);
        event->setStdString("Context", row[1]);
        reply.appendObjectToArray("data", event, true);
    }
    return JsonReply(reply);
}

}  // namespace

void AddBookMallOrderRoutes(DemoRouter& router) {
    router.add("POST", "/bookmall/Settlement", DemoAccess::Session, settlement);
    router.add("POST", "/bookmall/SubmitOrder", DemoAccess::Session, submit);
    router.add("GET", "/bookmall/GetOrderLogistics", DemoAccess::Session, logistics);
}

}  // namespace demo
