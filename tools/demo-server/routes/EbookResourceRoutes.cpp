// The teaching resources of the textbooks' chapters: every teacher's own lists per chapter (the class
// selection and the favourites), the platform-wide download and favourite counts of resource files (each
// teacher's favourite counted once), the school resource centre's records of a chapter with their details,
// and the lesson preparations of a teacher or a school.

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

constexpr size_t kMaxContent = 256 * 1024;
constexpr size_t kMaxStatsPaths = 500;
constexpr size_t kMaxPathBytes = 2048;
// Lies below the largest int64_t (about 9.22e18), so an id within the bound fits the database's
// signed 64-bit integers.
constexpr int64_t kMaxId = 4000000000000000000;
constexpr int64_t kMaxPage = 100;

// The default 0 stands for a missing type and is refused like any value other than 1 and 2.
std::optional<int64_t> RecordType(vqJson& body) {
    const int type = body.getInt("rec_type", 0);
    return type == 1 || type == 2 ? std::optional<int64_t>(type) : std::nullopt;
}

// A missing chapter reads as 0 and is refused, so callers have to test only the optional.
std::optional<int64_t> Chapter(vqJson& body) {
    const int64_t id = body.getInt64("index_id", 0);
    return id > 0 && id < kMaxId ? std::optional<int64_t>(id) : std::nullopt;
}

// A teacher reads only their own lists.
DemoReply GetOwnList(const DemoRequest& request, DemoContext& context) {
    vqJson query;
    if (!query.parse(request.body.c_str()))
        return ErrorReply(kResultBadRequest, "Send the query as JSON.");
    const std::optional<int64_t> chapter = Chapter(query);
    const std::optional<int64_t> type = RecordType(query);
    if (!chapter || !type)
        return ErrorReply(kResultBadRequest, "Name the chapter and the list.");
    // The query must name the user, and a missing user_id reads as 0. The select below binds the
    // session's user, not the number from the query.
    if (query.getInt64("user_id", 0) != context.userId)
        return ErrorReply(kResultNotAllowed, "Only your own lists can be read.");
    vqJson body;
    body.getObject("data", true)
        ->setStdString(
            "content",
            context.db.selectOne(
                "SELECT content FROM ebook_kp_lists WHERE user_id = ? AND index_id = ? AND rec_type = ?",
                {context.userId, *chapter, *type}));
    return JsonReply(body);
}

// Stores the whole list of one chapter and type, replacing what was there; nothing is merged, so
// the client has to send the complete list.
DemoReply SaveOwnList(const DemoRequest& request, DemoContext& context) {
    vqJson list;
    // The size is tested before the parse, so an oversized body costs no parsing. The extra 1024
    // bytes leave room for the fields around the content, which has its own limit below.
    if (request.body.size() > kMaxContent + 1024 || !list.parse(request.body.c_str()))
        return ErrorReply(kResultBadRequest, "Send the list as JSON.");
    const std::optional<int64_t> chapter = Chapter(list);
    const std::optional<int64_t> type = RecordType(list);
    const std::string content = list.getString("content", "");
    vqJson parsed;
    // The content travels and is stored as a string, but it must itself parse as JSON, so broken
    // text is not kept for later readers.
    if (!chapter || !type || content.size() > kMaxContent || !parsed.parse(content.c_str()) ||
        parsed.getArray(nullptr))
        return ErrorReply(kResultBadRequest, "Name the chapter and the list and send its content.");
    // The row is written under the session's user; a user_id in the body has no effect here.
    context.db.run(
        "INSERT OR REPLACE INTO ebook_kp_lists (user_id, index_id, rec_type, content) VALUES (?, ?, ?, ?)",
        {context.userId, *chapter, *type, content});
    return OkReply();
}

