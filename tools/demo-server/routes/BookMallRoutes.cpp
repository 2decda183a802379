// The book mall's shelves: its channels a few at a time with their first books, one channel's books page by
// page, one book's detail, the signed-in user's favourites, listed, kept and given up, and the books seen.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoBookMall.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <optional>
#include <string>

namespace demo {
namespace {

// Serves the mall's books by channel, by id and by what the user kept or looked at. The queries
// for books select DemoBookMall::kBookColumns and hand the row to DemoBookMall::Product, so the
// order of those columns is shared by all of them, and further columns go after it from index 12.
// Paged calls check page and size through DemoPaging before any SQL is built. Favourites and
// footprints belong to the session user and share ListedBook for their entries, while channels and
// their books do not depend on who asks.
constexpr int64_t kMaxChannelsPerPage = 20;
constexpr int64_t kMaxBooksPerChannel = 20;
constexpr int64_t kMaxBooksPerPage = 50;

// Gives nothing for an id that is no number or out of range; each caller chooses its own error for
// that.
std::optional<int64_t> BookOf(const DemoRequest& request) {
    return BoundedNumber(request.param("productId"), 1, INT32_MAX);
}

DemoReply channels(const DemoRequest& request, DemoContext& context) {
    const std::optional<DemoPaging> paging =
        DemoPaging::Of(request, {"pageIndex", "pageSize", 1, kMaxChannelsPerPage});
    // Zero is allowed and gives the channels with empty product lists.
    const std::optional<int64_t> books = BoundedNumber(request.param("productNumber"), 0, kMaxBooksPerChannel);
    if (!paging || !books)
        return DemoPaging::Refusal();
    vqJson body;
    body.appendArrayNode("data", nullptr);
    // Page size and offset are written into the text as numbers that DemoPaging has already
    // checked, so no text from the request gets into the statement. The id settles the order of
    // channels that share a position.
    const std::string sql = "SELECT id, name, sub_name, position, type FROM bm_channels ORDER BY position, id LIMIT " +
                            std::to_string(paging->size) + " OFFSET " + std::to_string(paging->offset());
    // Built once and run again for each channel with its id bound. A full page of 20 channels
    // therefore takes 21 queries and holds at most 20 x 20 = 400 books.
    const std::string bookSql = std::string("SELECT ") + DemoBookMall::kBookColumns +
                                " FROM bm_books WHERE channel_id = ? ORDER BY id LIMIT " + std::to_string(*books);
    for (const DbRow& channel : context.db.select(sql.c_str())) {
        auto* entry = new vqJson();
        vqJson* info = entry->getObject("ChannelInfo", true);
        info->setInt64("Id", DemoDatabase::toInt(channel[0]));
        info->setStdString("ChannelName", channel[1]);
        info->setStdString("ChannelSubName", channel[2]);
        info->setInt64("Index", DemoDatabase::toInt(channel[3]));
        info->setInt64("ChannelType", DemoDatabase::toInt(channel[4]));
        info->setString("ChannelContent", "");
        entry->appendArrayNode("Products", nullptr);
        for (const DbRow& book : context.db.select(bookSql.c_str(), {DemoDatabase::toInt(channel[0])}))
            entry->appendObjectToArray("Products", DemoBookMall::Product(book, context), true);
        body.appendObjectToArray("data", entry, true);
    }
    return JsonReply(body);
}

// Does not test whether the channel exists: an unknown id gives an empty list, just like a page
// past the last book.
DemoReply channelBooks(const DemoRequest& request, DemoContext& context) {
    const std::optional<DemoPaging> paging =
        DemoPaging::Of(request, {"pageIndex", "pageSize", 1, kMaxBooksPerPage});
    const std::optional<int64_t> channel = BoundedNumber(request.param("channelId"), 1, INT32_MAX);
    if (!paging || !channel)
        return DemoPaging::Refusal();
    vqJson body;
    body.appendArrayNode("data", nullptr);
    const std::string sql = std::string("SELECT ") + DemoBookMall::kBookColumns +
                            " FROM bm_books WHERE channel_id = ? ORDER BY id LIMIT " + std::to_string(paging->size) +
                            " OFFSET " + std::to_string(paging->offset());
    for (const DbRow& book : context.db.select(sql.c_str(), {*channel}))
        body.appendObjectToArray("data", DemoBookMall::Product(book, context), true);
    return JsonReply(body);
}

DemoReply productInfo(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> id = BookOf(request);
    if (!id)
        return ErrorReply(kResultBadRequest, "Which book?");
    // The two extra columns stand after the shared ones and are read below as 12 and 13. A column
    // added to kBookColumns would shift them, and the 12 in footprints too.
    const std::string sql = std::string("SELECT ") + DemoBookMall::kBookColumns +
                            ", content, freight FROM bm_books WHERE id = ?";
    DbRows rows = context.db.select(sql.c_str(), {*id});
    if (rows.empty())
        return ErrorReply(kResultNotFound, "This book is no longer sold.");
    vqJson body;
    vqJson* data = body.getObject("data", true);
    // This function owns the new product. Its nodes are moved into ProductBaseInfo first, so the
    // delete removes only the object they came from; deleting before the move would lose the
    // book's data.
    vqJson* product = DemoBookMall::Product(rows[0], context);
    data->getObject("ProductBaseInfo", true)->moveNodesFrom(nullptr, product);
    delete product;
    vqJson* detail = data->getObject("DetailInfo", true);
    detail->setStdString("Content", WithBaseUrl(rows[0][12], context.baseUrl));
    detail->setInt64("Freight", DemoDatabase::toInt(rows[0][13]));
    // Columns 9 to 11 belong to kBookColumns, so these lines depend on the order inside that list.
    detail->setStdString("StartDate", rows[0][9]);
    detail->setStdString("EndDate", rows[0][10]);
    detail->setInt64("LimitBuyNumber", DemoDatabase::toInt(rows[0][11]));
    detail->setStdString("CreateDate", DemoBookMall::NowText());
    data->setInt64("CountInCart", DemoBookMall::CopiesInCart(context, *id));
    data->setInt64("ClassDiscount", 0);
    // Counts the pair for this user only, so a book that others keep still reads 0 here.
    data->setInt64("IsCollection",
                   DemoDatabase::toInt(context.db.selectOne(
                       "SELECT COUNT(*) FROM bm_favourites WHERE user_id = ? AND book_id = ?", {context.userId, *id})));
    return JsonReply(body);
}

DemoReply addFavourite(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> id = BookOf(request);
    // The id is tested first, as it may be empty and is used in the query. A bad id and an unknown
    // book get the same answer, and no favourite is stored for a book that is not in the table.
    if (!id || context.db.selectOne("SELECT COUNT(*) FROM bm_books WHERE id = ?", {*id}) != "1")
        return ErrorReply(kResultNotFound, "This book is no longer sold.");
    // With OR IGNORE a pair that a unique key already holds is skipped instead of failing, and the
    // answer is OK either way.
    context.db.run("INSERT OR IGNORE INTO bm_favourites (user_id, book_id) VALUES (?, ?)", {context.userId, *id});
    return OkReply();
}

// A book of the user's lists: the product, the copies in the cart and when it was kept or seen.
vqJson* ListedBook(const DbRow& book, const std::string& when, DemoContext& context) {
    auto* element = new vqJson();
    // The new product is attached whole here, so unlike in productInfo there is no delete. The id
    // for the cart count below is book[0], because kBookColumns begins with it.
    element->setObject("ProductBaseInfo", DemoBookMall::Product(book, context), true);
    element->setInt64("CountInCart", DemoBookMall::CopiesInCart(context, DemoDatabase::toInt(book[0])));
    element->setStdString("UpdateDate", when);
    return element;
}

// GET "pageSize", "pageIndex": the user's own favourites, each with the copies in the cart and the time it was kept.
DemoReply favourites(const DemoRequest& request, DemoContext& context) {
    const std::optional<DemoPaging> paging = DemoPaging::Of(request, {"pageIndex", "pageSize", 1, kMaxBooksPerPage});
    if (!paging)
        return DemoPaging::Refusal();
    vqJson body;
    body.setEmptyArray("data");
    // The column names carry no table name, which works only while each of them exists in just one
    // of the two tables. Adding a column such as id to bm_favourites would make the statement
    // ambiguous and it would fail.
    const std::string sql = std::string("SELECT ") + DemoBookMall::kBookColumns +
                            " FROM bm_books JOIN bm_favourites ON book_id = id WHERE user_id = ? ORDER BY id "
                            "LIMIT ? OFFSET ?";
    for (const DbRow& book : context.db.select(sql.c_str(), {context.userId, paging->size, paging->offset()}))
        body.appendObjectToArray("data", ListedBook(book, DemoBookMall::NowText(), context), true);
    return JsonReply(body);
}

// GET "pageSize", "pageIndex": the books the user looked at, newest first, each time it was seen.
DemoReply footprints(const DemoRequest& request, DemoContext& context) {
    const std::optional<DemoPaging> paging = DemoPaging::Of(request, {"pageIndex", "pageSize", 1, kMaxBooksPerPage});
    if (!paging)
        return DemoPaging::Refusal();
    vqJson body;
    body.setEmptyArray("data");
    // The time seen is appended after the shared columns and so arrives as book[12], which the
    // loop passes on as the entry's date. The id settles the order of books seen at the same
    // moment, which keeps the pages steady.
    const std::string sql = std::string("SELECT ") + DemoBookMall::kBookColumns +
                            ", seen_at FROM bm_books JOIN bm_footprints ON book_id = id WHERE user_id = ? "
                            "ORDER BY seen_at DESC, id LIMIT ? OFFSET ?";
    for (const DbRow& book : context.db.select(sql.c_str(), {context.userId, paging->size, paging->offset()}))
        body.appendObjectToArray("data", ListedBook(book, book[12], context), true);
    return JsonReply(body);
}

DemoReply removeFavourites(const DemoRequest& request, DemoContext& context) {
    vqJson body;
    std::vector<int64_t> ids;
    // The empty name asks for the root value, since the body is a bare array such as [3, 8]. More
    // than 1000 ids refuse the whole request before anything is deleted.
    if (!body.parse(request.body.c_str()) || !body.getInt64Vector("", &ids) || ids.size() > 1000)
        return ErrorReply(kResultBadRequest, "The books are a JSON array of ids.");
    // Each delete names the session user, so the ids can only touch that user's favourites. An id
    // that was never kept removes nothing and the answer is still OK.
    for (int64_t id : ids)
        context.db.run("DELETE FROM bm_favourites WHERE user_id = ? AND book_id = ?", {context.userId, id});
    return OkReply();
}

}  // namespace

// Every route asks for a session, because the handlers for favourites, footprints and cart counts
// work from context.userId. Only the removal is a POST, as its ids come in the body.
void AddBookMallRoutes(DemoRouter& router) {
    router.add("GET", "/bookmall/GetAllChannelProduct", DemoAccess::Session, channels);
    router.add("GET", "/bookmall/GetChannelProduct", DemoAccess::Session, channelBooks);
    router.add("GET", "/bookmall/GetProductInfo", DemoAccess::Session, productInfo);
    router.add("GET", "/bookmall/AddCollection", DemoAccess::Session, addFavourite);
    router.add("POST", "/bookmall/RemoveCollection", DemoAccess::Session, removeFavourites);
    router.add("GET", "/bookmall/GetCollection", DemoAccess::Session, favourites);
    router.add("GET", "/bookmall/GetFootPrint", DemoAccess::Session, footprints);
}

}  // namespace demo
