// The electronic textbooks: a user's favourite books and their changes, the published books of a
// stage, subject and grade, a book's pages and its table of contents, the characters of the word cards;
// the textbook administrators also list books by audit state, save a book's pages and audit it.

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/DemoSessions.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <cstdint>
#include <optional>
#include <string>

namespace demo {
namespace {

// Status a book carries once it is published. The list queries write 200 straight into their SQL,
// so changing this constant alone would make them disagree with MayRead and AuditBook.
constexpr int kPublished = 200;
// AuditBook can set this state and AuditList can filter by it.
constexpr int kRejected = 2;
// AuditList can filter by this state, but AuditBook does not accept it as a result.
constexpr int kWaiting = 1;
// Bounds one Favorite request, since each entry costs a lookup and then a write.
constexpr size_t kMaxChanges = 200;
// There is no paging: a longer list is cut after this many books, and the reply does not say so.
constexpr size_t kMaxListed = 200;
// Upper bound for an index_id in the query string. It stays below the int64_t maximum of about
// 9.22e18.
constexpr int64_t kMaxId = 4000000000000000000;
// The order must match kEntry, because rows are turned into JSON by position. The title must stay
// last, because Books rewrites the last column.
constexpr const char* kEntryColumns =
    "index_id, stage_id, subject_id, publisher_id, grade, publisher_name, subject_name, grade_name, "
    "book_name, "
    "status, title";

// JSON names for the columns of kEntryColumns, in the same order. Entries marked Int are the
// numeric ones; the rest go out as text.
const std::vector<DemoColumn> kEntry = {{"index_id", DemoColumn::Int},
                                        {"stage_id", DemoColumn::Int},
                                        {"subject_id", DemoColumn::Int},
                                        {"publisher_id", DemoColumn::Int},
                                        {"grade", DemoColumn::Int},
                                        {"publisher_name"},
                                        {"subject_name"},
                                        {"grade_name"},
                                        {"book_name"},
                                        {"status", DemoColumn::Int},
                                        {"title"}};

// Asks the database on each call, so a change in ebook_admins counts from the next request on.
// Selecting the constant 1 makes a found row non-empty, whatever its columns hold.
bool IsAdmin(DemoContext& context) {
    return !context.db.selectOne("SELECT 1 FROM ebook_admins WHERE user_id = ?", {context.userId}).empty();
}

// Shared end of the three book lists. The rows must have been selected with kEntryColumns; they
// are taken by value so that they can be edited here.
DemoReply Books(DbRows rows, DemoContext& context) {
    for (DbRow& row : rows)
        row.back() = WithBaseUrl(row.back(), context.baseUrl);
    vqJson body;
    // Creates the array first, so that a list without books still has a data member.
    body.setEmptyArray("data");
    AppendRows(&body, "data", rows, kEntry);
    return JsonReply(body);
}

// The leading space matters, as this is glued directly to the last condition of a query. Sorting
// before the cut keeps the books with the lowest ids.
std::string Limit() {
    return " ORDER BY index_id LIMIT " + std::to_string(kMaxListed);
}

// A favourite whose book is no longer published drops out of this list, but its row stays, so it
// comes back when the book is published again.
DemoReply MyFavorites(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> voice = BoundedNumber(request.param("is_voice"), 0, 1);
    if (!voice)
        return ErrorReply(kResultBadRequest, "Say whether audio books are listed.");
    // The joined SQL text is a temporary. It lives until the end of the full expression, so the
    // pointer from c_str() holds while select runs.
    return Books(context.db.select(("SELECT " + std::string(kEntryColumns) +
                                    " FROM ebooks WHERE status = 200 AND is_voice = ? AND index_id IN "
                                    "(SELECT index_id FROM ebook_favorites WHERE user_id = ?)" +
                                    Limit())
                                       .c_str(),
                                   {*voice, context.userId}),
                 context);
}

DemoReply RangeBooks(const DemoRequest& request, DemoContext& context) {
    DbValues values;
    // The values are collected in the order of this list, which must be the order of the question
    // marks in the query below.
    for (const char* name : {"stage_id", "subject_id", "grade", "is_voice"}) {
        // Zero is an ordinary value here, unlike in AuditList: grade=0 finds just the books stored
        // with grade 0.
        const std::optional<int64_t> value = BoundedNumber(request.param(name), 0, 1000);
        if (!value)
            return ErrorReply(kResultBadRequest, "Name the stage, subject, grade and kind of the books.");
        values.push_back(*value);
    }
    return Books(context.db.select(("SELECT " + std::string(kEntryColumns) +
                                    " FROM ebooks WHERE status = 200 AND stage_id = ? AND subject_id = ? AND "
                                    "grade = ? AND is_voice = ?" +
                                    Limit())
                                       .c_str(),
                                   values),
                 context);
}

// The administrators' lists: 1 waiting, 2 rejected, -1 every state; a range member of 0 or none is any.
DemoReply AuditList(const DemoRequest& request, DemoContext& context) {
    if (!IsAdmin(context))
        return ErrorReply(kResultNotAllowed, "Only textbook administrators see the audit lists.");
    vqJson query;
    if (!query.parse(request.body.c_str()))
        return ErrorReply(kResultBadRequest, "Send the list as JSON.");
    // The default 0 is not an accepted state, so a request that leaves the state out is refused.
    const int state = query.getInt("state", 0);
    if (state != kWaiting && state != kRejected && state != -1)
        return ErrorReply(kResultBadRequest, "No such audit state.");
    // The state is bound twice, once for the wildcard test and once for the comparison. With -1
    // the first half is true for each row; with 2 just the rows of status 2 remain.
    std::string sql = "SELECT " + std::string(kEntryColumns) + " FROM ebooks WHERE (? = -1 OR status = ?)";
    DbValues values{int64_t{state}, int64_t{state}};
    // The column names come from this fixed list, so they may be joined into the SQL, while the
    // values from the request stay bound. With stage_id 3 and the others 0, only the stage narrows
    // the list.
    for (const char* name : {"stage_id", "subject_id", "grade"}) {
        const int64_t value = query.getInt64(name, 0);
        sql += std::string(" AND (? = 0 OR ") + name + " = ?)";
        values.push_back(value);
        values.push_back(value);
    }
    return Books(context.db.select((sql + Limit()).c_str(), values), context);
}

// Empty when the number is outside 1 to kMaxId; callers must test it before they use the value.
std::optional<int64_t> BookId(const DemoRequest& request) {
    return BoundedNumber(request.param("index_id"), 1, kMaxId);
}

// A book that is not published is its administrators' only.
bool MayRead(DemoContext& context, int64_t id) {
    // An unknown book gives an empty status and is unreadable even for administrators. The status
    // arrives as text, hence the comparison with to_string, and the administrator lookup runs just
    // for books in another state.
    const std::string status = context.db.selectOne("SELECT status FROM ebooks WHERE index_id = ?", {id});
    return !status.empty() && (status == std::to_string(kPublished) || IsAdmin(context));
}

DemoReply BookDetail(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> id = BookId(request);
    // The id is tested first, because *id needs a value. A bad id, an unknown book and a book the
    // user may not read get the same reply, so an unpublished book is not revealed.
    if (!id || !MayRead(context, *id))
        return ErrorReply(kResultNotFound, "No such book.");
    vqJson body;
    // The content goes out as one string holding the stored text, not as a nested object as in
    // BookIndex. The base URL is applied while reading, so the stored text stays independent of
    // it.
    body.getObject("data", true)
        ->setStdString("content", WithBaseUrl(context.db.selectOne(
                                                  "SELECT content FROM ebooks WHERE index_id = ?", {*id}),
                                              context.baseUrl));
    return JsonReply(body);
}

DemoReply BookIndex(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> id = BookId(request);
    if (!id || !MayRead(context, *id))
        return ErrorReply(kResultNotFound, "No such book.");
    // The parsed chapters become part of the reply. On failure body does not hold root yet, so it
    // is deleted here; after setObject this function must not delete it.
    auto* root = new vqJson();
    if (!root->parse(context.db.selectOne("SELECT chapters FROM ebooks WHERE index_id = ?", {*id}).c_str())) {
        delete root;
        return ErrorReply(kResultNotFound, "This book has no table of contents yet.");
    }
    vqJson body;
    body.setObject("data", root, true);
    return JsonReply(body);
}

DemoReply Favorite(const DemoRequest& request, DemoContext& context) {
    vqJson changes;
    // The items belong to changes, which therefore has to outlive both loops. A list of exactly
    // 200 entries is still accepted.
    std::vector<vqJsonNode*>* items =
        changes.parse(request.body.c_str()) ? changes.getArray("data") : nullptr;
    if (!items || items->size() > kMaxChanges)
        return ErrorReply(kResultBadRequest, "Send the favourites to change.");
    // The whole list is checked before anything is written. If the second of three entries has
    // flag 2, the first one is not saved either.
    for (vqJsonNode* item : *items) {
        vqJson* change = item->getObject();
        // The fallback values 0 and -1 both fail the test below, so an entry that is no object or
        // lacks a member refuses the request.
        const int64_t id = change ? change->getInt64("index_id", 0) : 0;
        const int flag = change ? change->getInt("flag", -1) : -1;
        if (id <= 0 || (flag != 0 && flag != 1) ||
            context.db.selectOne("SELECT 1 FROM ebooks WHERE index_id = ? AND status = 200", {id}).empty())
            return ErrorReply(kResultBadRequest, "No such book to keep.");
    }
    // getObject needs no null test here, as the first loop has refused such entries. Changes are
    // applied in order, so if a book occurs twice the later flag decides.
    for (vqJsonNode* item : *items) {
        vqJson* change = item->getObject();
        const int64_t id = change->getInt64("index_id", 0);
        // OR IGNORE passes over an insert that a unique constraint would refuse, and deleting a
        // missing row changes nothing, so repeating a change is no error.
        if (change->getInt("flag", 0) == 1)
            context.db.run("INSERT OR IGNORE INTO ebook_favorites (user_id, index_id) VALUES (?, ?)",
                           {context.userId, id});
        else
            context.db.run("DELETE FROM ebook_favorites WHERE user_id = ? AND index_id = ?",
                           {context.userId, id});
    }
    return OkReply();
}

// Saves the pages of a book the administrator names; a book of id 0 is not made here (the editor that
// makes books is not in the demo).
DemoReply AddBook(const DemoRequest& request, DemoContext& context) {
    if (!IsAdmin(context))
        return ErrorReply(kResultNotAllowed, "Only textbook administrators save books.");
    vqJson book;
    if (!book.parse(request.body.c_str()))
        return ErrorReply(kResultBadRequest, "Send the book as JSON.");
    const int64_t id = book.getInt64("index_id", 0);
    vqJson content;
    // The content is a string that itself holds JSON. It is parsed just to check that it has a
    // pagelist; the text as sent is what gets stored.
    if (id <= 0 || !content.parse(book.getString("content", "")) || !content.getArray("pagelist"))
        return ErrorReply(kResultBadRequest, "Name a book and send its pages.");
    if (context.db.selectOne("SELECT 1 FROM ebooks WHERE index_id = ?", {id}).empty())
        return ErrorReply(kResultNotFound, "No such book.");
    // The status is not touched; that is left to AuditBook. A missing title is stored as empty,
    // and an is_voice other than 1 becomes 0.
    context.db.run("UPDATE ebooks SET title = ?, content = ?, is_voice = ? WHERE index_id = ?",
                   {std::string(book.getString("title", "")), std::string(book.getString("content", "")),
                    int64_t{book.getInt("is_voice", 0) == 1 ? 1 : 0}, id});
    vqJson body;
    body.setInt64("data", 0);
    return JsonReply(body);
}

DemoReply AuditBook(const DemoRequest& request, DemoContext& context) {
    if (!IsAdmin(context))
        return ErrorReply(kResultNotAllowed, "Only textbook administrators audit books.");
    vqJson audit;
    if (!audit.parse(request.body.c_str()))
        return ErrorReply(kResultBadRequest, "Send the audit as JSON.");
    const int64_t id = audit.getInt64("index_id", 0);
    const int state = audit.getInt("audit", 0);
    // A missing audit reads as 0 and is refused, as is the waiting state, so a book cannot be sent
    // back to waiting here. The database is asked only when the state is acceptable.
    if ((state != kPublished && state != kRejected) ||
        context.db.selectOne("SELECT 1 FROM ebooks WHERE index_id = ?", {id}).empty())
        return ErrorReply(kResultBadRequest, "No such book or audit.");
    // The lists and MayRead look at the status on each request, so readers gain or lose the book
    // from their next request on.
    context.db.run("UPDATE ebooks SET status = ? WHERE index_id = ?", {int64_t{state}, id});
    return OkReply();
}

// One character of the word cards; at most a few characters are looked up at once.
DemoReply Characters(const DemoRequest& request, DemoContext& context) {
    const std::string word = request.param("characters");
    // The size counts bytes: in UTF-8 a common Chinese character takes three, so 64 bytes hold 21
    // of them. The query compares the whole text with word and does not split it into characters.
    if (word.empty() || word.size() > 64)
        return ErrorReply(kResultBadRequest, "Name the character to look up.");
    DbRows rows = context.db.select(
        "SELECT word, gif_path, structure, radical, stroke_number, pinyin, mp3_path, words "
        "FROM chinese_characters WHERE word = ?",
        {word});
    for (DbRow& row : rows) {
        // Positions 1 and 6 are gif_path and mp3_path in the SELECT above. If its columns move,
        // these indexes and the names passed to AppendRows must move with them.
        row[1] = WithBaseUrl(row[1], context.baseUrl);
        row[6] = WithBaseUrl(row[6], context.baseUrl);
    }
    vqJson body;
    // A character that is not in the table gives an empty list, not an error.
    body.setEmptyArray("data");
    AppendRows(&body, "data", rows,
               {{"word"},
                {"gif_path"},
                {"structure"},
                {"radical"},
                {"stroke_number", DemoColumn::Int},
                {"pinyin"},
                {"mp3_path"},
                {"words"}});
    return JsonReply(body);
}

}  // namespace

// The routes all ask just for a session. The administrator check is made inside AuditList, AddBook
// and AuditBook, so a new administrator route needs its own IsAdmin call.
void AddEbookRoutes(DemoRouter& router) {
    router.add("GET", "/ebook/my_favorite", DemoAccess::Session, MyFavorites);
    router.add("GET", "/ebook/stage_subject_grade_book", DemoAccess::Session, RangeBooks);
    router.add("POST", "/ebook/booklist", DemoAccess::Session, AuditList);
    router.add("GET", "/ebook/book_detail", DemoAccess::Session, BookDetail);
    router.add("GET", "/ebook/book_index", DemoAccess::Session, BookIndex);
    router.add("POST", "/ebook/favorite", DemoAccess::Session, Favorite);
    router.add("POST", "/ebook/add_book", DemoAccess::Session, AddBook);
    router.add("POST", "/ebook/audit_book", DemoAccess::Session, AuditBook);
    router.add("GET", "/base/get_Chinese_characters", DemoAccess::Session, Characters);
}

}  // namespace demo