// Looks up the counts of the paths asked for. The reply may be shorter than the question, so the
// client must match entries by "res" and not by position.
DemoReply ResourceStats(const DemoRequest& request, DemoContext& context) {
    vqJson query;
    // An unreadable body and a missing "res_list" both end as a null pointer and share the error
    // below. The pointer reaches into "query", which must outlive the loop.
    std::vector<vqJsonNode*>* paths =
        query.parse(request.body.c_str()) ? query.getArray("res_list") : nullptr;
    if (!paths || paths->size() > kMaxStatsPaths)
        return ErrorReply(kResultBadRequest, "Send at most 500 resource paths.");
    vqJson body;
    body.setEmptyArray("data");
    for (vqJsonNode* node : *paths) {
        // An unusable entry is passed over without failing the rest of the list.
        if (node->kind != vqJsonNode::kString || !node->text ||
            std::string(node->text).size() > kMaxPathBytes)
            continue;
        const std::string path = node->text;
        DbRows rows =
            context.db.select("SELECT downloads, favorites FROM ebook_res_stats WHERE res = ?", {path});
        // A file without a row is left out of the reply, not reported with zeros.
        if (rows.empty())
            continue;
        auto* element = new vqJson();
        element->setStdString("res", path);
        element->setInt("download", std::stoi(rows[0][0]));
        element->setInt("favorite", std::stoi(rows[0][1]));
        body.appendObjectToArray("data", element, true);
    }
    return JsonReply(body);
}

// A finished download of resource files counts one download for each.
DemoReply ResourceDownloaded(const DemoRequest& request, DemoContext& context) {
    vqJson report;
    std::vector<vqJsonNode*>* paths =
        report.parse(request.body.c_str()) ? report.getArray("res_list") : nullptr;
    if (!paths || paths->size() > kMaxStatsPaths)
        return ErrorReply(kResultBadRequest, "Send at most 500 resource paths.");
    // Every usable entry counts by itself, so a path that stands twice in the list adds two
    // downloads.
    for (vqJsonNode* node : *paths) {
        if (node->kind != vqJsonNode::kString || !node->text ||
            std::string(node->text).size() > kMaxPathBytes)
            continue;
        // The row must exist before the update, which would otherwise change nothing and lose a
        // file's first download.
        context.db.run("INSERT OR IGNORE INTO ebook_res_stats (res) VALUES (?)", {std::string(node->text)});
        context.db.run("UPDATE ebook_res_stats SET downloads = downloads + 1 WHERE res = ?",
                       {std::string(node->text)});
    }
    return OkReply();
}

// A teacher's favourite of a resource file counts once on its favourite count, however often it is sent.
DemoReply ResourceFavourite(const DemoRequest& request, DemoContext& context) {
    vqJson change;
    if (request.body.size() > kMaxPathBytes + 256 || !change.parse(request.body.c_str()))
        return ErrorReply(kResultBadRequest, "Send the favourite as JSON.");
    const std::optional<int64_t> chapter = Chapter(change);
    // The default -1 makes a missing "opt" an error; with 0 it would quietly remove the favourite.
    const int opt = change.getInt("opt", -1);
    const std::string res = change.getString("res", "");
    if (!chapter || (opt != 0 && opt != 1) || res.empty() || res.size() > kMaxPathBytes)
        return ErrorReply(kResultBadRequest, "Name the chapter, the resource and whether it is a favourite.");
    const bool held =
        !context.db
             .select("SELECT 1 FROM ebook_res_favorites WHERE user_id = ? AND res = ?", {context.userId, res})
             .empty();
    // Only a real change goes on. With held true and opt 1, or held false and opt 0, the wish is
    // already met, and touching the count would make it drift from the number of favourites.
    if (held == (opt == 1))
        return OkReply();
    // The favourite's row and the file's count change in one transaction, so that the one is not
    // stored without the other. The lambda hands back the result of its last statement, the
    // count's update.
    context.db.transaction([&] {
        if (opt == 1) {
            context.db.run("INSERT INTO ebook_res_favorites (user_id, res, index_id) VALUES (?, ?, ?)",
                           {context.userId, res, *chapter});
            // Makes sure there is a row to count on when nobody has downloaded or favoured the
            // file before.
            context.db.run("INSERT OR IGNORE INTO ebook_res_stats (res) VALUES (?)", {res});
            return context.db.run("UPDATE ebook_res_stats SET favorites = favorites + 1 WHERE res = ?",
                                  {res});
        }
        context.db.run("DELETE FROM ebook_res_favorites WHERE user_id = ? AND res = ?",
                       {context.userId, res});
        // MAX with two arguments is SQLite's scalar form; it keeps the count from going below 0.
        return context.db.run("UPDATE ebook_res_stats SET favorites = MAX(favorites - 1, 0) WHERE res = ?",
                              {res});
    });
    return OkReply();
}

