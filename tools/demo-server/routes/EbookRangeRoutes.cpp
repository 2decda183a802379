// The catalogue's range of the textbooks: the stages that have books, a stage's subjects and a subject's
// volumes (grades), each with its number of books. Administrators asking with is_admin also see books
// that wait for their audit.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/DemoSessions.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <cstdint>
#include <optional>
#include <string>

namespace demo {
namespace {

// The condition and its bound values grow together: the values must stand in the order of the "?"
// in "where".
struct RangeQuery {
    int64_t voice = 0;
    bool all = false;  // every status, for an administrator
    DbValues values;
    std::string where;
};

// Builds the filter that the three range calls share. "ids" names the parameters that narrow the
// range, and each one is required; a missing flag or id that BoundedNumber does not accept ends in
// nullopt.
std::optional<RangeQuery> ReadQuery(const DemoRequest& request, DemoContext& context,
                                    std::initializer_list<const char*> ids) {
    RangeQuery query;
    const std::optional<int64_t> voice = BoundedNumber(request.param("is_voice"), 0, 1);
    const std::optional<int64_t> admin = BoundedNumber(request.param("is_admin"), 0, 1);
    if (!voice || !admin)
        return std::nullopt;
    // Asking with is_admin is not enough: the user must also be in ebook_admins. Anyone else gets
    // no error, just the books of status 200.
    query.all =
        *admin == 1 &&
        !context.db.selectOne("SELECT 1 FROM ebook_admins WHERE user_id = ?", {context.userId}).empty();
    query.where = query.all ? "is_voice = ?" : "status = 200 AND is_voice = ?";
    query.values.push_back(*voice);
    // The name serves both as request parameter and as column and goes into the SQL as text, so it
    // must come from a constant in the code; the sender's number is bound. For is_voice=0,
    // is_admin=0 and stage_id=2 the result is "status = 200 AND is_voice = ? AND stage_id = ?"
    // with the values 0 and 2.
    for (const char* name : ids) {
        const std::optional<int64_t> id = BoundedNumber(request.param(name), 1, 1000);
        if (!id)
            return std::nullopt;
        query.where += std::string(" AND ") + name + " = ?";
        query.values.push_back(*id);
    }
    return query;
}

// Runs one grouped count over the books. idColumn is the grouping column and also the reply's key,
// while nameColumn may be any SQL expression and is sent under nameKey. Both go into the statement
// as text, so callers pass only literals.
DemoReply Range(const DemoRequest& request, DemoContext& context, std::initializer_list<const char*> ids,
                const char* idColumn, const char* nameKey, const char* nameColumn) {
    const std::optional<RangeQuery> query = ReadQuery(request, context, ids);
    if (!query)
        return ErrorReply(kResultBadRequest, "Say which books and which part of the range.");
    // MIN picks a single name per group, so books that share an id but differ in the spelling of
    // the name still form one entry, and COUNT covers them all.
    const std::string sql = std::string("SELECT ") + idColumn + ", MIN(" + nameColumn +
                            "), COUNT(*) FROM ebooks WHERE " + query->where + " GROUP BY " + idColumn +
                            " ORDER BY " + idColumn + " LIMIT 200";
    vqJson body;
    // Set beforehand so that "data" is an array even when no book matches.
    body.setEmptyArray("data");
    AppendRows(&body, "data", context.db.select(sql.c_str(), query->values),
               {{idColumn, DemoColumn::Int}, {nameKey}, {"cnt", DemoColumn::Int}});
    return JsonReply(body);
}

}  // namespace

void AddEbookRangeRoutes(DemoRouter& router) {
    router.add("GET", "/ebook/stage", DemoAccess::Session,
               [](const DemoRequest& request, DemoContext& context) {
                   // The stage's name is looked up in ebook_stages by a subquery; the other two
                   // calls take the name from a column of the books themselves.
                   return Range(
                       request, context, {}, "stage_id", "stage_name",
                       "(SELECT stage_name FROM ebook_stages WHERE ebook_stages.stage_id = ebooks.stage_id)");
               });
    router.add("GET", "/ebook/stage_subject", DemoAccess::Session,
               [](const DemoRequest& request, DemoContext& context) {
                   return Range(request, context, {"stage_id"}, "subject_id", "subject_name", "subject_name");
               });
    router.add(
        "GET", "/ebook/stage_subject_grade", DemoAccess::Session,
        [](const DemoRequest& request, DemoContext& context) {
            return Range(request, context, {"stage_id", "subject_id"}, "grade", "grade_name", "grade_name");
        });
}

}  // namespace demo
