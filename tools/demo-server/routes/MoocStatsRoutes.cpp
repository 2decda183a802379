// A course's play statistics for the course's author and the course app's managers; a teacher may see the
// classes he teaches. Ids arrive as a JSON list of numbers, at most 1000; the column summed by is chosen
// from a fixed table, never from the request.

#include "tools/demo-server/routes/MoocStatsRoutes.h"

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/routes/DemoDocuments.h"
#include "tools/demo-server/routes/DemoScoreAccess.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace demo {
namespace {

constexpr int kCourseApp = 1155;
// summary runs one query for each id, so this also caps the queries of a single request.
constexpr size_t kMaxIds = 1000;
// Checked before parsing. A full list fits: 1000 ids of ten digits with their commas and brackets
// take 11001 bytes.
constexpr size_t kMaxListBytes = 16 * 1024;
// 2147483647, the largest signed 32-bit number; the shift is done in 64 bits because 1 << 31 does
// not fit an int.
constexpr int64_t kMaxId = (int64_t{1} << 31) - 1;

struct Scope {
    const char* field;
    // Pasted into the SQL text, since a placeholder can stand for a value but not for a column
    // name.
    const char* column;
};

// Each list field and the column of a learner's row it sums by.
constexpr Scope kScopes[] = {{"provinces", "s.province"},
                             {"cities", "s.city"},
                             {"counties", "s.county"},
                             {"school_ids", "u.school_id"},
                             {"class_ids", "u.class_id"}};

// The ids of a list field: nullopt when it is no list of positive ids or too long.
std::optional<std::vector<int64_t>> idsOf(const std::string& text) {
    vqJson json;
    // The bare list is wrapped into an object so that getArray can fetch it by name: "[3,5]" is
    // parsed as {"ids":[3,5]}.
    if (text.size() > kMaxListBytes || !json.parse(("{\"ids\":" + text + "}").c_str()))
        return std::nullopt;
    std::vector<vqJsonNode*>* list = json.getArray("ids");
    if (!list || list->size() > kMaxIds)
        return std::nullopt;
    std::vector<int64_t> ids;
    for (vqJsonNode* node : *list) {
        // A null node or one that is no integer becomes 0, which the range check below refuses
        // together with the whole list.
        const int64_t id = node && (node->kind == vqJsonNode::kInt || node->kind == vqJsonNode::kInt64)
                               ? node->getNumberAsInt64()
                               : 0;
        if (id <= 0 || id > kMaxId)
            return std::nullopt;
        ids.push_back(id);
    }
    // An empty list is a valid result, and duplicates stay in the order sent.
    return ids;
}

// The author of the course, nullopt when there is none.
std::optional<int64_t> authorOf(DemoContext& context, int64_t courseId) {
    const DbRows rows = context.db.select("SELECT user_id FROM mooc_courses WHERE id = ?", {courseId});
    if (rows.empty())
        return std::nullopt;
    return DemoDatabase::toInt(rows[0][0]);
}

bool seesEverything(DemoContext& context, int64_t author) {
    return author == context.userId || HoldsAppPower(context, kCourseApp);
}

// An empty list counts as not taught: the loop would find nothing to object to, and the caller
// would pass without teaching any class.
bool teachesAll(DemoContext& context, const std::vector<int64_t>& classes) {
    for (int64_t id : classes)
        if (!ScoreTeachesClass(context, id))
            return false;
    return !classes.empty();
}

DemoReply summary(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> course = BoundedNumber(request.param("_id"), 1, kMaxId);
    const Scope* scope = nullptr;
    // The loop has no break, so the later table entry wins when several fields are sent: with
    // "cities" and "class_ids" it sums by class.
    for (const Scope& candidate : kScopes)
        if (request.has(candidate.field))
            scope = &candidate;
    // Without a scope the ids are nullopt too, so the check below also guarantees that scope is
    // not null from there on.
    const std::optional<std::vector<int64_t>> ids = scope ? idsOf(request.param(scope->field)) : std::nullopt;
    if (!course || !ids)
        return ErrorReply(kResultBadRequest, "A course and one list of area, school or class ids.");
    const std::optional<int64_t> author = authorOf(context, *course);
    if (!author)
        return ErrorReply(kResultNotFound, "There is no such course.");
    const bool classesOnly = std::string(scope->field) == "class_ids";
    // A teacher gets through only with class ids, and only when he teaches all of them; one
    // foreign class refuses the whole request.
    if (!seesEverything(context, *author) && !(classesOnly && teachesAll(context, *ids)))
        return ErrorReply(kResultNotAllowed, "Only the course's author and managers see its statistics.");
    // COALESCE is needed because SUM over no rows is NULL. The LEFT JOIN keeps learners without a
    // school, who can still match by class.
    const std::string sql = std::string(
                                "SELECT COUNT(*), COALESCE(SUM(p.progress), 0) FROM mooc_progress p JOIN "
                                "users u ON u.id = p.user_id LEFT JOIN schools s ON s.id = u.school_id "
                                "WHERE p.course_id = ? AND ") +
                            scope->column + " = ?";
    vqJson body;
    body.setEmptyArray("data");
    for (int64_t id : *ids) {
        const DbRows rows = context.db.select(sql.c_str(), {*course, id});
        // Ids without learners get no line, so the reply may be shorter than the list sent; "flag"
        // tells which id a line belongs to.
        if (rows.empty() || DemoDatabase::toInt(rows[0][0]) == 0)
            continue;
        auto* line = new vqJson();
        line->setInt64("flag", id);
        line->setInt64("members", DemoDatabase::toInt(rows[0][0]));
        line->setInt64("progress", DemoDatabase::toInt(rows[0][1]));
        body.appendObjectToArray("data", line, true);
    }
    return JsonReply(body);
}

// Where summary adds learners up, this lists the learners of one class in the order of their
// names, at most 1000. The rights are checked only after the course is known to exist, because
// they depend on its author.
DemoReply details(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> course = BoundedNumber(request.param("_id"), 1, kMaxId);
    const std::optional<int64_t> classId = BoundedNumber(request.param("class_id"), 1, kMaxId);
    if (!course || !classId)
        return ErrorReply(kResultBadRequest, "A course and a class.");
    const std::optional<int64_t> author = authorOf(context, *course);
    if (!author)
        return ErrorReply(kResultNotFound, "There is no such course.");
    if (!seesEverything(context, *author) && !ScoreTeachesClass(context, *classId))
        return ErrorReply(kResultNotAllowed, "Only the course's author, managers and the class's teachers.");
    vqJson body;
    body.setEmptyArray("data");
    for (const DbRow& row :
         context.db.select("SELECT p.user_id, p.progress, p.attach FROM mooc_progress p JOIN users "
                           "u ON u.id = p.user_id WHERE p.course_id = ? AND u.class_id = ? "
                           "ORDER BY u.name LIMIT 1000",
                           {*course, *classId})) {
        auto* member = new vqJson();
        member->setInt64("user_id", DemoDatabase::toInt(row[0]));
        member->setInt64("progress", DemoDatabase::toInt(row[1]));
        member->setStdString("attach", row[2]);
        body.appendObjectToArray("data", member, true);
    }
    return JsonReply(body);
}

}  // namespace

void AddMoocStatsRoutes(DemoRouter& router) {
    router.add("POST", "/appframework/play/summary", DemoAccess::Session, summary);
    router.add("POST", "/appframework/play/details", DemoAccess::Session, details);
}

}  // namespace demo
