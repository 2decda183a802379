// The signed-in user's own school news: his counts by audit state and his articles of one state, and the
// counts that wait for an auditor of his school.

#include "tools/demo-server/routes/DemoNewsPersonal.h"

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/routes/DemoDocuments.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace demo {
namespace {

// Largest page of the lists here. A larger "count" is cut to 50 and a negative one becomes 0,
// which gives an empty page with the total still filled in.
constexpr int kMaxNewsCount = 50;
// The client's audit states and the stored ones: rejected articles are stored as 3.
constexpr int kDraft = 1;
constexpr int kUnderAudit = 2;
constexpr int kPassed = 4;
constexpr int kRejected = 8;
// Requests carry 8 and rows carry 3, so the state must be translated before it is bound to a
// query.
constexpr int kStoredRejected = 3;
// A macro, so that it joins the neighbouring string literals at compile time. It holds one
// placeholder for a user id, which must be bound in its place among the others of the statement.
#define kSchoolColumns \
    "(SELECT column_id FROM news_columns WHERE school_id = (SELECT school_id FROM users WHERE id = ?))"

// The statement must select a single number; "0" stands in when there is no value.
int count(DemoContext& context, const std::string& sql, const DbValues& values) {
    return std::atoi(context.db.selectOne(sql.c_str(), values, "0").c_str());
}

// Takes the stored state, so rejected articles are asked for with 3. Articles with any delete mark
// are left out, so the passed count can be lower than the total of publishList, which keeps those
// a manager deleted.
int ownCount(DemoContext& context, int storedState) {
    return count(context,
                 "SELECT COUNT(*) FROM news_articles WHERE creator = ? AND audit_state = ? AND deleted = 0",
                 {context.userId, int64_t{storedState}});
}

DemoReply personalCounts(DemoContext& context) {
    vqJson body;
    body.setInt("result", 0);
    vqJson* counts = body.getObject("data", true);
    // Counts the collection rows alone. CollectionList also asks that the article is in a column
    // of the user's school, so its total can be smaller.
    counts->setInt("collect", count(context, "SELECT COUNT(*) FROM news_collections WHERE user_id = ?",
                                    {context.userId}));
    // The same conditions as in recommendedOwn; change both together, or this number and that
    // list's total part.
    counts->setInt("recommend", count(context,
                                      "SELECT COUNT(*) FROM news_articles WHERE creator = ? AND rate > 0 AND "
                                      "audit_state = 4 AND deleted = 0",
                                      {context.userId}));
    counts->setInt("audit", ownCount(context, kUnderAudit));
    counts->setInt("pass", ownCount(context, kPassed));
    counts->setInt("unpass", ownCount(context, kStoredRejected));
    counts->setInt("drafts", ownCount(context, kDraft));
    return JsonReply(body);
}

// The state is bound first and the user second, since the user's placeholder comes last, inside
// kSchoolColumns.
int schoolCount(DemoContext& context, int storedState) {
    return count(context,
                 "SELECT COUNT(*) FROM news_articles WHERE audit_state = ? AND deleted = 0 AND column_id "
                 "IN " kSchoolColumns,
                 {int64_t{storedState}, context.userId});
}

// What waits for an auditor: only users with the power of app 11 or 1104 may ask.
DemoReply auditCounts(DemoContext& context) {
    if (!HoldsAppPower(context, 11) && !HoldsAppPower(context, 1104))
        return ErrorReply(kResultNotFound, "no audit right");
    vqJson body;
    body.setInt("result", 0);
    vqJson* counts = body.getObject("data", true);
    counts->setInt("auditcount", schoolCount(context, kUnderAudit));
    counts->setInt("passcount", schoolCount(context, kPassed));
    counts->setInt("unpasscount", schoolCount(context, kStoredRejected));
    return JsonReply(body);
}

// The user's own articles of one state, newest first; passed ones also when deleted since, which the
// client offers to remove.
// Another user's published and recommended articles are public in his school.
bool sameSchool(DemoContext& context, int64_t userId) {
    // Joins the two users' rows, so an unknown id gives a count of 0 and is refused. Two users
    // whose school is NULL do not match either.
    return context.db.selectOne(
               "SELECT COUNT(*) FROM users a, users b WHERE a.id = ? AND b.id = ? AND "
               "a.school_id = b.school_id",
               {userId, context.userId}, "0") != "0";
}

DemoReply publishList(const DemoRequest& request, DemoContext& context) {
    const int64_t state = request.intParam("state");
    // One state at a time: 12 is refused, not read as 4 and 8 together.
    if (state != kDraft && state != kUnderAudit && state != kPassed && state != kRejected)
        return ErrorReply(kResultBadRequest, "state is 1, 2, 4 or 8");
    const int64_t author = request.intParam("userid");
    const bool own = author == context.userId;
    // Drafts, waiting and rejected articles are shown to their writer alone; others of the school
    // see only what has passed.
    if (!own && (state != kPassed || !sameSchool(context, author)))
        return ErrorReply(kResultNotAllowed, "only one's own articles are listed");
    const std::optional<int64_t> begin = DemoPaging::Offset(request, "begin");
    if (!begin)
        return DemoPaging::Refusal();
    const int64_t count = std::clamp<int64_t>(request.intParam("count"), 0, kMaxNewsCount);
    // The writer also sees his passed articles deleted since, to take them off his list.
    const DbValues keys = {author, state == kRejected ? int64_t{kStoredRejected} : state,
                           int64_t{state == kPassed && own ? 1 : 0}};
    // Used for both the page and the total, so they follow the same conditions. The last key is
    // the highest delete mark shown: with 1 the writer still sees what a manager deleted, but not
    // what he deleted himself (2); with 0 only live articles appear.
    const char* const where = " FROM news_articles WHERE creator = ? AND audit_state = ? AND deleted <= ?";
    // Times are whole seconds and can be equal; the id as second key keeps the order fixed, so an
    // article does not slip between two pages.
    const DbRows rows = context.db.select((std::string("SELECT information_id") + where +
                                           " ORDER BY published DESC, information_id LIMIT ? OFFSET ?")
                                              .c_str(),
                                          {keys[0], keys[1], keys[2], count, *begin});
    // The pointers lead into the strings of rows, so rows must stay alive and unchanged while ids
    // is in use.
    std::vector<const char*> ids;
    for (const DbRow& row : rows)
        ids.push_back(row[0].c_str());
    vqJson body;
    body.setInt("result", 0);
    // The local count hides the helper of that name, so the query is made directly here.
    body.setInt(
        "total",
        std::atoi(context.db.selectOne((std::string("SELECT COUNT(*)") + where).c_str(), keys, "0").c_str()));
    body.addStringVector("data", &ids);
    return JsonReply(body);
}

// A page of pairs, the largest value first: the id under its key and the value column (a time, a rate)
// under its own.
DemoReply pairPage(const DemoRequest& request, DemoContext& context, const char* valueColumn,
                   const std::string& fromWhere, DbValues keys, const char* idKey, const char* valueKey) {
    // valueColumn and fromWhere become part of the SQL text, so they must come from the code and
    // never from the request. fromWhere has to name news_articles as "a", and keys must follow the
    // order of its placeholders.
    const std::optional<int64_t> begin = DemoPaging::Offset(request, "begin");
    if (!begin)
        return DemoPaging::Refusal();
    const int64_t count = std::clamp<int64_t>(request.intParam("count"), 0, kMaxNewsCount);
    // The page needs two more values than the total, so they go into a copy and keys stays fit for
    // the second query.
    DbValues paged = keys;
    paged.push_back(count);
    paged.push_back(*begin);
    // "ORDER BY 2" sorts by the second selected column, which is valueColumn whatever it is.
    const DbRows rows = context.db.select(("SELECT a.information_id, " + std::string(valueColumn) +
                                           fromWhere + " ORDER BY 2 DESC, a.information_id LIMIT ? OFFSET ?")
                                              .c_str(),
                                          paged);
    vqJson body;
    body.setInt("result", 0);
    body.setInt("total",
                std::atoi(context.db.selectOne(("SELECT COUNT(*)" + fromWhere).c_str(), keys, "0").c_str()));
    // Set before the loop, so that a page without rows still carries an array.
    body.setEmptyArray("data");
    for (const DbRow& row : rows) {
        auto* entry = new vqJson();
        entry->setStdString(idKey, row[0]);
        entry->setInt64(valueKey, std::atoll(row[1].c_str()));
        body.appendObjectToArray("data", entry, true);
    }
    return JsonReply(body);
}

// A user's articles the portal recommends, highest rate first.
DemoReply recommendedOwn(const DemoRequest& request, DemoContext& context) {
    const int64_t author = request.intParam("userid");
    // The author himself needs no school check; for another author the school must match.
    if (author != context.userId && !sameSchool(context, author))
        return ErrorReply(kResultNotAllowed, "only the articles of one's school are listed");
    return pairPage(
        request, context, "a.rate",
        " FROM news_articles a WHERE a.creator = ? AND a.rate > 0 AND a.audit_state = 4 AND a.deleted = 0",
        {author}, "informationid", "rate");
}

// An auditor's queue of his school: pending articles ("GetWaitAuditList"), or passed or rejected ones
// ("GetAuditList" with "state"), also those deleted since.
DemoReply auditQueue(const DemoRequest& request, DemoContext& context, bool pending) {
    if (!HoldsAppPower(context, 11) && !HoldsAppPower(context, 1104))
        return ErrorReply(kResultNotFound, "no audit right");
    // For the waiting list the state is fixed and a "state" in the request is ignored.
    const int64_t state = pending ? kUnderAudit : request.intParam("state");
    if (state != kUnderAudit && state != kPassed && state != kRejected)
        return ErrorReply(kResultBadRequest, "state is 4 or 8");
    const std::optional<int64_t> begin = DemoPaging::Offset(request, "begin");
    if (!begin)
        return DemoPaging::Refusal();
    const int64_t count = std::clamp<int64_t>(request.intParam("count"), 0, kMaxNewsCount);
    // The client's 8 becomes the stored 3; 2 and 4 are the same on both sides.
    const DbValues keys = {state == kRejected ? int64_t{kStoredRejected} : state, context.userId};
    // A mark of 1, a manager's delete, stays in the queue; an article its writer deleted (2) drops
    // out.
    const std::string where =
        " FROM news_articles WHERE audit_state = ? AND deleted <= 1 AND column_id IN " kSchoolColumns;
    // Oldest first, unlike the writer's own list, so what has waited longest is at the top.
    const DbRows rows = context.db.select(
        ("SELECT information_id" + where + " ORDER BY published, information_id LIMIT ? OFFSET ?").c_str(),
        {keys[0], keys[1], count, *begin});
    std::vector<const char*> ids;
    for (const DbRow& row : rows)
        ids.push_back(row[0].c_str());
    vqJson body;
    body.setInt("result", 0);
    body.setInt("total",
                std::atoi(context.db.selectOne(("SELECT COUNT(*)" + where).c_str(), keys, "0").c_str()));
    body.addStringVector("data", &ids);
    return JsonReply(body);
}

}  // namespace

// The user is bound twice: once as the owner of the collection, once for the school inside
// kSchoolColumns. The join drops entries whose article has no row, but delete marks are not looked
// at, so a deleted article stays listed.
DemoReply CollectionList(const DemoRequest& request, DemoContext& context) {
    return pairPage(request, context, "c.collected",
                    " FROM news_collections c JOIN news_articles a ON a.information_id = c.information_id "
                    "WHERE c.user_id = ? AND a.column_id IN " kSchoolColumns,
                    {context.userId, context.userId}, "content", "collecttime");
}

// An UPDATE that matches no row is no error, so the mark is read back: only "2" on a row of this
// writer proves the delete. Deleting again succeeds too, as the mark is already 2, and a manager's
// 1 is raised to 2.
std::optional<DemoReply> DeleteOwnArticle(const DemoRequest& request, DemoContext& context) {
    const std::string id = request.param("informationid");
    // Stored deletes: 1 by a manager (still on the writer's list of passed articles), 2 by the writer.
    if (!context.db.run("UPDATE news_articles SET deleted = 2 WHERE information_id = ? AND creator = ?",
                        {id, context.userId}) ||
        context.db.selectOne("SELECT deleted FROM news_articles WHERE information_id = ? AND creator = ?",
                             {id, context.userId}, "") != "2")
        return std::nullopt;
    vqJson body;
    body.setInt("result", 0);
    return JsonReply(body);
}

// Chooses by "m" alone; each method checks rights itself. CollectionList and DeleteOwnArticle are
// not reached from here and have to be called directly.
std::optional<DemoReply> NewsPersonalMethod(const DemoRequest& request, DemoContext& context) {
    const std::string method = request.param("m");
    if (method == "GetStatPersonal")
        return personalCounts(context);
    if (method == "GetStatAudit")
        return auditCounts(context);
    if (method == "GetPublishList")
        return publishList(request, context);
    if (method == "GetBeRecommendList")
        return recommendedOwn(request, context);
    if (method == "GetWaitAuditList" || method == "GetAuditList")
        return auditQueue(request, context, method == "GetWaitAuditList");
    return std::nullopt;
}

}  // namespace demo