// The record as the centre lists it: the content only for records listed with it, so that the others are
// asked for in detail.
vqJson* CentreRecord(const DbRow& row, bool withContent, const std::string& baseUrl) {
    // The indexes follow kCentreColumns. Column 6, listed_with_content, is not sent: CentreList
    // reads it to choose withContent. The number columns must hold digits, since std::stoll throws
    // on an empty or non-numeric text.
    auto* record = new vqJson();
    record->setInt64("res_id", std::stoll(row[0]));
    record->setInt64("author", std::stoll(row[1]));
    record->setInt64("author_school", std::stoll(row[2]));
    record->setStdString("rec_time", row[3]);
    record->setInt64("is_old", std::stoll(row[5]));
    record->setInt64("cnt_download", std::stoll(row[7]));
    // Without the content the key is missing altogether, which a client can tell from a content
    // that is empty.
    if (withContent)
        record->setStdString("content", WithBaseUrl(row[4], baseUrl));
    return record;
}

// Shared by the list and the detail query, because CentreRecord reads both by position; a new
// column belongs at the end.
constexpr const char* kCentreColumns =
    "res_id, author, author_school, rec_time, content, is_old, listed_with_content, cnt_download";

// Serves both centre lists: all records of a chapter, or with ownOnly just those whose author is
// the asking user.
DemoReply CentreList(const DemoRequest& request, DemoContext& context, bool ownOnly) {
    vqJson query;
    if (!query.parse(request.body.c_str()))
        return ErrorReply(kResultBadRequest, "Send the query as JSON.");
    // Despite its name this is no offset into the list: it is compared for equality with the
    // start_index column and so selects the chapter.
    const int64_t start = query.getInt64("StartIndex", 0);
    const int64_t size = query.getInt("pageSize", 40);
    if (start < 0 || start >= kMaxId || size < 1 || size > kMaxPage)
        return ErrorReply(kResultBadRequest, "Name the chapter and a page of at most 100 records.");
    // The UserId sent must match the session, and a missing one reads as 0. The general list does
    // not look at it.
    if (ownOnly && query.getInt64("UserId", 0) != context.userId)
        return ErrorReply(kResultNotAllowed, "Only your own uploads can be listed.");
    std::string sql = "SELECT " + std::string(kCentreColumns) + " FROM resc_resources WHERE start_index = ?";
    // The values are added in step with the "?" of the statement: start and size, or start, user
    // and size for the own list. The LIMIT value has to come last.
    DbValues values = {start};
    if (ownOnly) {
        sql += " AND author = ?";
        values.push_back(context.userId);
    }
    sql += " ORDER BY res_id LIMIT ?";
    values.push_back(size);
    vqJson body;
    vqJson* data = body.getObject("data", true);
    // Keeps "LstResource" an array when the chapter has no records.
    data->setEmptyArray("LstResource");
    // Each row decides for itself whether its content is sent, so one list can mix full and short
    // records.
    for (const DbRow& row : context.db.select(sql.c_str(), values))
        data->appendObjectToArray("LstResource", CentreRecord(row, row[6] == "1", context.baseUrl), true);
    return JsonReply(body);
}

// Gives one record with its content, whatever its listed_with_content says. The id is read as a
// request parameter, not from a JSON body as in the list calls.
DemoReply CentreDetail(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> id = BoundedNumber(request.param("resId"), 1, kMaxId);
    if (!id)
        return ErrorReply(kResultBadRequest, "Name the resource.");
    DbRows rows = context.db.select(
        ("SELECT " + std::string(kCentreColumns) + " FROM resc_resources WHERE res_id = ?").c_str(), {*id});
    if (rows.empty())
        return ErrorReply(kResultNotFound, "No such resource.");
    vqJson body;
    body.getObject("data", true)->setObject("Resource", CentreRecord(rows[0], true, context.baseUrl), true);
    return JsonReply(body);
}

