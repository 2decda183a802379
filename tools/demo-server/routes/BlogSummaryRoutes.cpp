// The blog app's counts and people: a writer's statistics and blog counts, the public blogs of a class, a
// school or an area, and the paged lists of whom a user follows and who follows him. Every call needs a
// session; the private, favourite and manager-deleted counts are answered only to their owner. Every value
// is bound and every page bounded.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <cstdint>
#include <optional>
#include <string>

namespace demo {
namespace {

// Answers blog counts and follow lists by building SQL from fixed fragments and binding the ids
// that come with a request. Each handler checks its parameters first and replies with an error
// before a query runs. A writer's summary is built in userSummary, while a class, school or area
// ends in publicCount and countReply, and both paths share one condition for what counts as
// public. The two follow lists are a single query whose columns are swapped by a flag. Nothing
// here writes to the database.
constexpr int64_t kMaxId = (int64_t{1} << 31) - 1;
// Public blogs that neither their writer removed nor a manager deleted.
const char* const kPublic = " b.del = 0 AND (b.tag & 1) != 0 AND (b.tag & 16) = 0";

// Reads the single value of an aggregate query as a number. The queries passed in have no GROUP
// BY, so they yield one row even when nothing matches.
int64_t countOf(DemoContext& context, const std::string& sql, const DbValues& values) {
    return DemoDatabase::toInt(context.db.selectOne(sql.c_str(), values));
}

// The condition is joined into the SQL as it stands, so it must be the server's own text with
// exactly one placeholder, which the id fills. Its columns need the "b." prefix of the alias that
// kPublic also relies on.
int64_t publicCount(DemoContext& context, const std::string& condition, int64_t id) {
    return countOf(context, std::string("SELECT COUNT(*) FROM blog b WHERE") + kPublic + " AND " + condition,
                   {id});
}

DemoReply userSummary(int64_t user, DemoContext& context) {
    vqJson body;
    vqJson* data = body.getObject("data", true);
    // Ends in an open WHERE clause, so the counts below narrow it by appending " AND ..." and
    // still bind just the one user id.
    const std::string writer = std::string("SELECT COUNT(*) FROM blog b WHERE") + kPublic + " AND b.user_id = ?";
    data->setInt64("cnt_pub", countOf(context, writer, {user}));
    data->setInt64("cnt_rh", countOf(context, writer + " AND b.is_award != 0", {user}));
    data->setInt64("cnt_rec", countOf(context, writer + " AND (b.tag & 8) != 0", {user}));
    // SUM over no rows is NULL in SQL, so COALESCE turns a writer without public blogs into 0
    // views.
    data->setInt64("cnt_view",
                   countOf(context,
                           std::string("SELECT COALESCE(SUM(b.cnt_view), 0) FROM blog b WHERE") + kPublic +
                               " AND b.user_id = ?",
                           {user}));
    data->setInt64("cnt_follow", countOf(context, "SELECT COUNT(*) FROM blog_follows WHERE user_id = ?", {user}));
    data->setInt64("cnt_fan", countOf(context, "SELECT COUNT(*) FROM blog_follows WHERE writer_id = ?", {user}));
    // For anyone but the owner the three keys below are left out of the reply, not sent as 0.
    if (user == context.userId) {
        // Counts blogs with bit 16 that the writer has not removed as well. A blog with tag 17 (16
        // + 1) is counted here and not in "cnt_pub".
        data->setInt64("cnt_del", countOf(context,
                                          "SELECT COUNT(*) FROM blog WHERE del = 0 AND (tag & 16) != 0 AND "
                                          "user_id = ?",
                                          {user}));
        // Bit 16 wins over bit 2: a blog with tag 18 (16 + 2) counts as deleted, not as private,
        // so no blog is in both counts.
        data->setInt64("cnt_prv", countOf(context,
                                          "SELECT COUNT(*) FROM blog WHERE del = 0 AND (tag & 2) != 0 AND "
                                          "(tag & 16) = 0 AND user_id = ?",
                                          {user}));
        // A favourite counts while its blog is public or the user's own. The parentheses are
        // needed because AND binds tighter than OR; without them the user's own blogs would match
        // whoever collected them. The user is bound twice, once for each placeholder.
        data->setInt64("cnt_fav", countOf(context,
                                          std::string("SELECT COUNT(*) FROM blog_collects c JOIN blog b ON "
                                                      "b.id = c.blog_id WHERE c.user_id = ? AND (") +
                                              kPublic + " OR b.user_id = ?)",
                                          {user, user}));
    }
    return JsonReply(body);
}

// Uses the same "data" and "cnt_pub" keys as a writer's summary, so a reader finds the public
// count in one place for all of them.
DemoReply countReply(int64_t count) {
    vqJson body;
    body.getObject("data", true)->setInt64("cnt_pub", count);
    return JsonReply(body);
}

DemoReply summary(const DemoRequest& request, DemoContext& context) {
    // The presence of "user_id" decides the branch, so it wins over "zone_id" and "act". A
    // malformed one is refused instead of falling through to the class or school count.
    if (request.has("user_id")) {
        const std::optional<int64_t> user = BoundedNumber(request.param("user_id"), 1, kMaxId);
        if (!user)
            return ErrorReply(kResultBadRequest, "A writer is asked by his id.");
        return userSummary(*user, context);
    }
    const std::optional<int64_t> zone = BoundedNumber(request.param("zone_id"), 1, kMaxId);
    const int act = request.intParam("act");
    if (!zone || (act != 1 && act != 2))
        return ErrorReply(kResultBadRequest, "A class (act 2) or a school (act 1) is asked by its id.");
    return countReply(publicCount(context, act == 2 ? "b.class_id = ?" : "b.school_id = ?", *zone));
}

DemoReply areaSummary(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> area = BoundedNumber(request.param("area_id"), 1, kMaxId);
    const int type = request.intParam("area_type");
    // The level's column is chosen here, never taken from the request.
    const char* column = type == 1 ? "province" : type == 2 ? "city" : type == 3 ? "county" : nullptr;
    if (!area || !column)
        return ErrorReply(kResultBadRequest, "An area is asked by its id and level (1 to 3).");
    // With "area_type" 2 the condition becomes "b.school_id IN (SELECT id FROM schools WHERE city
    // = ?)", so blogs are placed by their school's area.
    return countReply(publicCount(
        context, std::string("b.school_id IN (SELECT id FROM schools WHERE ") + column + " = ?)", *area));
}

// The people a user follows (fans: who follow him), "op_state" 3 where both follow each other.
DemoReply people(const DemoRequest& request, DemoContext& context, bool follows) {
    const std::optional<int64_t> user = BoundedNumber(request.param("user_id"), 1, kMaxId);
    const std::optional<DemoPaging> paging =
        DemoPaging::Of(request, {"page_index", "page_size", 1, DemoPaging::kMaxPageSize});
    if (!user)
        return ErrorReply(kResultBadRequest, "A user is asked by his id.");
    if (!paging)
        return DemoPaging::Refusal();
    // A row of blog_follows says that user_id follows writer_id. "mine" is the column that holds
    // the asked user and "theirs" the one that holds the people listed.
    const char* const mine = follows ? "user_id" : "writer_id";
    const char* const theirs = follows ? "writer_id" : "user_id";
    // EXISTS looks for the mirrored row: if user 5 follows 9, the row (5, 9) is matched by (9, 5).
    // The fixed order keeps people from shifting between pages, and the size and offset go in as
    // text only after DemoPaging has read them as numbers.
    const std::string sql = std::string("SELECT f.") + theirs +
                            ", EXISTS (SELECT 1 FROM blog_follows back WHERE back." + mine + " = f." + theirs +
                            " AND back." + theirs + " = f." + mine + ") FROM blog_follows f WHERE f." + mine +
                            " = ? ORDER BY f." + theirs + " LIMIT " + std::to_string(paging->size) +
                            " OFFSET " + std::to_string(paging->offset());
    vqJson body;
    // Counts the whole list, not the page, so a page past the end still reports the full total.
    body.setInt64("total", countOf(context, std::string("SELECT COUNT(*) FROM blog_follows WHERE ") + mine + " = ?",
                                   {*user}));
    body.setEmptyArray("data");
    for (const DbRow& row : context.db.select(sql.c_str(), {*user})) {
        auto* item = new vqJson();
        item->setInt64("opp_user_id", DemoDatabase::toInt(row[0]));
        // 3 means both directions exist; otherwise 1 in the list of followed people and 2 in the
        // list of fans.
        item->setInt("op_state", DemoDatabase::toInt(row[1]) != 0 ? 3 : (follows ? 1 : 2));
        item->setInt64("in_time", 0);
        body.appendObjectToArray("data", item, true);
    }
    return JsonReply(body);
}

DemoReply follows(const DemoRequest& request, DemoContext& context) {
    return people(request, context, true);
}

DemoReply fans(const DemoRequest& request, DemoContext& context) {
    return people(request, context, false);
}

}  // namespace

void AddBlogSummaryRoutes(DemoRouter& router) {
    router.add("GET", "/rest/blog/summary.ashx", DemoAccess::Session, summary);
    router.add("GET", "/rest/blog/areasummary", DemoAccess::Session, areaSummary);
    router.add("POST", "/rest/blog/getfollow", DemoAccess::Session, follows);
    router.add("POST", "/rest/blog/getfans", DemoAccess::Session, fans);
}

}  // namespace demo
