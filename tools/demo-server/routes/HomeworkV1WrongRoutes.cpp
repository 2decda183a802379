// The wrong-question books of the first-design homework: one pupil's answered items with his mastery and note,
// read by the pupil, his parent or a teacher of his class and changed only by the pupil or his parent; a
// class's pupils with their counts for a teacher of the class or a holder of app 1044's power over its school;
// the items and the statistics of a class, school or area for who teaches, administers or holds that power
// over it. Every value is bounded and bound.

#include "tools/demo-server/routes/HomeworkV1WrongRoutes.h"

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/routes/DemoDocuments.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace demo {
namespace {

constexpr int64_t kMaxId = 2147483647;
constexpr int kMaxPageSize = 50;
// Bounds both the item digest and, in UpdateWrongItem, the homework id.
constexpr size_t kMaxDigest = 64;
constexpr size_t kMaxNote = 64 * 1024;
constexpr int kNotYours = 30001;
constexpr int kHomeworkApp = 1044;

// Role 1 marks a pupil in the users table.
bool IsPupil(DemoContext& context, int64_t pupil) {
    return !context.db.selectOne("SELECT 1 FROM users WHERE id = ? AND role = 1", {pupil}).empty();
}

// The pupil himself or his parent.
bool ActsFor(DemoContext& context, int64_t pupil) {
    // The pupil test comes first, so a user who is not a pupil cannot pass by naming his own id.
    return IsPupil(context, pupil) &&
           (pupil == context.userId ||
            !context.db.selectOne("SELECT 1 FROM parents WHERE parent_id = ? AND child_id = ?", {context.userId, pupil})
                 .empty());
}

// A teacher of the pupil's class, by the classes he teaches or is the class teacher of.
bool TeachesPupil(DemoContext& context, int64_t pupil) {
    // The numbered placeholders let the user's id be bound once and used in both EXISTS branches.
    // The first finds a teaching entry for the pupil's class, the second a user with role 3 whose
    // own class_id is that class.
    return !context.db
                .selectOne("SELECT 1 FROM users p WHERE p.id = ?1 AND p.role = 1 AND ("
                           " EXISTS(SELECT 1 FROM teaching t WHERE t.teacher_id = ?2 AND t.class_id = p.class_id) OR"
                           " EXISTS(SELECT 1 FROM users t WHERE t.id = ?2 AND t.role = 3 AND t.class_id = p.class_id))",
                           {pupil, context.userId})
                .empty();
}

// The homework's stored item of that digest, parsed into out; false when there is none.
bool FindItem(DemoContext& context, const std::string& hwId, const std::string& md5, vqJson* out) {
    vqJson items;
    const std::string stored = context.db.selectOne("SELECT items FROM hw2_homework WHERE id = ?", {hwId});
    if (stored.empty() || !items.parse(("{\"a\":" + stored + "}").c_str()) || items.getArray("a") == nullptr)
        return false;
    for (vqJsonNode* node : *items.getArray("a")) {
        vqJson* item = node && node->kind == vqJsonNode::kObject ? node->getObject() : nullptr;
        if (item != nullptr && md5 == item->getString("item_md5", "")) {
            std::string text;
            item->toString(&text);
            return out->parse(text.c_str());
        }
    }
    return false;
}

// A filter of 0 (all) to high; nullopt for anything else.
std::optional<int64_t> Filter(const DemoRequest& request, const char* name, int64_t high) {
    // A filter that was not sent counts as 0, which the query reads as no filter. One that was
    // sent but is out of range gives nullopt, so the caller refuses instead of quietly listing
    // everything.
    return request.has(name) ? BoundedNumber(request.param(name), 0, high) : std::optional<int64_t>(0);
}

DemoReply ListMyItems(const DemoRequest& request, DemoContext& context) {
    auto paging = DemoPaging::Of(request, {"page_index", "page_size", 1, kMaxPageSize});
    if (!paging)
        return DemoPaging::Refusal();
    auto pupil = BoundedNumber(request.param("user_id"), 1, kMaxId);
    // A missing or unreadable user_id gets the same refusal as a pupil the user may not read.
    if (!pupil || !(ActsFor(context, *pupil) || TeachesPupil(context, *pupil)))
        return ErrorReply(kNotYours, "That pupil's book is not yours to read.");
    auto master = Filter(request, "master_state", 5);
    auto result = Filter(request, "result_state", 3);
    if (!master || !result)
        return ErrorReply(kResultBadRequest, "The filters could not be read.");
    vqJson body;
    body.setInt("result", 0);
    body.setEmptyArray("list_item");
    // Each filter is bound twice, once for the test against 0 that switches it off and once for
    // the comparison. The two subqueries count the same digest over all pupils and homeworks, so
    // they show how everyone did on the item. Homework and digest follow the day in the order so
    // that rows of one day keep their places from page to page.
    const DbRows rows = context.db.select(
        "SELECT w.hw_id, w.item_md5, w.answer_body, w.result_state, w.master_state, w.note,"
        " (SELECT COUNT(*) FROM hw2_wrong_items o WHERE o.item_md5 = w.item_md5 AND o.result_state = 1),"
        " (SELECT COUNT(*) FROM hw2_wrong_items o WHERE o.item_md5 = w.item_md5 AND o.result_state = 2)"
        " FROM hw2_wrong_items w WHERE w.stu_id = ? AND (? = 0 OR w.master_state = ?) AND (? = 0 OR w.result_state = ?)"
        " ORDER BY w.answer_day DESC, w.hw_id, w.item_md5 LIMIT ? OFFSET ?",
        {*pupil, *master, *master, *result, *result, paging->size, paging->offset()});
    for (const DbRow& row : rows) {
        auto* item = new vqJson();
        // An item that its homework no longer holds is dropped. This happens after LIMIT was
        // applied, so a page can be shorter than page_size without being the last one. The object
        // was not appended to the reply yet and has to be deleted here.
        if (!FindItem(context, row[0], row[1], item)) {
            delete item;
            continue;
        }
        // These are written over the stored item after it was parsed, so the pupil's own values
        // replace members of the same name.
        item->setStdString("hw_id", row[0]);
        item->setStdString("answer_body", row[2]);
        item->setInt64("result_state", DemoDatabase::toInt(row[3]));
        item->setInt64("master_state", DemoDatabase::toInt(row[4]));
        item->setStdString("note", row[5]);
        item->setInt64("public_right", DemoDatabase::toInt(row[6]));
        item->setInt64("public_wrong", DemoDatabase::toInt(row[7]));
        body.appendObjectToArray("list_item", item, true);
    }
    return JsonReply(body);
}


// The school of a class, 0 for none.
int64_t SchoolOfClass(DemoContext& context, int64_t classId) {
    // The fallback "0" stands for a class that does not exist, and callers pass the result on as a
    // school id without testing it.
    return DemoDatabase::toInt(context.db.selectOne("SELECT school_id FROM classes WHERE id = ?", {classId}, "0"));
}

// Whether the user holds app 1044's power over the school's province, city or county (or the platform).
bool HasPowerOverSchool(DemoContext& context, int64_t school) {
    // Platform-wide power is settled first, without looking at the school or going through the
    // areas.
    if (HasPlatformWidePower(context, kHomeworkApp))
        return true;
    for (int64_t area : PowerAreas(context, kHomeworkApp))
        if (!context.db.selectOne("SELECT 1 FROM schools WHERE id = ? AND ? IN (province, city, county)", {school, area})
                 .empty())
            return true;
    return false;
}

// Takes the user as a parameter because ListClassItems asks it about the named teacher as well as
// the signed-in one. Either a teaching entry or being the class's role 3 user is enough.
bool TeachesClass(DemoContext& context, int64_t user, int64_t classId) {
    return !context.db
                .selectOne("SELECT 1 FROM teaching WHERE teacher_id = ?1 AND class_id = ?2 UNION "
                           "SELECT 1 FROM users WHERE id = ?1 AND class_id = ?2 AND role = 3",
                           {user, classId})
                .empty();
}

bool AdministersSchool(DemoContext& context, int64_t school) {
    return !context.db.selectOne("SELECT 1 FROM users WHERE id = ? AND school_admin = 1 AND school_id = ?",
                                 {context.userId, school})
                .empty();
}

// A class book: the user teaches the class or holds the power over its school; the user named is the
// user himself or another teacher of the class.
DemoReply ListClassItems(const DemoRequest& request, DemoContext& context) {
    auto paging = DemoPaging::Of(request, {"page_index", "page_size", 1, kMaxPageSize});
    if (!paging)
        return DemoPaging::Refusal();
    auto classId = BoundedNumber(request.param("class_id"), 1, kMaxId);
    auto named = BoundedNumber(request.param("user_id"), 1, kMaxId);
    if (!classId || !named)
        return ErrorReply(kNotYours, "That class is not yours to read.");
    // Two questions are asked: whether the signed-in user may read the class, and whether the
    // named user fits. Someone with power over the school may name himself without teaching there,
    // but any other name must belong to a teacher of the class.
    const bool allowed = TeachesClass(context, context.userId, *classId) ||
                         HasPowerOverSchool(context, SchoolOfClass(context, *classId));
    if (!allowed || (*named != context.userId && !TeachesClass(context, *named, *classId)))
        return ErrorReply(kNotYours, "That class is not yours to read.");
    vqJson body;
    body.setInt("result", 0);
    body.setEmptyArray("list_item");
    AppendRows(&body, "list_item",
               context.db.select(
                   "SELECT u.id, SUM(w.result_state = 1), SUM(w.result_state = 2), SUM(w.result_state = 3),"
                   " SUM(w.master_state = 1), SUM(w.master_state = 2), SUM(w.master_state = 3),"
                   " SUM(w.master_state = 4), SUM(w.master_state = 5)"
                   " FROM users u JOIN hw2_wrong_items w ON w.stu_id = u.id AND w.class_id = ?"
                   " WHERE u.role = 1 AND u.class_id = ? GROUP BY u.id ORDER BY u.id LIMIT ? OFFSET ?",
                   {*classId, *classId, paging->size, paging->offset()}),
               {{"user_id", DemoColumn::Int}, {"right_num", DemoColumn::Int}, {"wrong_num", DemoColumn::Int},
                {"indeterminate_num", DemoColumn::Int}, {"master1", DemoColumn::Int}, {"master2", DemoColumn::Int},
                {"master3", DemoColumn::Int}, {"master4", DemoColumn::Int}, {"master5", DemoColumn::Int}});
    return JsonReply(body);
}

// The classes a scope of the zone list or the statistics covers, as SQL over classes c joined to their
// school s, with its values; nullopt when the user may not read it.
struct Scope {
    // Holds one placeholder, and values holds its one value. A query that uses it relies on the
    // aliases c and s, and must bind these values at the place where the text is inserted.
    std::string where;
    DbValues values;
};

// The field name ends up in the SQL text, so it must come from a fixed list in the code and never
// from a request. RequestScope and Totals both pass literals; the id is bound.
std::optional<Scope> ScopeOf(DemoContext& context, const char* field, int64_t id) {
    const std::string name = field;
    if (name == "cls") {
        // A class can be read by its teachers, by the administrator of its school or through power
        // over that school; a school by the last two only.
        if (!TeachesClass(context, context.userId, id) && !AdministersSchool(context, SchoolOfClass(context, id)) &&
            !HasPowerOverSchool(context, SchoolOfClass(context, id)))
            return std::nullopt;
        return Scope{"c.id = ?", {id}};
    }
    if (name == "sch") {
        if (!AdministersSchool(context, id) && !HasPowerOverSchool(context, id))
            return std::nullopt;
        return Scope{"c.school_id = ?", {id}};
    }
    const std::vector<int64_t> areas = PowerAreas(context, kHomeworkApp);
    // Without platform-wide power, the id asked for must itself be among the user's areas.
    if (!HasPlatformWidePower(context, kHomeworkApp) && std::find(areas.begin(), areas.end(), id) == areas.end())
        return std::nullopt;
    return Scope{"s." + name + " = ?", {id}};
}

// The narrowest area a request names: class, school, county, city, province.
std::optional<Scope> RequestScope(const DemoRequest& request, DemoContext& context) {
    // The first field present decides, even when it fails. A request with cls=0 and a valid
    // province is refused rather than widened to the province, and one that names no field at all
    // is refused too.
    for (const char* field : {"cls", "sch", "county", "city", "province"}) {
        if (!request.has(field))
            continue;
        auto id = BoundedNumber(request.param(field), 1, kMaxId);
        return id ? ScopeOf(context, field, *id) : std::nullopt;
    }
    return std::nullopt;
}

DemoReply ListZoneItems(const DemoRequest& request, DemoContext& context) {
    auto paging = DemoPaging::Of(request, {"page", "page_size", 1, kMaxPageSize});
    if (!paging)
        return DemoPaging::Refusal();
    std::optional<Scope> scope = RequestScope(request, context);
    if (!scope)
        return ErrorReply(kNotYours, "That area is not yours to read.");
    // An empty filter takes the value that excludes nothing: no minimum, a rate of 100, and the
    // full range of days accepted here.
    auto minSubmit = BoundedNumber(request.param("min_submit").empty() ? "0" : request.param("min_submit"), 0, kMaxId);
    auto maxRate = BoundedNumber(request.param("max_rate").empty() ? "100" : request.param("max_rate"), 0, 100);
    auto begin = BoundedNumber(request.param("begin_day").empty() ? "0" : request.param("begin_day"), 0, 99991231);
    auto end = BoundedNumber(request.param("end_day").empty() ? "99991231" : request.param("end_day"), 0, 99991231);
    if (!minSubmit || !maxRate || !begin || !end)
        return ErrorReply(kResultBadRequest, "The filters could not be read.");
    // The binding order follows the SQL text: the scope's value first, then the days, the minimum,
    // the rate, the page size and the offset. Moving a condition in the query means moving its
    // value here.
    DbValues values = scope->values;
    for (int64_t value : {*begin, *end, *minSubmit, *maxRate, paging->size, paging->offset()})
        values.emplace_back(std::in_place_type<int64_t>, value);
    // Entries are grouped by digest, so a question used in several homeworks becomes one row; its
    // w.hw_id comes from one row of the group, and FindItem looks there. The rate is compared
    // without dividing: 3 right of 4 with max_rate 70 gives 300 <= 280 and is dropped, with 75 it
    // gives 300 <= 300 and stays.
    const std::string sql =
        "SELECT w.hw_id, w.item_md5, COUNT(DISTINCT w.hw_id), COUNT(*), SUM(w.result_state = 1),"
        " SUM(w.result_state = 2) FROM hw2_wrong_items w JOIN classes c ON c.id = w.class_id"
        " JOIN schools s ON s.id = c.school_id WHERE " + scope->where +
        " AND w.answer_day BETWEEN ? AND ? GROUP BY w.item_md5 HAVING COUNT(*) >= ?"
        " AND SUM(w.result_state = 1) * 100 <= ? * COUNT(*) ORDER BY w.item_md5 LIMIT ? OFFSET ?";
    vqJson body;
    body.setInt("result", 0);
    body.setEmptyArray("data");
    for (const DbRow& row : context.db.select(sql.c_str(), values)) {
        auto* item = new vqJson();
        // As in ListMyItems, an item that cannot be found is dropped after paging, and its unused
        // object is deleted.
        if (!FindItem(context, row[0], row[1], item)) {
            delete item;
            continue;
        }
        // cnt_pub is the number of homeworks with the item and cnt_sub the number of entries.
        // Right and wrong can add up to less than cnt_sub, since entries in result state 3 count
        // only in the total.
        item->setInt64("cnt_pub", DemoDatabase::toInt(row[2]));
        item->setInt64("cnt_sub", DemoDatabase::toInt(row[3]));
        item->setInt64("cnt_right", DemoDatabase::toInt(row[4]));
        item->setInt64("cnt_wrong", DemoDatabase::toInt(row[5]));
        body.appendObjectToArray("data", item, true);
    }
    return JsonReply(body);
}

// The teaching resources holding an item: none of the seeded items is in one.
DemoReply FindItemResources(const DemoRequest& request, DemoContext&) {
    // The digest is only checked for its length; nothing is looked up, so each accepted request
    // gets the same empty list.
    const std::string md5 = request.param("item");
    if (md5.empty() || md5.size() > kMaxDigest)
        return ErrorReply(kResultBadRequest, "The item could not be read.");
    vqJson body;
    body.setInt("result", 0);
    body.setEmptyArray("data");
    return JsonReply(body);
}

// The statistics of an area by its next level: a school by its classes, an area by its schools.
DemoReply Totals(const DemoRequest& request, DemoContext& context) {
    auto area = BoundedNumber(request.param("area"), 1, kMaxId);
    auto type = BoundedNumber(request.param("area_type"), 1, 4);
    if (!area || !type)
        return ErrorReply(kResultBadRequest, "The area could not be read.");
    const char* const fields[] = {"province", "city", "county", "sch"};
    // The type was bounded to 1 to 4, so the index stays within the array: 1 picks "province" and
    // 4 picks "sch".
    std::optional<Scope> scope = ScopeOf(context, fields[*type - 1], *area);
    if (!scope)
        return ErrorReply(kNotYours, "That area is not yours to read.");
    const bool school = *type == 4;
    // The left join keeps classes without entries. For those SUM gives NULL, which COALESCE turns
    // into 0, and COUNT(w.stu_id) gives 0 where COUNT(*) would give 1. The type in each row is
    // that of the next level: a school row carries 4, which can be sent back as area_type to open
    // that school, while a class row carries 5, which this handler does not accept.
    const std::string sql = std::string("SELECT ") + (school ? "c.id, 5, c.name" : "s.id, 4, s.name") +
                            ", COUNT(DISTINCT w.hw_id || '/' || w.item_md5), COUNT(w.stu_id),"
                            " COALESCE(SUM(w.result_state = 1), 0), COALESCE(SUM(w.result_state = 2), 0)"
                            " FROM classes c JOIN schools s ON s.id = c.school_id"
                            " LEFT JOIN hw2_wrong_items w ON w.class_id = c.id WHERE " + scope->where +
                            " GROUP BY " + (school ? "c.id" : "s.id") + " ORDER BY 1";
    vqJson body;
    body.setInt("result", 0);
    body.setEmptyArray("data");
    AppendRows(&body, "data", context.db.select(sql.c_str(), scope->values),
               {{"area_id", DemoColumn::Int}, {"area_type", DemoColumn::Int}, {"area_name", DemoColumn::Text},
                {"cnt_pub", DemoColumn::Int}, {"cnt_sub", DemoColumn::Int}, {"cnt_right", DemoColumn::Int},
                {"cnt_wrong", DemoColumn::Int}});
    return JsonReply(body);
}

}  // namespace

// Uses ActsFor alone, so a teacher who may read the book through ListMyItems cannot change it. The
// right to the pupil is checked before the other values are judged.
DemoReply UpdateWrongItem(const DemoRequest& request, DemoContext& context) {
    auto pupil = BoundedNumber(request.param("user_id"), 1, kMaxId);
    auto master = BoundedNumber(request.param("master_state"), 1, 5);
    auto result = BoundedNumber(request.param("result_state"), 1, 3);
    const std::string md5 = request.param("item_md5");
    const std::string hwId = request.param("hw_id");
    if (!pupil || !ActsFor(context, *pupil))
        return ErrorReply(kNotYours, "That pupil's book is not yours to change.");
    if (!master || !result || md5.empty() || md5.size() > kMaxDigest || hwId.empty() || hwId.size() > kMaxDigest)
        return ErrorReply(kResultBadRequest, "The item could not be read.");
    // An absent note and an empty one differ: without the parameter the CASE keeps the stored
    // note, while an empty parameter clears it.
    const bool withNote = request.has("note");
    const std::string note = request.param("note");
    if (note.size() > kMaxNote)
        return ErrorReply(kResultBadRequest, "The note is too long.");
    // Asked first because an UPDATE that matches no row still succeeds, and the request would then
    // be answered as saved.
    if (context.db.selectOne("SELECT 1 FROM hw2_wrong_items WHERE stu_id = ? AND hw_id = ? AND item_md5 = ?",
                             {*pupil, hwId, md5})
            .empty())
        return ErrorReply(kNotYours, "That item is not in the pupil's book.");
    const bool saved = context.db.run(
        "UPDATE hw2_wrong_items SET master_state = ?, result_state = ?, note = CASE WHEN ? THEN ? ELSE note END"
        " WHERE stu_id = ? AND hw_id = ? AND item_md5 = ?",
        {*master, *result, static_cast<int64_t>(withNote ? 1 : 0), note, *pupil, hwId, md5});
    return saved ? OkReply() : ErrorReply(kResultBadRequest, "The item could not be saved.");
}

// UpdateWrongItem is not registered here; it stands outside the anonymous namespace so that other
// code can call it. Of these handlers, FindItemResources alone makes no check of the user's
// rights, as it reads no data.
void AddHomeworkV1WrongRoutes(DemoRouter& router) {
    router.add("POST", "/hw2/list_hw_my_item.ashx", DemoAccess::Session, ListMyItems);
    router.add("POST", "/hw2/list_hw_class_item.ashx", DemoAccess::Session, ListClassItems);
    router.add("POST", "/rest/item/list.ashx", DemoAccess::Session, ListZoneItems);
    router.add("GET", "/rest/item/findhw.ashx", DemoAccess::Session, FindItemResources);
    router.add("POST", "/rest/item/totaled.ashx", DemoAccess::Session, Totals);
}

}  // namespace demo