// QueryType 0: the teacher's own preparations; 1: those of the asking teacher's school.
DemoReply Preparations(const DemoRequest& request, DemoContext& context) {
    vqJson query;
    if (!query.parse(request.body.c_str()))
        return ErrorReply(kResultBadRequest, "Send the query as JSON.");
    const std::optional<int64_t> chapter = Chapter(query);
    const int64_t size = query.getInt("PageSize", 20);
    // A missing QueryType becomes -1 and is refused, so the choice below is only between 0 and 1.
    const int type = query.getInt("QueryType", -1);
    if (!chapter || size < 1 || size > kMaxPage || (type != 0 && type != 1))
        return ErrorReply(kResultBadRequest, "Name the chapter, whose preparations and a page.");
    // Both statements select the same columns in the same order, because one loop reads the rows
    // of either. For a school, "school_id <> 0" matters: a user whose school is 0 would otherwise
    // match all preparations stored with school 0.
    DbRows rows = type == 0
                      ? context.db.select(
                            "SELECT id, teacher_id, school_id, create_date, content FROM preparations "
                            "WHERE index_id = ? AND teacher_id = ? ORDER BY id LIMIT ?",
                            {*chapter, context.userId, size})
                      : context.db.select(
                            "SELECT id, teacher_id, school_id, create_date, content FROM preparations "
                            "WHERE index_id = ? AND school_id <> 0 AND school_id = (SELECT school_id FROM "
                            "users WHERE id = ?) ORDER BY id LIMIT ?",
                            {*chapter, context.userId, size});
    vqJson body;
    vqJson* data = body.getObject("data", true);
    // The inner "Data" is set up as an array first, so that a chapter without preparations still
    // answers with a list.
    data->setEmptyArray("Data");
    for (const DbRow& row : rows) {
        auto* record = new vqJson();
        record->setInt64("id", std::stoll(row[0]));
        record->setInt64("TeacherId", std::stoll(row[1]));
        record->setInt64("TeacherSchool", std::stoll(row[2]));
        record->setStdString("CreateDate", row[3]);
        // The content's addresses are put on this server's base URL when the reply is written, as
        // CentreRecord does, so the stored text does not depend on where the server runs.
        record->setStdString("content", WithBaseUrl(row[4], context.baseUrl));
        data->appendObjectToArray("Data", record, true);
    }
    return JsonReply(body);
}

}  // namespace

// All these calls need a session, since the handlers rely on context.userId for the lists,
// favourites and preparations.
void AddEbookResourceRoutes(DemoRouter& router) {
    router.add("POST", "/ebook/get_beike", DemoAccess::Session, GetOwnList);
    router.add("POST", "/ebook/add_beike", DemoAccess::Session, SaveOwnList);
    router.add("POST", "/ebook/get_res_stats", DemoAccess::Session, ResourceStats);
    router.add("POST", "/ebook/res_favorite", DemoAccess::Session, ResourceFavourite);
    // The platform's path ends in a blank (sent as "%20").
    router.add("POST", "/ebook/res_download ", DemoAccess::Session, ResourceDownloaded);
    // A handler takes only the request and the context, so the two list paths use small lambdas to
    // fix ownOnly.
    router.add(
        "POST", "/resc/v2/Resource/GetResList", DemoAccess::Session,
        [](const DemoRequest& request, DemoContext& context) { return CentreList(request, context, false); });
    router.add(
        "POST", "/resc/v2/User/GetUserResListYun", DemoAccess::Session,
        [](const DemoRequest& request, DemoContext& context) { return CentreList(request, context, true); });
    router.add("POST", "/resc/v2/Resource/GetResDetail", DemoAccess::Session, CentreDetail);
    router.add("POST", "/preparation/Resource/GetList", DemoAccess::Session, Preparations);
}

}  // namespace demo
