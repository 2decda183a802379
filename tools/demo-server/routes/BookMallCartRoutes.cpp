// The signed-in user's book cart: count, add, list, step and remove, within each book's stock and purchase
// limit, which only the server keeps.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoBookMall.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <optional>
#include <string>
#include <vector>

namespace demo {
namespace {

// Keeps one cart line per user and book in bm_cart. Adding and stepping resolve the book with
// BookOf, read the copies already held and pass the new total to setCopies, where the purchase
// limit and the cart's size are enforced before anything is written. Listing joins the lines with
// their books, and removal deletes lines directly by book id.
std::optional<int64_t> BookOf(const DemoRequest& request, DemoContext& context) {
    std::optional<int64_t> id = BoundedNumber(request.param("productId"), 1, INT32_MAX);
    if (id && context.db.selectOne("SELECT COUNT(*) FROM bm_books WHERE id = ?", {*id}) == "1")
        return id;
    return std::nullopt;
}

// Sets the user's copies of the book, within what the book allows; a line of 0 copies goes.
DemoReply setCopies(DemoContext& context, int64_t bookId, int64_t copies) {
    // The limit is asked for on each change instead of being stored with the line. With a limit of
    // 3, a total of 4 is refused and the line keeps its old count.
    const int64_t most = DemoBookMall::MostCopies(context, bookId);
    if (copies > most)
        return ErrorReply(kResultNotAllowed, most == 0 ? "This book is sold out."
                                                       : "You may buy at most " + std::to_string(most) +
                                                             " copies of this book.");
    if (copies <= 0) {
        context.db.run("DELETE FROM bm_cart WHERE user_id = ? AND book_id = ?", {context.userId, bookId});
        return OkReply();
    }
    // Only a new line is measured against kMaxCartLines, so a full cart still lets the copies of
    // its present books change.
    const bool isNew = DemoBookMall::CopiesInCart(context, bookId) == 0;
    if (isNew && DemoDatabase::toInt(context.db.selectOne("SELECT COUNT(*) FROM bm_cart WHERE user_id = ?",
                                                          {context.userId})) >= DemoBookMall::kMaxCartLines)
        return ErrorReply(kResultNotAllowed, "Your cart is full.");
    // The count given is the new total and replaces the old one; it is not added to it. The
    // conflict clause needs a unique key on user_id and book_id, and it lets one statement serve
    // both new and existing lines.
    context.db.run("INSERT INTO bm_cart (user_id, book_id, count) VALUES (?, ?, ?) ON CONFLICT (user_id, book_id) "
                   "DO UPDATE SET count = excluded.count",
                   {context.userId, bookId, copies});
    return OkReply();
}

// Sums copies, not lines: 2 of one book and 3 of another give 5. COALESCE makes an empty cart 0,
// where SUM alone would give NULL.
DemoReply count(const DemoRequest&, DemoContext& context) {
    vqJson body;
    body.setInt64("data", DemoDatabase::toInt(context.db.selectOne(
                              "SELECT COALESCE(SUM(count), 0) FROM bm_cart WHERE user_id = ?", {context.userId})));
    return JsonReply(body);
}

DemoReply add(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> id = BookOf(request, context);
    if (!id)
        return ErrorReply(kResultNotFound, "This book is no longer sold.");
    return setCopies(context, *id, DemoBookMall::CopiesInCart(context, *id) + 1);
}

DemoReply update(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> id = BookOf(request, context);
    // The range leaves -1, 0 and 1, and the test below drops 0, so a request moves the count by
    // exactly one.
    const std::optional<int64_t> step = BoundedNumber(request.param("increment"), -1, 1);
    if (!id || !step || *step == 0)
        return ErrorReply(kResultBadRequest, "A cart line steps by one copy.");
    const int64_t copies = DemoBookMall::CopiesInCart(context, *id);
    if (copies == 0)
        return ErrorReply(kResultNotFound, "This book is not in your cart.");
    // Stepping down stops at one copy: 1 with a step of -1 would be 0 and is refused, so a line is
    // taken out only by the remove route.
    if (copies + *step < 1)
        return ErrorReply(kResultNotAllowed, "Remove the book to have none of it.");
    return setCopies(context, *id, copies + *step);
}

DemoReply list(const DemoRequest& request, DemoContext& context) {
    // A page may hold as many lines as a cart can, so the whole cart fits in one request.
    const std::optional<DemoPaging> paging =
        DemoPaging::Of(request, {"pageIndex", "pageSize", 1, DemoBookMall::kMaxCartLines});
    if (!paging)
        return DemoPaging::Refusal();
    // The book's columns in the order of DemoBookMall::kBookColumns, after the line's count.
    const std::string sql = "SELECT c.count, b.id, b.name, b.pics, b.original_price, b.real_price, b.stock, b.sales, b.type, "
          "b.channel_id, b.start_date, b.end_date, b.limit_buy FROM bm_cart c JOIN bm_books b ON b.id = c.book_id "
          "WHERE c.user_id = ? ORDER BY b.id LIMIT " +
          std::to_string(paging->size) + " OFFSET " + std::to_string(paging->offset());
    vqJson body;
    body.appendArrayNode("data", nullptr);
    // The row is taken by value because its first column is cut off below.
    for (DbRow row : context.db.select(sql.c_str(), {context.userId})) {
        // The count is copied before the erase, which shifts the columns down by one. After it
        // row[0] is the book's id, as DemoBookMall::Product expects, and row[9] and row[10] are
        // the start and end dates.
        const std::string quantity = row[0];
        row.erase(row.begin());
        auto* line = new vqJson();
        line->setInt64("Quantity", DemoDatabase::toInt(quantity));
        vqJson* product = DemoBookMall::Product(row, context);
        // The product's fields are moved into the line, which leaves an emptied object that has to
        // be deleted here.
        line->getObject("ProductBaseInfo", true)->moveNodesFrom(nullptr, product);
        delete product;
        line->setStdString("StartDate", row[9]);
        line->setStdString("EndDate", row[10]);
        line->setStdString("NowDate", DemoBookMall::NowText());
        body.appendObjectToArray("data", line, true);
    }
    return JsonReply(body);
}

DemoReply remove(const DemoRequest& request, DemoContext& context) {
    vqJson body;
    std::vector<int64_t> ids;
    // An empty array is refused, and the size is capped at the most lines a cart can have, which
    // bounds the deletes below.
    if (!body.parse(request.body.c_str()) || !body.getInt64Vector("", &ids) || ids.empty() ||
        ids.size() > static_cast<size_t>(DemoBookMall::kMaxCartLines))
        return ErrorReply(kResultBadRequest, "The books are a JSON array of ids.");
    // The ids need no lookup: one that is repeated or not in the cart deletes nothing, and the
    // user id in the condition keeps other carts untouched.
    for (int64_t id : ids)
        context.db.run("DELETE FROM bm_cart WHERE user_id = ? AND book_id = ?", {context.userId, id});
    return OkReply();
}

}  // namespace

// The cart has no id of its own; it is found by the session's user, so each route needs
// DemoAccess::Session.
void AddBookMallCartRoutes(DemoRouter& router) {
    router.add("GET", "/bookmall/ShoppingCart/GetUserShoppingCartCount", DemoAccess::Session, count);
    router.add("POST", "/bookmall/ShoppingCart/AddToShoppingCart", DemoAccess::Session, add);
    router.add("GET", "/bookmall/ShoppingCart/UpdateShoppingCart", DemoAccess::Session, update);
    router.add("GET", "/bookmall/ShoppingCart/GetUserShoppingCart", DemoAccess::Session, list);
    router.add("POST", "/bookmall/ShoppingCart/RemoveShoppingCart", DemoAccess::Session, remove);
}

}  // namespace demo
