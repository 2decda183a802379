// The teaching-resource library: teachers list resources by kind, textbook node, sharing scope and list
// kind, fetch a resource's content, record its use, and auditors pin resources to the top. A resource is
// seen by its author, by auditors (app 1062's power), and, once published, by the teachers its sharing
// scope reaches.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoDocuments.h"
#include "tools/demo-server/routes/DemoResourceViewer.h"
#include "tools/demo-server/routes/DemoRoutes.h"
#include "tools/demo-server/routes/DemoStoreReferences.h"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace demo {
namespace {

// ResourceViewerOf asks for the caller's powers under this app; a non-empty answer makes the
// viewer an auditor.
constexpr int kLibraryApp = 1062;
constexpr int kTeacherRole = 3;
// The largest signed 32-bit number. It bounds kind masks, textbook levels and areas as well as
// ids.
constexpr int64_t kMaxId = 2147483647;
// The smallest kind treated as a bit: ListConditions matches a smaller template_type by equality
// and one from 16 up as a mask.
constexpr int64_t kFirstKindBit = 16;
constexpr int64_t kMaxPageSize = 50;
// The refusal text in findTemplates spells this number out, so the two have to change together.
constexpr size_t kMaxIdsAsked = 200;
// These four are the "action" numbers a request sends. Only kUseAction is also written to
// resource_uses as it stands; a favourite is stored under kFavouriteMark instead.
constexpr int64_t kFavouriteAction = 2;
constexpr int64_t kViewAction = 3;
constexpr int64_t kScoreAction = 4;
constexpr int64_t kUseAction = 5;
// A favourite is requested as 2 but stored in resource_uses as 4. It does not collide with the
// score action, also 4, because scores go to resource_scores.
constexpr int64_t kFavouriteMark = 4;
constexpr int64_t kMaxScore = 10;
constexpr size_t kMaxTitle = 200;
constexpr size_t kMaxContent = 256 * 1024;
constexpr int kVideoReady = 200;
// The 25 lowest bits set, 33554431 in decimal, so a grade_code may combine those bits in whatever
// way.
constexpr int64_t kEveryGrade = 0x1FFFFFF;
constexpr int64_t kMaxProblems = 10000;

// The columns a record is answered with, in the order of the query below.
const DemoColumn kRecordColumns[] = {{"template_id", DemoColumn::Int},
                                     {"template_type", DemoColumn::Int},
                                     {"course", DemoColumn::Int},
                                     {"book_version", DemoColumn::Int},
                                     {"node_vol", DemoColumn::Int},
                                     {"node_unit", DemoColumn::Int},
                                     {"node_section", DemoColumn::Int},
                                     {"title"},
                                     {"summary"},
                                     {"video_id"},
                                     {"qn_url"},
                                     {"res_state", DemoColumn::Int},
                                     {"problem_cnt", DemoColumn::Int},
                                     {"tag_open", DemoColumn::Int},
                                     {"template_state", DemoColumn::Int},
                                     {"reject"},
                                     {"author", DemoColumn::Int},
                                     {"school_id", DemoColumn::Int},
                                     {"province", DemoColumn::Int},
                                     {"city", DemoColumn::Int},
                                     {"county", DemoColumn::Int},
                                     {"in_time", DemoColumn::Int},
                                     {"revise_user_id", DemoColumn::Int},
                                     {"revise_time", DemoColumn::Int},
                                     {"cnt_revise", DemoColumn::Int},
                                     {"cnt_view", DemoColumn::Int},
                                     {"cnt_collect", DemoColumn::Int},
                                     {"cnt_buy", DemoColumn::Int},
                                     {"sum_score", DemoColumn::Int},
                                     {"cnt_score", DemoColumn::Int},
                                     {"is_top", DemoColumn::Int},
                                     {"audit_user_id", DemoColumn::Int},
                                     {"grade_code", DemoColumn::Int},
                                     {"key_word"}};
// The 34 expressions pair by position with kRecordColumns, so a column is added or moved in both
// at once. Rows store an age in days, and in_time is worked out from it at each query: age_days 2
// gives the present time less 172800 seconds. revise_time is the present time once cnt_revise is
// above 0, else 0. The text ends without a space, so what is appended must begin with one.
constexpr const char* kRecordSelect =
    "SELECT r.id, r.type, r.course, r.book_version, r.node_vol, r.node_unit, r.node_section, r.title, "
    "r.summary,"
    " r.video_id, r.qn_url, r.res_state, r.problem_cnt, r.tag_open, r.state, r.reject, r.author, r.school_id,"
    " r.province, r.city, r.county, CAST(strftime('%s', 'now', '-' || r.age_days || ' days') AS INTEGER),"
    " r.revise_user_id, CASE WHEN r.cnt_revise > 0 THEN CAST(strftime('%s', 'now') AS INTEGER) ELSE 0 END,"
    " r.cnt_revise, r.cnt_view, r.cnt_collect, r.cnt_buy, r.sum_score, r.cnt_score, r.is_top, "
    "r.audit_user_id,"
    " r.grade_code, r.key_word FROM resource_templates r";

using Viewer = DemoResourceViewer;

// Who may see a record: its author, an auditor, or a teacher its published scope reaches.
std::string SeenBy(const Viewer& viewer, DbValues* values) {
    // An auditor's condition is the constant 1 and binds nothing, so callers cannot count on a
    // fixed number of added values.
    if (viewer.auditor)
        return "1";
    // The order is that of the question marks below. The values go at the end of the caller's
    // list, so everything bound earlier in the statement must already be in it.
    for (int64_t value : {viewer.userId, viewer.school, viewer.province, viewer.city, viewer.county})
        values->push_back(value);
    // The outer parentheses let callers join this with AND without the inner ORs escaping. Scope 4
    // has no branch, so a private resource satisfies only the author test; the same holds for a
    // state other than 0 and 200, whatever the scope.
    return "(r.author = ? OR (r.state IN (0, 200) AND (r.tag_open = 3 OR (r.tag_open = 1 AND r.school_id = ?)"
           " OR (r.tag_open = 5 AND r.province = ?) OR (r.tag_open = 6 AND r.city = ?)"
           " OR (r.tag_open = 7 AND r.county = ?))))";
}

// Tells three cases apart: a field left out gives low - 1, a field out of bounds gives no value,
// and otherwise the number itself comes back. With bounds 1 to 6, a missing "type" is 0 and a
// "type" of 9 is empty. Callers must therefore test for empty before comparing with low.
std::optional<int64_t> Field(const DemoRequest& request, const char* name, int64_t low, int64_t high) {
    if (!request.has(name))
        return low - 1;
    return BoundedNumber(request.param(name), low, high);
}

// Every order ends with the id, so that equal rows keep one sequence and LIMIT and OFFSET cut
// pages that neither repeat nor skip them.
const char* OrderOf(int64_t sort) {
    switch (sort) {
        case 1:
            // A smaller age is a later resource, so ascending age_days puts the newest first.
            return " ORDER BY r.age_days, r.id DESC";
        case 3:
            return " ORDER BY r.cnt_view DESC, r.id DESC";
        case 5:
            return " ORDER BY r.cnt_buy DESC, r.id DESC";
        case 6:
            // The mean score. The cast keeps the fraction: a sum of 17 over 2 scores is 8.5, where
            // integers would give 8. MAX turns a count of 0 into 1, so an unscored resource ranks
            // as 0 instead of dividing by zero.
            return " ORDER BY CAST(r.sum_score AS REAL) / MAX(r.cnt_score, 1) DESC, r.id DESC";
        default:
            // Also taken when "order" is left out, since Field then gives -1. It is the only order
            // in which pinned resources come first.
            return " ORDER BY r.is_top DESC, r.age_days, r.id DESC";
    }
}

// The conditions of one list request; false for a field out of range or a list the user may not read.
bool ListConditions(const DemoRequest& request, const Viewer& viewer, std::string* where, DbValues* values) {
    // The kind is the one required field: left out, it becomes 0 and fails the *mask < 1 test. The
    // other three may be missing, and then hold 0, -2 and 0.
    const auto mask = Field(request, "template_type", 1, kMaxId);
    const auto listKind = Field(request, "type", 1, 6);
    const auto scope = Field(request, "tag_open", -1, 7);
    const auto user = Field(request, "user_id", 1, kMaxId);
    if (!mask || !listKind || !scope || !user || *mask < 1)
        return false;
    // The older library's kinds (3 tests, 4 micro-lectures, 5 survey templates, 6 campaigns) are codes, not
    // bits: a list of lectures must not take survey templates in.
    *where = " WHERE " + SeenBy(viewer, values) +
             (*mask < kFirstKindBit ? " AND r.type = ?" : " AND (r.type & ?) != 0");
    // SeenBy has appended its values while the text above was built, so the kind comes after them,
    // as its question mark does. For example, 4 finds only type 4, although 5 & 4 is not 0, while
    // 48 finds types carrying bit 16 or bit 32.
    values->push_back(*mask);
    // The names joined into the SQL come from this fixed list and only the numbers from the
    // request are bound. The column and the request field share one name.
    for (const char* level : {"course", "book_version", "node_vol", "node_unit", "node_section"}) {
        const auto id = Field(request, level, 0, kMaxId);
        if (!id)
            return false;
        // Level 0 is a value to match, unlike a level left out, which is -1 here and adds no
        // condition.
        if (*id >= 0) {
            *where += std::string(" AND r.") + level + " = ?";
            values->push_back(*id);
        }
    }
    // Areas start at 1, so a missing one is 0 and adds nothing, while a 0 that was sent is out of
    // range and refuses the whole list.
    for (const char* area : {"province", "city", "county", "school_id"}) {
        const auto id = Field(request, area, 1, kMaxId);
        if (!id)
            return false;
        if (*id >= 1) {
            *where += std::string(" AND r.") + area + " = ?";
            values->push_back(*id);
        }
    }
    // Private resources are listed only in the private scope and among the author's uploads.
    if (*scope == 4) {
        *where += " AND r.tag_open = 4 AND r.author = ?";
        // The author test applies to auditors too, so this scope shows them their own private
        // resources and not those of others.
        values->push_back(viewer.userId);
    } else if (*listKind <= 1) {
        *where += " AND r.tag_open != 4";
    }
    // A missing "type" is 0 and means list kind 1, which is why the scope test above compares with
    // <= 1.
    const int64_t kind = *listKind < 1 ? 1 : *listKind;
    // Uploads, downloads and favourites are the user's own lists.
    if (kind >= 2 && kind <= 4 && *user != viewer.userId)
        return false;
    // Kinds 5 and 6 select by states 1 and 2, which SeenBy hides from teachers other than the
    // author, so they are an auditor's lists.
    if ((kind == 5 || kind == 6) && !viewer.auditor)
        return false;
    // With a user_id, kind 1 narrows to that author's resources, still in the two listed states,
    // even when the author is the one asking.
    if (kind == 1 && *user >= 1) {
        *where += " AND r.author = ? AND r.state IN (0, 200)";
        values->push_back(*user);
    } else if (kind == 1) {
        *where += " AND r.state IN (0, 200)";
    } else if (kind == 2) {
        *where += " AND r.author = ?";
        // No state condition is added here, so an author's uploads include those in states that
        // kind 1 leaves out.
        values->push_back(viewer.userId);
    } else if (kind == 3 || kind == 4) {
        *where += " AND r.id IN (SELECT template_id FROM resource_uses WHERE user_id = ? AND action = ?)";
        values->push_back(viewer.userId);
        // Kind 3 reads the marks left by the use action (5) and kind 4 those left by favouriting.
        // The 4 has to stay equal to kFavouriteMark, under which templateAction has CountOnce
        // store them.
        values->push_back(kind == 3 ? kUseAction : int64_t{4});
    } else {
        *where += " AND r.state = ?";
        values->push_back(kind == 5 ? int64_t{1} : int64_t{2});
    }
    return true;
}

// A record of a ready video names the video's stream, as the platform's converted videos do.
void NameVideoStreams(DemoContext& context, vqJson* body) {
    // The array may be absent, in which case the loop runs over an empty vector. Otherwise only
    // the pointers are copied, so the changes below reach the records inside the body.
    std::vector<vqJsonNode*>* records = body->getArray("data");
    for (vqJsonNode* node : records ? *records : std::vector<vqJsonNode*>{}) {
        vqJson* record = node ? node->getObject() : nullptr;
        const std::string video = record ? record->getString("video_id", "") : "";
        // All three conditions are needed: a video is named, its state is ready, and no address is
        // stored yet. A qn_url that came from the table is kept.
        if (!video.empty() && record->getInt("res_state", 0) == kVideoReady &&
            std::string(record->getString("qn_url", "")).empty())
            record->setStdString("qn_url", VideoStreamAddress(context, video));
    }
}

// The total comes from the caller because a page of a list holds fewer rows than the list. The SQL
// must select exactly the columns of kRecordSelect, since they are named by position.
DemoReply RecordsReply(DemoContext& context, const std::string& sql, const DbValues& values, int64_t total) {
    vqJson body;
    body.setInt64("total", total);
    body.appendArrayNode("data", nullptr);
    AppendRows(&body, "data", context.db.select(sql.c_str(), values),
               std::vector<DemoColumn>(std::begin(kRecordColumns), std::end(kRecordColumns)));
    // Runs after the rows are in the body, because it reads and edits the finished records.
    NameVideoStreams(context, &body);
    return JsonReply(body);
}

DemoReply listTemplates(const DemoRequest& request, DemoContext& context) {
    const std::optional<Viewer> viewer = ResourceViewerOf(context);
    if (!viewer)
        return ErrorReply(kResultNotAllowed, "The library is for teachers.");
    const std::optional<DemoPaging> paging = DemoPaging::Of(request, {"p", "size", 1, kMaxPageSize});
    const auto sort = Field(request, "order", 0, 6);
    std::string where;
    DbValues values;
    // Malformed paging or order is refused before any condition is built, and has its own reply,
    // unlike the fields that ListConditions checks.
    if (!paging || !sort)
        return DemoPaging::Refusal();
    // One reply covers both a field out of range and a list reserved for others. The text and
    // values may be half built at this point and are dropped.
    if (!ListConditions(request, *viewer, &where, &values))
        return ErrorReply(kResultNotAllowed, "This list is not yours to read.");
    // The count has to run before the two paging values are added: it shares the conditions but
    // has no LIMIT or OFFSET to bind them to.
    const int64_t total = DemoDatabase::toInt(
        context.db.selectOne(("SELECT COUNT(*) FROM resource_templates r" + where).c_str(), values, "0"));
    // Size first and offset second, as in "LIMIT ? OFFSET ?" at the end of the statement.
    values.push_back(paging->size);
    values.push_back(paging->offset());
    return RecordsReply(context, kRecordSelect + where + OrderOf(*sort) + " LIMIT ? OFFSET ?", values, total);
}

// "template_id": ids joined by ",".
DemoReply findTemplates(const DemoRequest& request, DemoContext& context) {
    const std::optional<Viewer> viewer = ResourceViewerOf(context);
    if (!viewer)
        return ErrorReply(kResultNotAllowed, "The library is for teachers.");
    const std::string text = request.param("template_id");
    DbValues values;
    std::string marks;
    // The bound is <= so that an empty text or a trailing comma still yields an empty piece for
    // BoundedNumber to judge. For "7,12" the pieces are "7" at 0 and "12" at 2; then from is 5,
    // past the size of 4, and the loop ends with marks "?,?".
    for (size_t from = 0; from <= text.size();) {
        const size_t comma = std::min(text.find(',', from), text.size());
        const auto id = BoundedNumber(text.substr(from, comma - from), 1, kMaxId);
        // The count is tested before the id is added, so 200 ids pass and the 201st refuses the
        // request. Repeated ids each count towards the limit, though IN answers a row once.
        if (!id || values.size() >= kMaxIdsAsked)
            return ErrorReply(kResultBadRequest, "Ask for up to 200 resource ids.");
        values.push_back(*id);
        marks += marks.empty() ? "?" : ",?";
        from = comma + 1;
    }
    // SeenBy adds its values here, after the ids, which matches the order of the question marks.
    // Ids that do not exist or that the viewer may not see drop out of the answer without an
    // error.
    const std::string where = " WHERE r.id IN (" + marks + ") AND " + SeenBy(*viewer, &values);
    // The total is the number of visible resources found, so it can be lower than the number of
    // ids asked for.
    return RecordsReply(
        context, kRecordSelect + where + " ORDER BY r.id", values,
        static_cast<int64_t>(
            context.db.select(("SELECT r.id FROM resource_templates r" + where).c_str(), values).size()));
}

// Fetching the content is a view, counted at once (the current viewer reports no view of its own) and
// marked, so that the older viewer's view report that follows the fetch counts nothing more.
DemoReply templateContent(const DemoRequest& request, DemoContext& context) {
    const std::optional<Viewer> viewer = ResourceViewerOf(context);
    // SeenResource gives 0 for a missing or malformed id, an unknown one and one the viewer may
    // not see, so the reply does not reveal which it was. Real ids start at 1, so 0 is free to
    // mean none.
    const int64_t id = viewer ? SeenResource(request, context, *viewer) : 0;
    if (id == 0)
        return ErrorReply(kResultNotFound, "No such resource.");
    // The count and the mark belong together: with the count alone, the view report that follows
    // would count the same look again. The && skips the mark when the update fails and hands that
    // failure to the transaction.
    context.db.transaction([&] {
        return context.db.run("UPDATE resource_templates SET cnt_view = cnt_view + 1 WHERE id = ?", {id}) &&
               context.db.run(
                   "INSERT OR REPLACE INTO resource_view_marks(user_id, template_id, at)"
                   " VALUES(?, ?, CAST(strftime('%s', 'now') AS INTEGER))",
                   {context.userId, id});
    });
    vqJson body;
    // The content travels as a string in "msg".
    body.setStdString("msg",
                      context.db.selectOne("SELECT content FROM resource_templates WHERE id = ?", {id}));
    return JsonReply(body);
}

// Counts a use (5) once per user; keeps a favourite (2, "cancel" 1 drops it) under the favourites' mark.
int64_t CountOnce(DemoContext& context, int64_t id, int64_t mark, const char* counter, bool cancel) {
    // User, resource, mark: the same order serves the SELECT, the INSERT and the DELETE below.
    const DbValues key = {context.userId, id, mark};
    const bool held =
        !context.db
             .selectOne("SELECT 1 FROM resource_uses WHERE user_id = ? AND template_id = ? AND action = ?",
                        key)
             .empty();
    // MAX keeps the counter from going below 0, for instance when a favourite is dropped whose
    // counter already stands at 0.
    const std::string count = std::string("UPDATE resource_templates SET ") + counter + " = MAX(" + counter +
                              " + ?, 0) WHERE id = ?";
    // Only a change of state moves the counter. Favouriting twice, or cancelling what is not held,
    // matches neither branch, so repeated requests leave it alone.
    if (!held && !cancel) {
        context.db.run("INSERT INTO resource_uses(user_id, template_id, action) VALUES(?, ?, ?)", key);
        context.db.run(count.c_str(), {int64_t{1}, id});
    } else if (held && cancel) {
        context.db.run("DELETE FROM resource_uses WHERE user_id = ? AND template_id = ? AND action = ?", key);
        context.db.run(count.c_str(), {int64_t{-1}, id});
    }
    const std::string total = std::string("SELECT ") + counter + " FROM resource_templates WHERE id = ?";
    return DemoDatabase::toInt(context.db.selectOne(total.c_str(), {id}, "0"));
}

// A score of 1 to 10, once per user; answers the number of scores and their sum.
std::optional<DemoReply> Score(const DemoRequest& request, DemoContext& context, int64_t id, vqJson* body) {
    // An empty result means success, with the body filled in; a reply in the result is a refusal
    // for the caller to return as it is.
    const auto score = BoundedNumber(request.param("score"), 1, kMaxScore);
    if (!score)
        return ErrorReply(kResultBadRequest, "A score is 1 to 10.");
    // This test is what limits a user to one score. It comes before both writes, so a refused
    // second score leaves the counters untouched.
    if (!context.db
             .selectOne("SELECT 1 FROM resource_scores WHERE user_id = ? AND template_id = ?",
                        {context.userId, id})
             .empty())
        return ErrorReply(kResultNotAllowed, "You have scored this resource.");
    context.db.run("INSERT INTO resource_scores(user_id, template_id, score) VALUES(?, ?, ?)",
                   {context.userId, id, *score});
    // The count and the sum move together, since sorting by mean score divides one by the other.
    context.db.run(
        "UPDATE resource_templates SET cnt_score = cnt_score + 1, sum_score = sum_score + ? WHERE id = ?",
        {*score, id});
    // Read back after the update, so the new score is included: after scores of 8 and 9, "total"
    // is 2 and "data" is 17. The first row is used without a test, which relies on the caller
    // having found the resource through SeenResource.
    const DbRows rows =
        context.db.select("SELECT cnt_score, sum_score FROM resource_templates WHERE id = ?", {id});
    body->setInt64("total", DemoDatabase::toInt(rows[0][0]));
    body->setInt64("data", DemoDatabase::toInt(rows[0][1]));
    return std::nullopt;
}

// A view reported within a minute of the same user's fetch of the content is the look the fetch counted.
void CountView(DemoContext& context, int64_t id) {
    // The mark is the row templateContent writes. One stamped at second 100 still covers a report
    // at 160, as 160 - 60 is 100, but not one at 161.
    const DbValues mark = {context.userId, id};
    const bool counted = !context.db
                              .selectOne(
                                  "SELECT 1 FROM resource_view_marks WHERE user_id = ? AND template_id = ?"
                                  " AND at >= CAST(strftime('%s', 'now') AS INTEGER) - 60",
                                  mark)
                              .empty();
    // The mark goes whether or not it was recent, so one fetch absorbs one report at most. A
    // second report within the same minute is counted as a new view.
    context.db.run("DELETE FROM resource_view_marks WHERE user_id = ? AND template_id = ?", mark);
    if (!counted)
        context.db.run("UPDATE resource_templates SET cnt_view = cnt_view + 1 WHERE id = ?", {id});
}

// Actions: 2 favourite, 3 view, 4 score, 5 use; each answers its counter in "total".
DemoReply templateAction(const DemoRequest& request, DemoContext& context) {
    const std::optional<Viewer> viewer = ResourceViewerOf(context);
    const int64_t id = viewer ? SeenResource(request, context, *viewer) : 0;
    if (id == 0)
        return ErrorReply(kResultNotFound, "No such resource.");
    // Comparing an empty optional with a number gives false, so a missing or out-of-range action
    // falls through to the last branch and is refused there.
    const auto action = BoundedNumber(request.param("action"), kFavouriteAction, kUseAction);
    vqJson body;
    if (action == kFavouriteAction) {
        // Only a "cancel" of exactly "1" drops the favourite; anything else, or nothing, keeps or
        // adds it.
        body.setInt64("total",
                      CountOnce(context, id, kFavouriteMark, "cnt_collect", request.param("cancel") == "1"));
    } else if (action == kViewAction) {
        CountView(context, id);
        body.setInt64("total", DemoDatabase::toInt(context.db.selectOne(
                                   "SELECT cnt_view FROM resource_templates WHERE id = ?", {id}, "0")));
    } else if (action == kScoreAction) {
        // Score fills in "total" and "data" itself and hands back a reply only when it refuses.
        if (std::optional<DemoReply> refusal = Score(request, context, id, &body))
            return *refusal;
    } else if (action == kUseAction) {
        // A use cannot be taken back: cancel is fixed to false and the request's own "cancel" is
        // not read.
        body.setInt64("total", CountOnce(context, id, kUseAction, "cnt_buy", false));
    } else {
        return ErrorReply(kResultBadRequest, "Unknown action.");
    }
    body.setInt("result", 0);
    return JsonReply(body);
}

DemoReply scored(const DemoRequest& request, DemoContext& context) {
    const std::optional<Viewer> viewer = ResourceViewerOf(context);
    const int64_t id = viewer ? SeenResource(request, context, *viewer) : 0;
    if (id == 0)
        return ErrorReply(kResultNotFound, "No such resource.");
    vqJson body;
    body.setInt("result", 0);
    // Makes the same test as Score, so 1 means that a further score by this user would be refused.
    body.setInt("scored",
                context.db
                        .selectOne("SELECT 1 FROM resource_scores WHERE user_id = ? AND template_id = ?",
                                   {context.userId, id})
                        .empty()
                    ? 0
                    : 1);
    return JsonReply(body);
}

// The author or an auditor removes a resource, with its uses and scores.
DemoReply removeTemplate(const DemoRequest& request, DemoContext& context) {
    const std::optional<Viewer> viewer = ResourceViewerOf(context);
    const int64_t id = viewer ? SeenResource(request, context, *viewer) : 0;
    if (id == 0)
        return ErrorReply(kResultNotFound, "No such resource.");
    const int64_t author = DemoDatabase::toInt(
        context.db.selectOne("SELECT author FROM resource_templates WHERE id = ?", {id}, "0"));
    // Seeing a resource is not enough to remove it: SeenResource also lets through teachers whom
    // its scope merely reaches, so authorship is checked separately.
    if (author != viewer->userId && !viewer->auditor)
        return ErrorReply(kResultNotAllowed, "Only its author or an auditor removes a resource.");
    // The resource's own row goes last, and the && stops at the first failure, so it is not
    // deleted when clearing its uses or scores failed.
    context.db.transaction([&] {
        return context.db.run("DELETE FROM resource_uses WHERE template_id = ?", {id}) &&
               context.db.run("DELETE FROM resource_scores WHERE template_id = ?", {id}) &&
               context.db.run("DELETE FROM resource_templates WHERE id = ?", {id});
    });
    return OkReply();
}

// A teacher's own copy of a resource: private, in the author's school and area.
// The form of a resource as the editor sends it.
struct TemplateForm {
    // Course, book version, volume, unit and section, in that order and always five once the form
    // is read. FormValues inserts them as a block, so a missing entry would shift every later
    // column.
    DbValues levels;
    int64_t type = 0;
    // The request's tag_open, or the scope the caller passed as the one to keep.
    int64_t scope = 0;
    int64_t grades = 0;
    int64_t problems = 0;
    std::string title;
    std::string summary;
    std::string content;
    std::string videoId;
    std::string keywords;
};

// Closes the gaps in the range: the bounds 0 to 7 used when reading the form also admit 0 and 2,
// which are no scopes.
bool IsScope(int64_t scope) {
    return scope == 1 || (scope >= 3 && scope <= 7);
}

// Private is anyone's, the school needs one, the nation and the areas the library's power; the scope a
// resource has already (keptScope) may always be sent back.
bool MayGive(const Viewer& viewer, int64_t scope, int64_t keptScope) {
    // Keeping a scope matters when an author without the power edits a resource an auditor opened
    // to scope 3: sending 3 back passes as the kept scope, while changing it to 5 is refused.
    return scope == 4 || scope == keptScope || (scope == 1 && viewer.school != 0) ||
           (scope >= 3 && viewer.auditor);
}

// A field that may be left out: its default then, else a number within the bounds.
std::optional<int64_t> OptionalNumber(const DemoRequest& request, const char* name, int64_t low, int64_t high,
                                      int64_t fallback) {
    // The fallback is returned without being held to the bounds, so it may be a value the request
    // itself could not send. Unlike Field, a missing name cannot be told apart from its default.
    return request.has(name) ? BoundedNumber(request.param(name), low, high)
                             : std::optional<int64_t>(fallback);
}

// A resource without a scope of its own (survey templates send none) keeps the one it has.
std::optional<TemplateForm> ReadTemplateForm(const DemoRequest& request, const Viewer& viewer,
                                             int64_t keptScope, std::string* fault) {
    TemplateForm form;
    // Only the kind and the title must be sent. Numbers left out take their defaults, and the
    // other texts may be empty.
    const auto type = BoundedNumber(request.param("template_type"), 1, kMaxId);
    const auto scope = OptionalNumber(request, "tag_open", 0, 7, keptScope);
    const auto grades = OptionalNumber(request, "grade_code", 0, kEveryGrade, 0);
    const auto problems = OptionalNumber(request, "problem_cnt", 0, kMaxProblems, 0);
    form.title = request.param("title");
    form.content = request.param("content");
    form.summary = request.param("summary");
    form.videoId = request.param("video_id");
    form.keywords = request.param("key_word");
    // Each optional is tested before it is read, so !scope has to stand before IsScope. Text sizes
    // are in bytes, not characters: 200 for title, video id and keywords, 262144 for content and
    // summary.
    if (!type || !scope || !IsScope(*scope) || !grades || !problems || form.title.empty() ||
        form.title.size() > kMaxTitle || form.content.size() > kMaxContent ||
        form.summary.size() > kMaxContent || form.videoId.size() > kMaxTitle ||
        form.keywords.size() > kMaxTitle) {
        *fault = "A resource has a kind, a title, a sharing scope and content of bounded size.";
        return std::nullopt;
    }
    // Comes after the shape test, so the scope is known to be a real one when the viewer's right
    // to give it is judged.
    if (!MayGive(viewer, *scope, keptScope)) {
        *fault = "That sharing scope is not yours to give.";
        return std::nullopt;
    }
    form.type = *type;
    form.scope = *scope;
    form.grades = *grades;
    form.problems = *problems;
    for (const char* level : {"course", "book_version", "node_vol", "node_unit", "node_section"}) {
        // A level left out becomes an optional holding 0, not an empty one, so it passes the test
        // below and is stored as 0. The test !id asks whether there is a number, not whether it is
        // zero.
        const auto id = request.has(level) ? BoundedNumber(request.param(level), 0, kMaxId) : 0;
        if (!id) {
            *fault = "Textbook levels are numbers.";
            return std::nullopt;
        }
        form.levels.push_back(*id);
    }
    return form;
}

// Compared by equality, so the store check applies to type 6 alone and not to kinds made of higher
// bits.
constexpr int64_t kCampaignTemplate = 6;

// A campaign template is a JSON object whose poster and rich content name uploaded objects only, never a
// file of the author's computer.
bool CampaignContentIsStored(const std::string& text, const std::string& baseUrl) {
    // Three checks in turn: the object as a whole, then the poster, then the rich content. A
    // missing or empty poster or content_detail passes, but content that is not JSON fails at
    // once.
    vqJson content;
    if (!content.parse(text.c_str()) || !ContentNamesStoreOnly(content, baseUrl))
        return false;
    const std::string poster = content.getString("poster", "");
    // The poster is a bare string, so it is wrapped in a small object under "rsc" to be put
    // through the same check as the rest.
    vqJson posterRef;
    if (!poster.empty() && (!posterRef.setString("rsc", poster.c_str()) ||
                            !ContentNamesStoreOnly(posterRef, baseUrl)))
        return false;
    // content_detail is JSON held as text inside the JSON, so it has to be parsed a second time
    // before the names in it can be checked.
    const std::string detail = content.getString("content_detail", "");
    vqJson items;
    return detail.empty() || (items.parse(detail.c_str()) && ContentNamesStoreOnly(items, baseUrl));
}

std::optional<TemplateForm> ReadStoredTemplateForm(const DemoRequest& request, const DemoContext& context,
                                                   const Viewer& viewer, int64_t keptScope,
                                                   std::string* fault) {
    // When the form is refused here, fault is already set and the empty form is passed on; the
    // campaign check then does not run.
    std::optional<TemplateForm> form = ReadTemplateForm(request, viewer, keptScope, fault);
    if (form && form->type == kCampaignTemplate && !CampaignContentIsStored(form->content, context.baseUrl)) {
        *fault = "A campaign template is a JSON object naming only objects of the store.";
        return std::nullopt;
    }
    return form;
}

// Kind, textbook levels, title, summary, content, video, scope, grades, keywords and question count, in the
// columns' order.
DbValues FormValues(const TemplateForm& form) {
    // Yields 14 values: the kind, five levels, four texts and four more. The INSERT and the UPDATE
    // that use them bind by position, so a change here must be made in both column lists.
    DbValues values = {form.type};
    values.insert(values.end(), form.levels.begin(), form.levels.end());
    for (const std::string* text : {&form.title, &form.summary, &form.content, &form.videoId})
        values.push_back(*text);
    values.push_back(form.scope);
    values.push_back(form.grades);
    // Keywords stand apart from the other texts because their column comes after the scope and the
    // grades.
    values.push_back(form.keywords);
    values.push_back(form.problems);
    return values;
}

// New resources and the library's private copies.
DemoReply addTemplate(const DemoRequest& request, DemoContext& context) {
    const std::optional<Viewer> viewer = ResourceViewerOf(context);
    if (!viewer)
        return ErrorReply(kResultNotAllowed, "The library is for teachers.");
    std::string fault;
    // A resource sent without a scope (a survey template) is the author's school's, else private.
    const int64_t defaultScope = viewer->school != 0 ? 1 : 4;
    // The default scope goes in as the one to keep, so it both fills in for a missing tag_open and
    // counts as allowed.
    const std::optional<TemplateForm> form =
        ReadStoredTemplateForm(request, context, *viewer, defaultScope, &fault);
    if (!form)
        return ErrorReply(kResultBadRequest, fault);
    DbValues values = FormValues(*form);
    // Author, school and area are taken from the viewer's own record and not from the request.
    // They bring the 14 form values to the 19 the INSERT binds.
    for (int64_t value : {viewer->userId, viewer->school, viewer->province, viewer->city, viewer->county})
        values.push_back(value);
    context.db.run(
        "INSERT INTO resource_templates(type, course, book_version, node_vol, node_unit, node_section,"
        " title, summary, content, video_id, tag_open, grade_code, key_word, problem_cnt, author, school_id,"
        " province, city, county) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        values);
    return OkReply();
}

// The author (or an auditor) changes a resource; an auditor corrects any. The reply's "msg" is the
// revision time.
DemoReply ReviseTemplate(const DemoRequest& request, DemoContext& context, bool correction) {
    const std::optional<Viewer> viewer = ResourceViewerOf(context);
    if (!viewer)
        return ErrorReply(kResultNotAllowed, "The library is for teachers.");
    const int64_t id = SeenResource(request, context, *viewer);
    if (id == 0)
        return ErrorReply(kResultNotFound, "No such resource.");
    const int64_t author = DemoDatabase::toInt(
        context.db.selectOne("SELECT author FROM resource_templates WHERE id = ?", {id}, "0"));
    // A correction needs the power even from the author; an ordinary change accepts either the
    // author or an auditor.
    if (correction ? !viewer->auditor : (author != viewer->userId && !viewer->auditor))
        return ErrorReply(kResultNotAllowed, correction ? "Only auditors correct resources."
                                                        : "Only its author or an auditor changes a resource.");
    if (!correction && request.param("revise_note").size() > kMaxTitle)
        return ErrorReply(kResultBadRequest, "The revision note is too long.");
    // The stored scope is read before the form, since it stands in for a missing tag_open and may
    // be sent back by an author who could not otherwise give it.
    const int64_t keptScope = DemoDatabase::toInt(
        context.db.selectOne("SELECT tag_open FROM resource_templates WHERE id = ?", {id}, "4"));
    std::string fault;
    const std::optional<TemplateForm> form =
        ReadStoredTemplateForm(request, context, *viewer, keptScope, &fault);
    if (!form)
        return ErrorReply(kResultBadRequest, fault);
    DbValues values = FormValues(*form);
    // The reviser and then the id complete the 16 values, the id last for the WHERE. Author,
    // school and area are not among the columns set, so a resource revised by an auditor still
    // belongs to its author.
    values.push_back(viewer->userId);
    values.push_back(id);
    context.db.run(
        "UPDATE resource_templates SET type = ?, course = ?, book_version = ?, node_vol = ?, node_unit = ?,"
        " node_section = ?, title = ?, summary = ?, content = ?, video_id = ?, tag_open = ?, grade_code = ?,"
        " key_word = ?, problem_cnt = ?, revise_user_id = ?, cnt_revise = cnt_revise + 1 WHERE id = ?",
        values);
    // Milliseconds since the system clock's epoch, whereas the revise_time in a list record is in
    // seconds.
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    // The error helper carries a success here: the code is 0 and the message is the time.
    return ErrorReply(0, std::to_string(now));
}

DemoReply modifyTemplate(const DemoRequest& request, DemoContext& context) {
    return ReviseTemplate(request, context, false);
}

DemoReply correctTemplate(const DemoRequest& request, DemoContext& context) {
    return ReviseTemplate(request, context, true);
}

DemoReply setTop(const DemoRequest& request, DemoContext& context) {
    const std::optional<Viewer> viewer = ResourceViewerOf(context);
    // The power is tested before the resource is looked up. Since an auditor's condition in SeenBy
    // is 1, the lookup that follows only checks that the resource exists.
    if (!viewer || !viewer->auditor)
        return ErrorReply(kResultNotAllowed, "Only auditors pin resources.");
    const int64_t id = SeenResource(request, context, *viewer);
    const auto top = BoundedNumber(request.param("is_top"), 0, 1);
    if (id == 0 || !top)
        return ErrorReply(kResultBadRequest, "Name a resource and 0 or 1.");
    // The flag shows its effect in the default order of OrderOf; the other orders ignore it.
    context.db.run("UPDATE resource_templates SET is_top = ? WHERE id = ?", {*top, id});
    return OkReply();
}

// A resource's reviews, oldest first: for its author and for auditors.
DemoReply auditLog(const DemoRequest& request, DemoContext& context) {
    const std::optional<Viewer> viewer = ResourceViewerOf(context);
    const int64_t id = viewer ? SeenResource(request, context, *viewer) : 0;
    if (id == 0)
        return ErrorReply(kResultNotFound, "No such resource.");
    const int64_t author = DemoDatabase::toInt(
        context.db.selectOne("SELECT author FROM resource_templates WHERE id = ?", {id}, "0"));
    // Teachers whom the scope reaches get past SeenResource, so the reviews need this narrower
    // test.
    if (!viewer->auditor && author != context.userId)
        return ErrorReply(kResultNotAllowed, "Only the author and the reviewers read its reviews.");
    vqJson body;
    body.setInt("result", 0);
    body.appendArrayNode("data", nullptr);
    // The four names pair by position with the selected columns. As in the records, in_time is
    // computed from an age in days, so a larger age is an earlier review.
    AppendRows(
        &body, "data",
        context.db.select("SELECT template_id, op_user, op_state,"
                          " CAST(strftime('%s', 'now', '-' || age_days || ' days') AS INTEGER)"
                          " FROM resource_audits WHERE template_id = ? ORDER BY age_days DESC LIMIT 200",
                          {id}),
        {{"template_id", DemoColumn::Int},
         {"op_user", DemoColumn::Int},
         {"op_state", DemoColumn::Int},
         {"in_time", DemoColumn::Int}});
    return JsonReply(body);
}

}  // namespace

// The routes ask only for a session. That the user is a teacher, and may see or change the
// resource, is checked in each handler through ResourceViewerOf, so a new handler has to do the
// same.
void AddTeachingResourceRoutes(DemoRouter& router) {
    router.add("GET", "/rest/hwtemplate/auditlog.ashx", DemoAccess::Session, auditLog);
    router.add("POST", "/rest/hwtemplate/gettemplate.ashx", DemoAccess::Session, listTemplates);
    router.add("POST", "/rest/hwtemplate/findbyres.ashx", DemoAccess::Session, findTemplates);
    router.add("GET", "/rest/hwtemplate/problem.ashx", DemoAccess::Session, templateContent);
    router.add("GET", "/rest/hwtemplate/hwaction.ashx", DemoAccess::Session, templateAction);
    router.add("GET", "/rest/hwtemplate/scored.ashx", DemoAccess::Session, scored);
    router.add("GET", "/rest/hwtemplate/removetemplate.ashx", DemoAccess::Session, removeTemplate);
    router.add("POST", "/rest/hwtemplate/addtemplate.ashx", DemoAccess::Session, addTemplate);
    router.add("POST", "/rest/hwtemplate/modifytemplate.ashx", DemoAccess::Session, modifyTemplate);
    router.add("POST", "/rest/hwtemplate/foolish/revise", DemoAccess::Session, correctTemplate);
    router.add("GET", "/rest/hwtemplate/top.ashx", DemoAccess::Session, setTop);
}

// Read from the database at each call, so a change of role, school or power takes effect with the
// next request. The left join keeps a teacher whose school has no row; an inner join would turn
// that teacher away.
std::optional<DemoResourceViewer> ResourceViewerOf(DemoContext& context) {
    DbRows rows = context.db.select(
        "SELECT u.role, u.school_id, s.province, s.city, s.county FROM users u LEFT JOIN schools s ON"
        " s.id = u.school_id WHERE u.id = ?",
        {context.userId});
    // An unknown user and one who is not a teacher both give no viewer, and the handlers answer
    // that with a refusal.
    if (rows.empty() || DemoDatabase::toInt(rows[0][0]) != kTeacherRole)
        return std::nullopt;
    DemoResourceViewer viewer{context.userId, DemoDatabase::toInt(rows[0][1]),
                              DemoDatabase::toInt(rows[0][2]), DemoDatabase::toInt(rows[0][3]),
                              DemoDatabase::toInt(rows[0][4])};
    // It is enough that the list of areas is not empty: the areas themselves are not kept, so an
    // auditor's power here covers the whole library.
    viewer.auditor = !PowerAreas(context, kLibraryApp).empty();
    return viewer;
}

int64_t SeenResource(const DemoRequest& request, DemoContext& context, const DemoResourceViewer& viewer) {
    const auto id = BoundedNumber(request.param("template_id"), 1, kMaxId);
    if (!id)
        return 0;
    // The id is bound first because its question mark precedes those of SeenBy, which appends the
    // viewer's values when the text is built on the next lines.
    DbValues values = {*id};
    const std::string sql =
        "SELECT r.id FROM resource_templates r WHERE r.id = ? AND " + SeenBy(viewer, &values);
    // When no row matches, the default "0" becomes the 0 that callers test for.
    return DemoDatabase::toInt(context.db.selectOne(sql.c_str(), values, "0"));
}

}  // namespace demo
