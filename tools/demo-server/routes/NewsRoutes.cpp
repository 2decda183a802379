// The school news service: columns, article lists and articles of the signed-in user's school, and the
// user-label service that gives authors their label pictures.

#include "base/vqArray.h"
#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoDocuments.h"
#include "tools/demo-server/routes/DemoNewsEditing.h"
#include "tools/demo-server/routes/DemoNewsPersonal.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace demo {
namespace {

// Answers the news client's requests from the demo database and builds each reply as a JSON object
// whose "result" is 0 on success. The four POST routes share one address for many methods: column,
// detail, common and collect read the parameter "m" and pass the request to the handler for it,
// and an unknown name ends in a not-found reply. The lists and look-ups are tied to the school of
// context.userId, mostly through kSchoolColumns. Managing an article or removing an audit label
// first counts the row within that school and only then writes by its id. A rejection stores its
// reasons as JSON text in the article's row, and informationInfo sends that text back to the
// client.
constexpr int kMaxNewsCount = 50;
// Used in two ways: as the app_id under which an article's comments and thumbs are counted, and as
// the app whose power the news managers, carousel editors and label keepers must hold. userLabels
// accepts no other appId.
constexpr int kPortalApp = 1104;
// The news service's "no right" error code.
constexpr int kNewsNoPower = 5;
// Compared with the raw text before it is parsed, so an oversized carousel never reaches the JSON
// parser.
constexpr size_t kMaxCarouselBytes = 64 * 1024;
constexpr int64_t kMaxLabels = 10;
// Shared by hotList and similarList. The made-up rate in similarList falls by 10 a row from 90, so
// with 5 rows it ends at 50; a limit above 10 would take it below zero.
constexpr int64_t kRelatedCount = 5;
constexpr size_t kMaxIdBytes = 64;
// 50 characters of up to four bytes each.
constexpr size_t kMaxAuditLabelBytes = 200;
// Counts the new reason too, so at most 19 earlier ones survive a further rejection.
constexpr size_t kMaxReasons = 20;
// The columns of the signed-in user's school (the user's id is the query's value).
// Articles that lists show: published and not deleted.
#define kShown "audit_state = 4 AND deleted = 0"
// A string literal, so it joins the literals around it at compile time. It brings one "?" of its
// own: the user's id has to stand in the value list at the place where the macro stands in the
// statement, or all later values shift by one.
#define kSchoolColumns \
    "(SELECT column_id FROM news_columns WHERE school_id = (SELECT school_id FROM users WHERE id = ?))"

// The news column of the signed-in user's school shown on the home page.
DemoReply homeColumn(const DemoRequest& request, DemoContext& context) {
    if (request.param("m") != "GetHomeColumnID")
        return ErrorReply(kResultNotFound, "unknown method");
    // "0" is the fallback when no row matches, so a school without a home column is answered with
    // "data" 0 and not with an error.
    const std::string column = context.db.selectOne(
        "SELECT column_id FROM news_columns WHERE home = 1 AND school_id = "
        "(SELECT school_id FROM users WHERE id = ?)",
        {context.userId}, "0");
    vqJson body;
    body.setInt("result", 0);
    body.setInt("data", std::atoi(column.c_str()));
    return JsonReply(body);
}

// The ids of a column's articles, newest first, "begin" and "count" as the client pages them.
DemoReply informationList(const DemoRequest& request, DemoContext& context) {
    // An offset that DemoPaging does not accept ends the request here, before any query runs.
    const std::optional<int64_t> begin = DemoPaging::Offset(request, "begin");
    if (!begin)
        return DemoPaging::Refusal();
    // A count of 500 becomes 50 and one of -3 becomes 0. The lower bound matters because SQLite
    // reads a negative LIMIT as no limit. A count of 0 gives an empty page, still with its total.
    const int64_t count = std::clamp<int64_t>(request.intParam("count"), 0, kMaxNewsCount);
    // The values follow the placeholders through the joined literals: the column, the user's id
    // from kSchoolColumns, then LIMIT and OFFSET. A column of another school matches nothing and
    // gives an empty list.
    const DbRows rows =
        context.db.select("SELECT information_id FROM news_articles WHERE column_id = ? AND " kShown
                          " AND column_id IN " kSchoolColumns " ORDER BY published DESC LIMIT ? OFFSET ?",
                          {request.intParam("columnid"), context.userId, count, *begin});
    // Holds pointers into the strings of rows, not copies, so rows has to stay alive and unchanged
    // until addStringVector has run.
    std::vector<const char*> ids;
    for (const DbRow& row : rows)
        ids.push_back(row[0].c_str());
    vqJson body;
    // Counted with the same conditions as the page but without LIMIT and OFFSET, so the client
    // knows how far it can page. Change the filter in both statements together, or the total no
    // longer fits the list.
    body.setInt("result", 0);
    body.setInt("total", std::atoi(context.db
                                       .selectOne("SELECT COUNT(*) FROM news_articles WHERE column_id = ? "
                                                  "AND " kShown " AND column_id IN " kSchoolColumns,
                                                  {request.intParam("columnid"), context.userId}, "0")
                                       .c_str()));
    body.addStringVector("data", &ids);
    return JsonReply(body);
}

// Looks an article up by id within the user's school. kShown is not applied, so an article that is
// unpublished, rejected or deleted is found as well, and "auditstate", "deletestate" and "reason"
// tell the client which it is.
DemoReply informationInfo(const DemoRequest& request, DemoContext& context) {
    const DbRows rows = context.db.select(
        "SELECT information_id, title, source, summary, column_id, creator, published, audit_state, deleted, "
        "reason, image, segments, vote_on, good_on FROM news_articles "
        "WHERE information_id = ? AND column_id IN " kSchoolColumns,
        {request.param("informationid"), context.userId});
    if (rows.empty())
        return ErrorReply(kResultNotFound, "no such article");
    vqJson body;
    body.setInt("result", 0);
    vqJson* article = body.getObject("data", true);
    // These names pair by index with the first four selected columns, and the lines below go on
    // with fixed indexes 4 to 13. A column added in the middle of the SELECT moves all that follow
    // it.
    const char* const keys[] = {"informationid", "title", "source", "summary"};
    for (size_t i = 0; i < std::size(keys); ++i)
        article->setString(keys[i], rows[0][i].c_str());
    article->setInt("columnid", std::atoi(rows[0][4].c_str()));
    article->setInt("creator", std::atoi(rows[0][5].c_str()));
    // Both times come from the same column, published, so the client sees equal update and publish
    // times.
    article->setInt64("updatetime", std::atoll(rows[0][6].c_str()));
    article->setInt64("publishtime", std::atoll(rows[0][6].c_str()));
    article->setInt("auditstate", std::atoi(rows[0][7].c_str()));
    // The table holds a flag while the client gets 0 or 2: a stored 1, as DeleteInformation writes
    // it, goes out as 2.
    article->setInt("deletestate", std::atoi(rows[0][8].c_str()) != 0 ? 2 : 0);
    // The JSON text that reject() wrote, sent as a string inside the reply, so the client has to
    // parse it a second time.
    article->setStdString("reason", rows[0][9]);
    article->setStdString("image", rows[0][10]);
    vqJson segments;
    vqArray ids;
    // The column holds a bare JSON array, which is wrapped into an object to be parsed: "[1,3]"
    // becomes {"s":[1,3]}. An empty column gives {"s":}, which is not valid JSON, and then
    // "segment" is left out of the reply, as it is for an empty array.
    if (segments.parse(("{\"s\":" + rows[0][11] + "}").c_str()) && segments.getIntArray("s", &ids) > 0)
        article->addIntArray("segment", &ids);
    article->setInt("vote", std::atoi(rows[0][12].c_str()));
    article->setInt("good", std::atoi(rows[0][13].c_str()));
    return JsonReply(body);
}

// The recommended articles of the user's school, highest rate first.
DemoReply recommendedList(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> begin = DemoPaging::Offset(request, "begin");
    if (!begin)
        return DemoPaging::Refusal();
    const int64_t count = std::clamp<int64_t>(request.intParam("count"), 0, kMaxNewsCount);
    // RecommendInformation writes the current time as the rate and 0 to withdraw it. So rate > 0
    // means recommended, and the highest rate is the latest recommendation. The id as second sort
    // key keeps articles with equal rates in a fixed order from page to page.
    const DbRows rows = context.db.select(
        "SELECT information_id, rate FROM news_articles WHERE rate > 0 AND " kShown
        " AND column_id IN " kSchoolColumns " ORDER BY rate DESC, information_id LIMIT ? OFFSET ?",
        {context.userId, count, *begin});
    vqJson body;
    body.setInt("result", 0);
    body.setInt("total",
                std::atoi(context.db
                              .selectOne("SELECT COUNT(*) FROM news_articles WHERE rate > 0 AND " kShown
                                         " AND column_id IN " kSchoolColumns,
                                         {context.userId}, "0")
                              .c_str()));
    body.setEmptyArray("data");
    for (const DbRow& row : rows) {
        // The entry is created here and handed to the reply tree with the last argument true;
        // nothing in this function deletes it. The other lists build their entries the same way.
        auto* entry = new vqJson();
        entry->setStdString("informationid", row[0]);
        entry->setInt("rate", std::atoi(row[1].c_str()));
        body.appendObjectToArray("data", entry, true);
    }
    return JsonReply(body);
}

// An article's counts, or its body text, for articles of the user's school.
DemoReply informationPart(const DemoRequest& request, DemoContext& context, bool text) {
    // Both variants need the same row and the same school check, so one query loads the counter
    // and the body, and the text flag chooses what is sent.
    const DbRows rows = context.db.select(
        "SELECT reads, body FROM news_articles WHERE information_id = ? AND column_id IN " kSchoolColumns,
        {request.param("informationid"), context.userId});
    if (rows.empty())
        return ErrorReply(kResultNotFound, "no such article");
    vqJson body;
    body.setInt("result", 0);
    if (text) {
        // Fetching the text is what counts as a read; asking for the counts does not raise them.
        // The update names the article by id alone, because the query above has already tied it to
        // the user's school.
        context.db.run("UPDATE news_articles SET reads = reads + 1 WHERE information_id = ?",
                       {request.param("informationid")});
        body.setStdString("data", rows[0][1]);
        return JsonReply(body);
    }
    // The counts the portal's lists and the article's bar show, from what its readers did.
    const std::string id = request.param("informationid");
    // Turns a COUNT query into an int, so that each figure below is one statement with its values.
    const auto count = [&context](const char* query, const DbValues& values) {
        return std::atoi(context.db.selectOne(query, values, "0").c_str());
    };
    vqJson* stat = body.getObject("data", true);
    stat->setInt("readcount", std::atoi(rows[0][0].c_str()));
    stat->setInt("collectcount",
                 count("SELECT COUNT(*) FROM news_collections WHERE information_id = ?", {id}));
    // Comments and thumbs are stored with the app they belong to, so the app id has to go with the
    // content id. Without it, rows of another app with the same content id would be counted too.
    stat->setInt("commentcount", count("SELECT COUNT(*) FROM comments WHERE content_id = ? AND app_id = ?",
                                       {id, kPortalApp}));
    stat->setInt(
        "thumbcount",
        count("SELECT COUNT(*) FROM content_thumbs WHERE content_id = ? AND app_id = ?", {id, kPortalApp}));
    return JsonReply(body);
}

// The most read other articles of the user's school.
DemoReply hotList(const DemoRequest& request, DemoContext& context) {
    // The article being read is left out of its own list. Equal read counts are ordered by id, so
    // the same articles come back while the counts stay the same.
    const DbRows rows =
        context.db.select("SELECT information_id FROM news_articles WHERE information_id <> ? AND " kShown
                          " AND column_id IN " kSchoolColumns " ORDER BY reads DESC, information_id LIMIT ?",
                          {request.param("informationid"), context.userId, kRelatedCount});
    std::vector<const char*> ids;
    for (const DbRow& row : rows)
        ids.push_back(row[0].c_str());
    vqJson body;
    body.setInt("result", 0);
    body.addStringVector("data", &ids);
    return JsonReply(body);
}

// Other articles of the same column, the newest the most alike.
DemoReply similarList(const DemoRequest& request, DemoContext& context) {
    // The article's id is bound twice, once to leave it out and once to find its column. An
    // unknown id makes the inner SELECT give NULL, which equals no column, so the reply is an
    // empty list with "result" 0.
    const DbRows rows = context.db.select(
        "SELECT information_id FROM news_articles WHERE information_id <> ? AND " kShown
        " AND column_id = (SELECT column_id FROM news_articles WHERE information_id = ?)"
        " AND column_id IN " kSchoolColumns " ORDER BY published DESC LIMIT ?",
        {request.param("informationid"), request.param("informationid"), context.userId, kRelatedCount});
    vqJson body;
    body.setInt("result", 0);
    body.setEmptyArray("data");
    // The rate comes from the position alone and not from comparing texts: five articles get 90,
    // 80, 70, 60 and 50.
    int rate = 90;
    for (const DbRow& row : rows) {
        auto* entry = new vqJson();
        entry->setStdString("informationid", row[0]);
        entry->setInt("rate", rate);
        rate -= 10;
        body.appendObjectToArray("data", entry, true);
    }
    return JsonReply(body);
}

// A rejection goes back to the writer with its reason, the newest first among the earlier ones.
bool reject(const DemoRequest& request, DemoContext& context, const std::string& id) {
    const std::string reason = request.param("reason");
    // A rejection without a reason is not stored. managerAction turns this false into a
    // bad-request reply, the same one it gives when a statement fails.
    if (reason.empty() || reason.size() > kMaxAuditLabelBytes)
        return false;
    vqJson reasons;
    const std::string earlier =
        context.db.selectOne("SELECT reason FROM news_articles WHERE information_id = ?", {id}, "");
    // A first rejection has no earlier text, and stored text may fail to parse or lack the array.
    // In each case the object is given an empty "reason" array, which the loop below needs, since
    // it dereferences the result of getArray without a test.
    if (earlier.empty() || !reasons.parse(earlier.c_str()) || !reasons.getArray("reason"))
        reasons.setEmptyArray("reason");
    vqJson updated;
    updated.setEmptyArray("reason");
    // Appends one reason to the new text. The call order decides the stored order, so the new
    // reason is added before the loop copies the earlier ones.
    const auto add = [&](const std::string& text, int64_t time) {
        auto* entry = new vqJson();
        entry->setStdString("text", text);
        entry->setInt64("time", time);
        updated.appendObjectToArray("reason", entry, true);
    };
    add(reason, static_cast<int64_t>(std::time(nullptr)));
    // The newest reasons are kept, a bounded number of them.
    size_t kept = 1;
    // kept starts at 1 for the reason just added. The test lets the values 1 to 19 through, so 19
    // earlier reasons join it and the total stays at kMaxReasons, 20. Nodes that are not objects
    // fail before kept++ and use up no place. As the stored list has the newest first, the oldest
    // drop out.
    for (vqJsonNode* node : *reasons.getArray("reason"))
        if (node && node->kind == vqJsonNode::kObject && kept++ < kMaxReasons)
            add(node->value.object->getString("text", ""), node->value.object->getInt64("time", 0));
    std::string text;
    updated.toString(&text);
    // State and reason are written in one statement, so an article cannot be marked as rejected
    // while still carrying its former reasons. State 3 also takes it out of the lists, which want
    // 4.
    return context.db.run("UPDATE news_articles SET audit_state = 3, reason = ? WHERE information_id = ?",
                          {text, id});
}

// Recommending, deleting and auditing an article of the user's school: only for holders of the news
// powers.
DemoReply managerAction(const DemoRequest& request, DemoContext& context, const std::string& method) {
    // Either of the two powers is enough. They are tested before the article is looked up, so a
    // user with neither gets kNewsNoPower even for an id that does not exist.
    if (!HoldsAppPower(context, 11) && !HoldsAppPower(context, kPortalApp))
        return ErrorReply(kNewsNoPower, "no right to manage the news");
    const std::string id = request.param("informationid");
    // The updates below, and the one in reject(), name the article by id alone. This count is what
    // keeps them within the user's school, and it stops a deleted article from being recommended,
    // audited or deleted again.
    if (context.db.selectOne(
            "SELECT COUNT(*) FROM news_articles WHERE information_id = ? AND deleted = 0 AND "
            "column_id IN " kSchoolColumns,
            {id, context.userId}, "0") == "0")
        return ErrorReply(kResultNotFound, "no such article");
    // detail() sends three method names here. The last two branches both serve AuditInformation:
    // "pass" 1 publishes, and any other value is a rejection. A further method passed in without
    // its own branch would end up as an audit.
    bool stored = false;
    if (method == "RecommendInformation")
        stored = context.db.run(
            "UPDATE news_articles SET rate = ? WHERE information_id = ?",
            {request.intParam("rec") == 1 ? static_cast<int64_t>(std::time(nullptr)) : int64_t{0}, id});
    else if (method == "DeleteInformation")
        stored = context.db.run("UPDATE news_articles SET deleted = 1 WHERE information_id = ?", {id});
    else if (request.intParam("pass") == 1)
        stored = context.db.run("UPDATE news_articles SET audit_state = 4 WHERE information_id = ?", {id});
    else
        stored = reject(request, context, id);
    if (!stored)
        return ErrorReply(kResultBadRequest, "the article was not changed");
    vqJson body;
    body.setInt("result", 0);
    return JsonReply(body);
}

// The user's favourites: whether an article is one ("result" 0 when it is), and adding or removing one.
DemoReply collect(const DemoRequest& request, DemoContext& context) {
    const std::string method = request.param("m");
    // Taken out first because the list names no article and would fail the check of "content"
    // below.
    if (method == "GetCollectList")
        return CollectionList(request, context);
    const std::string id = request.param("content");
    if (id.empty() || id.size() > kMaxIdBytes)
        return ErrorReply(kResultBadRequest, "content names an article");
    vqJson body;
    if (method == "CheckCollect") {
        const bool held = context.db.selectOne(
                              "SELECT COUNT(*) FROM news_collections WHERE user_id = ? AND "
                              "information_id = ?",
                              {context.userId, id}, "0") != "0";
        body.setInt("result", held ? 0 : 1);
        return JsonReply(body);
    }
    if (method != "Collect")
        return ErrorReply(kResultNotFound, "unknown method");
    // With "collect" 1 the article is added, with any other value it is removed. OR IGNORE skips a
    // row that would break a uniqueness rule of the table, and a DELETE that matches nothing is no
    // SQL error either.
    const bool stored =
        request.intParam("collect") == 1
            ? context.db.run(
                  "INSERT OR IGNORE INTO news_collections (user_id, information_id, collected) "
                  "VALUES (?, ?, ?)",
                  {context.userId, id, static_cast<int64_t>(std::time(nullptr))})
            : context.db.run("DELETE FROM news_collections WHERE user_id = ? AND information_id = ?",
                             {context.userId, id});
    body.setInt("result", stored ? 0 : 1);
    return JsonReply(body);
}

// Chooses the handler by "m". The order matters further down: an author's own deletion is tried
// before the managers' one, and the two helpers from the other headers get what nobody above has
// taken.
DemoReply detail(const DemoRequest& request, DemoContext& context) {
    const std::string method = request.param("m");
    if (method == "GetInformationList")
        return informationList(request, context);
    if (method == "GetInformationInfo")
        return informationInfo(request, context);
    if (method == "GetRecomInformationList")
        return recommendedList(request, context);
    // One handler serves both methods; the last argument is true for the text.
    if (method == "GetInformationStat" || method == "GetInformationText")
        return informationPart(request, context, method == "GetInformationText");
    if (method == "GetHotList")
        return hotList(request, context);
    if (method == "GetSimilarList")
        return similarList(request, context);
    // DeleteOwnArticle has the first say. An empty optional means it leaves the request alone, and
    // the deletion goes on to managerAction, which demands a news power. In the opposite order, an
    // author without such a power would be turned away.
    if (method == "DeleteInformation")
        if (std::optional<DemoReply> own = DeleteOwnArticle(request, context))
            return *own;
    if (method == "RecommendInformation" || method == "DeleteInformation" || method == "AuditInformation")
        return managerAction(request, context, method);
    // These helpers answer with an empty optional when a method is not theirs, so the first one
    // with a reply ends the search, even if that reply is an error.
    if (std::optional<DemoReply> reply = NewsPersonalMethod(request, context))
        return *reply;
    if (std::optional<DemoReply> reply = NewsEditingMethod(request, context))
        return *reply;
    return ErrorReply(kResultNotFound, "unknown method");
}

// The columns of the user's school in server order.
DemoReply columnList(DemoContext& context) {
    const DbRows rows = context.db.select(
        "SELECT column_id, name FROM news_columns WHERE school_id = (SELECT school_id FROM users WHERE id = "
        "?) "
        "ORDER BY column_id",
        {context.userId});
    vqJson body;
    body.setInt("result", 0);
    body.setEmptyArray("data");
    for (const DbRow& row : rows) {
        auto* column = new vqJson();
        column->setInt("columnid", std::atoi(row[0].c_str()));
        column->setStdString("name", row[1]);
        // The same value for all columns and users; it is not read from the database.
        column->setInt("identity", 7);
        body.appendObjectToArray("data", column, true);
    }
    return JsonReply(body);
}

DemoReply column(const DemoRequest& request, DemoContext& context) {
    const std::string method = request.param("m");
    if (method == "GetHomeColumnID")
        return homeColumn(request, context);
    if (method == "GetColumnList")
        return columnList(context);
    return ErrorReply(kResultNotFound, "unknown method");
}

// An editor of the portal (a holder of its app power) replaces the portal's (id 0) or a column's carousel
// of his school with a carousel text of bounded size.
DemoReply setCarousel(const DemoRequest& request, DemoContext& context) {
    if (PowerAreas(context, kPortalApp).empty())
        return ErrorReply(kNewsNoPower, "no right to edit the carousels");
    const int64_t carouselId = request.intParam("carouselid");
    const std::string images = request.param("images");
    vqJson carousel;
    // The length is tested first, so the parser runs only on text within the limit. Parsing only
    // proves that the text is JSON: what gets stored below is the text as sent, not a version
    // written out again.
    if (images.size() > kMaxCarouselBytes || !carousel.parse(images.c_str()))
        return ErrorReply(kResultBadRequest, "images is not a carousel");
    // Id 0 is the portal's own carousel and has no row in news_columns, so only other ids are
    // looked up. They must be columns of the user's school.
    if (carouselId != 0 &&
        context.db.selectOne(
            "SELECT COUNT(*) FROM news_columns WHERE column_id = ? AND column_id IN " kSchoolColumns,
            {carouselId, context.userId}, "0") == "0")
        return ErrorReply(kResultNotFound, "no such column");
    const std::string school =
        context.db.selectOne("SELECT school_id FROM users WHERE id = ?", {context.userId});
    // Replacing is a delete followed by an insert, which works the same whether or not a carousel
    // was stored before. The insert is tried only if the delete succeeded.
    if (!context.db.run("DELETE FROM news_carousels WHERE carousel_id = ? AND school_id = ?",
                        {carouselId, DbValue(school)}) ||
        !context.db.run("INSERT INTO news_carousels (carousel_id, school_id, text) VALUES (?, ?, ?)",
                        {carouselId, DbValue(school), images}))
        return ErrorReply(kResultBadRequest, "the carousel was not stored");
    vqJson body;
    body.setInt("result", 0);
    return JsonReply(body);
}

// The rejection reasons of the user's school, kept by its news auditors (holders of the portal's power):
// the list, a new one of bounded length, and removing one of the school's.
DemoReply auditLabels(const DemoRequest& request, DemoContext& context, const std::string& method) {
    // Stands before the choice of method, so reading the list needs the power as much as changing
    // it does.
    if (PowerAreas(context, kPortalApp).empty())
        return ErrorReply(kNewsNoPower, "no right to keep the audit labels");
    const DbValue school(context.db.selectOne("SELECT school_id FROM users WHERE id = ?", {context.userId}));
    vqJson body;
    body.setInt("result", 0);
    if (method == "GetAuditLabelList") {
        AppendRows(&body, "data",
                   context.db.select("SELECT label_id, label FROM news_audit_labels WHERE school_id = ? "
                                     "ORDER BY label_id",
                                     {school}),
                   {{"labelid", DemoColumn::Int}, {"label"}});
        // Makes sure the client finds an array under "data" even for a school that has no labels
        // yet.
        if (!body.getArray("data"))
            body.setEmptyArray("data");
        return JsonReply(body);
    }
    if (method == "CreateAuditLabel") {
        const std::string label = request.param("label");
        if (label.empty() || label.size() > kMaxAuditLabelBytes)
            return ErrorReply(kResultBadRequest, "a label is a text of at most 50 characters");
        if (!context.db.run("INSERT INTO news_audit_labels (school_id, label) VALUES (?, ?)",
                            {school, label}))
            return ErrorReply(kResultBadRequest, "the label was not stored");
        return JsonReply(body);
    }
    // Only DeleteAuditLabel is left at this point. The DELETE below names the label by id alone,
    // so this count is what limits it to labels of the user's school.
    if (context.db.selectOne("SELECT COUNT(*) FROM news_audit_labels WHERE label_id = ? AND school_id = ?",
                             {request.intParam("labelid"), school}, "0") == "0")
        return ErrorReply(kResultNotFound, "no such label");
    context.db.run("DELETE FROM news_audit_labels WHERE label_id = ?", {request.intParam("labelid")});
    return JsonReply(body);
}

// Carousels of the user's school, its audit labels and the school segments.
DemoReply common(const DemoRequest& request, DemoContext& context) {
    const std::string method = request.param("m");
    // Changing carousels and working with audit labels go to handlers that test for a power. The
    // methods answered further down are open to all signed-in users.
    if (method == "SetCarouselImages")
        return setCarousel(request, context);
    if (method == "GetAuditLabelList" || method == "CreateAuditLabel" || method == "DeleteAuditLabel")
        return auditLabels(request, context, method);
    vqJson body;
    body.setInt("result", 0);
    if (method == "GetCarouselImages") {
        // Carousel id 0 asks for the portal's carousel. When none is stored the text passed on is
        // empty, and the reply still has "result" 0.
        body.setStdString(
            "data", WithBaseUrl(context.db.selectOne(
                                    "SELECT text FROM news_carousels WHERE carousel_id = ? AND school_id = "
                                    "(SELECT school_id FROM users WHERE id = ?)",
                                    {request.intParam("carouselid"), context.userId}, ""),
                                context.baseUrl));
        return JsonReply(body);
    }
    // The covers the service lends an article that has none of its own.
    if (method == "GetRandomCoverImages") {
        body.setStdString("data", WithBaseUrl("{base}/rest/dl/news-cover-random.png", context.baseUrl));
        return JsonReply(body);
    }
    if (method == "GetSegmentDefine") {
        vqJson* segments = body.getObject("data", true);
        segments->setEmptyArray("segments");
        const char* const names[] = {"Primary", "Junior", "Senior"};
        // The id is the position plus one: Primary 1, Junior 2, Senior 3. Inserting or moving a
        // name changes the ids of those after it.
        for (size_t i = 0; i < std::size(names); ++i) {
            auto* segment = new vqJson();
            segment->setInt("id", static_cast<int>(i + 1));
            segment->setString("name", names[i]);
            segments->appendObjectToArray("segments", segment, true);
        }
        return JsonReply(body);
    }
    return ErrorReply(kResultNotFound, "unknown method");
}

// The label pictures of a user in an app, first label first; ids outside the int range name nobody.
DemoReply userLabels(const DemoRequest& request, DemoContext& context) {
    // Both parameters must be 1 to 10 decimal digits before they are converted. Signs, spaces and
    // letters are refused here, and ten digits always fit into an int64_t.
    for (const char* name : {"appId", "userId"}) {
        const std::string value = request.param(name);
        if (value.empty() || value.size() > 10 || value.find_first_not_of("0123456789") != std::string::npos)
            return ErrorReply(kResultBadRequest, "appId and userId are numbers");
    }
    const int64_t appId = request.intParam("appId");
    const int64_t userId = request.intParam("userId");
    // Ten digits can still exceed an int: 4294967297 passes the loop above and is refused here.
    // The cast to int for "userId" below relies on this.
    if (appId != kPortalApp || userId <= 0 || userId > INT32_MAX)
        return ErrorReply(kResultBadRequest, "appId and userId are a news app and a user");
    const DbRows rows =
        context.db.select("SELECT img_url FROM news_user_labels WHERE user_id = ? ORDER BY position LIMIT ?",
                          {userId, kMaxLabels});
    vqJson body;
    body.setInt("result", 0);
    body.setEmptyArray("data");
    // The reply holds one entry for the user in any case; a user without pictures gets an empty
    // "label" array, not an empty "data".
    auto* entry = new vqJson();
    entry->setInt("userId", static_cast<int>(userId));
    entry->setEmptyArray("label");
    for (const DbRow& row : rows) {
        auto* label = new vqJson();
        label->setStdString("imgUrl", WithBaseUrl(row[0], context.baseUrl));
        entry->appendObjectToArray("label", label, true);
    }
    body.appendObjectToArray("data", entry, true);
    return JsonReply(body);
}

}  // namespace

// The handlers take the signed-in user from context.userId, which is why the routes ask for a
// session. The four .ashx addresses are the dispatchers by "m"; a new method goes into one of
// those and needs no route of its own.
void AddNewsRoutes(DemoRouter& router) {
    router.add("GET", "/User/Labels", DemoAccess::Session, userLabels);
    router.add("POST", "/information/Column.ashx", DemoAccess::Session, column);
    router.add("POST", "/information/Detail.ashx", DemoAccess::Session, detail);
    router.add("POST", "/information/Common.ashx", DemoAccess::Session, common);
    router.add("POST", "/information/Collect.ashx", DemoAccess::Session, collect);
}

}  // namespace demo
