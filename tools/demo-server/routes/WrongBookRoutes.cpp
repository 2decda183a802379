// The homework service's wrong-question books: a class's wrongly answered questions with their correct
// rates and the class's pupils with their figures, for the teachers of the class; a pupil's own wrong
// questions with the mastery the pupil marks, for the pupil, the pupil's parents and the class's teachers.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <optional>
#include <string>

namespace demo {
namespace {

constexpr int64_t kMaxId = 2147483647;
constexpr int64_t kFirstDay = 19700101;
constexpr int64_t kLastDay = 29991231;
constexpr int64_t kMaxPageSize = 50;
constexpr int64_t kNotMastered = 1;
constexpr int64_t kMastered = 2;
// The day a question was set, as year * 10000 + month * 100 + day, from the seed's age in days.
constexpr const char* kDay = "CAST(strftime('%Y%m%d', 'now', '-' || q.age_days || ' days') AS INTEGER)";

bool TeachesClass(DemoContext& context, int64_t classId) {
    return !context.db
                .selectOne(
                    "SELECT 1 FROM teaching WHERE teacher_id = ? AND class_id = ? UNION "
                    "SELECT 1 FROM users WHERE id = ? AND role = 3 AND class_id = ?",
                    {context.userId, classId, context.userId, classId})
                .empty();
}

// The pupil, a parent of the pupil, or a teacher of the pupil's class.
bool MaySeePupil(DemoContext& context, int64_t pupilId) {
    if (pupilId == context.userId)
        return true;
    if (!context.db
             .selectOne("SELECT 1 FROM parents WHERE parent_id = ? AND child_id = ?",
                        {context.userId, pupilId})
             .empty())
        return true;
    const int64_t classId = DemoDatabase::toInt(
        context.db.selectOne("SELECT class_id FROM users WHERE id = ? AND role = 1", {pupilId}, "0"));
    return classId > 0 && TeachesClass(context, classId);
}

bool MayMarkPupil(DemoContext& context, int64_t pupilId) {
    return pupilId == context.userId ||
           !context.db
                .selectOne("SELECT 1 FROM parents WHERE parent_id = ? AND child_id = ?",
                           {context.userId, pupilId})
                .empty();
}

// The filters every list shares: the day range and the course (-1 all).
struct Filters {
    int64_t begin = kFirstDay;
    int64_t end = kLastDay;
    int64_t course = -1;
};

std::optional<Filters> FiltersOf(const DemoRequest& request) {
    const auto begin = BoundedNumber(request.param("begin_day"), kFirstDay, kLastDay);
    const auto end = BoundedNumber(request.param("end_day"), kFirstDay, kLastDay);
    const auto course = BoundedNumber(request.param("course"), -1, kMaxId);
    if (!begin || !end || !course)
        return std::nullopt;
    return Filters{*begin, *end, *course};
}

// The stored question with the members the lists add.
vqJson* ItemOf(const DbRow& row, int64_t right, int64_t wrong) {
    auto* item = new vqJson();
    if (!item->parse(row[0].c_str()))
        item->setInt("item_type", 0);
    item->setStdString("hw_id", row[1]);
    item->setStdString("item_md5", row[2]);
    item->setInt64("course", DemoDatabase::toInt(row[3]));
    item->setInt64("cnt_right", right);
    item->setInt64("cnt_wrong", wrong);
    return item;
}

DemoReply courses(const DemoRequest& request, DemoContext& context) {
    const auto classId = BoundedNumber(request.param("class_id"), 1, kMaxId);
    if (!classId)
        return ErrorReply(kResultBadRequest, "The class is named by its id.");
    const bool member = TeachesClass(context, *classId) ||
                        !context.db
                             .selectOne(
                                 "SELECT 1 FROM users WHERE id = ? AND class_id = ? UNION SELECT 1 FROM "
                                 "parents p JOIN users u ON u.id = p.child_id WHERE p.parent_id = ? AND "
                                 "u.class_id = ?",
                                 {context.userId, *classId, context.userId, *classId})
                             .empty();
    if (!member)
        return ErrorReply(kResultNotAllowed, "This is not your class.");
    vqJson body;
    body.setEmptyArray("data");
    AppendRows(
        &body, "data",
        context.db.select("SELECT DISTINCT c.id, c.name FROM wrong_questions q JOIN courses c ON c.id = "
                          "q.course WHERE q.class_id = ? ORDER BY c.id",
                          {*classId}),
        {{"course_id", DemoColumn::Int}, {"course_name"}});
    return JsonReply(body);
}

DemoReply classItems(const DemoRequest& request, DemoContext& context) {
    const auto classId = BoundedNumber(request.param("cls"), 1, kMaxId);
    const auto maxRate = BoundedNumber(request.param("max_rate"), 0, 100);
    const std::optional<Filters> filters = FiltersOf(request);
    const auto paging = DemoPaging::Of(request, {"page", "page_size", 1, kMaxPageSize});
    if (!classId || !maxRate || !filters || !paging)
        return ErrorReply(kResultBadRequest, "The class, the filters or the page are not known.");
    if (!TeachesClass(context, *classId))
        return ErrorReply(kResultNotAllowed, "Only the class's teachers see its wrong questions.");
    // A ceiling of 0 lists every rate.
    const std::string sql =
        std::string(
            "SELECT q.item, q.hw_id, q.item_md5, q.course, SUM(a.right_answer), COUNT(*) - "
            "SUM(a.right_answer) FROM wrong_questions q JOIN wrong_answers a ON a.question_id = q.id "
            "WHERE q.class_id = ? AND ") +
        kDay +
        " BETWEEN ? AND ? AND (? = -1 OR q.course = ?) GROUP BY q.id HAVING ? = 0 OR "
        "SUM(a.right_answer) * 100 <= ? * COUNT(*) ORDER BY q.age_days, q.id LIMIT ? OFFSET ?";
    const DbRows rows =
        context.db.select(sql.c_str(), {*classId, filters->begin, filters->end, filters->course,
                                        filters->course, *maxRate, *maxRate, paging->size, paging->offset()});
    vqJson body;
    body.setEmptyArray("data");
    for (const DbRow& row : rows)
        body.appendObjectToArray("data",
                                 ItemOf(row, DemoDatabase::toInt(row[4]), DemoDatabase::toInt(row[5])), true);
    return JsonReply(body);
}

DemoReply classStudents(const DemoRequest& request, DemoContext& context) {
    const auto classId = BoundedNumber(request.param("class_id"), 1, kMaxId);
    if (!classId)
        return ErrorReply(kResultBadRequest, "The class is named by its id.");
    if (!TeachesClass(context, *classId))
        return ErrorReply(kResultNotAllowed, "Only the class's teachers see its pupils' figures.");
    const DbRows rows = context.db.select(
        "SELECT u.id, u.name, COALESCE(SUM(a.right_answer), 0), COUNT(a.user_id) - "
        "COALESCE(SUM(a.right_answer), 0), "
        "COALESCE(SUM(a.right_answer = 0 AND a.master_state = 1), 0), "
        "COALESCE(SUM(a.right_answer = 0 AND a.master_state = 2), 0) FROM users u LEFT JOIN wrong_answers a "
        "ON "
        "a.user_id = u.id WHERE u.class_id = ? AND u.role = 1 GROUP BY u.id ORDER BY u.id",
        {*classId});
    vqJson body;
    auto* data = new vqJson();
    data->setEmptyArray("list_item");
    AppendRows(data, "list_item", rows,
               {{"user_id", DemoColumn::Int},
                {"user_name"},
                {"right_num", DemoColumn::Int},
                {"wrong_num", DemoColumn::Int},
                {"master2", DemoColumn::Int},
                {"master6", DemoColumn::Int}});
    body.setObject("data", data, true);
    return JsonReply(body);
}

DemoReply pupilItems(const DemoRequest& request, DemoContext& context) {
    const auto pupilId = BoundedNumber(request.param("stuid"), 1, kMaxId);
    const auto state = BoundedNumber(request.param("master_state"), 0, kMastered);
    const std::optional<Filters> filters = FiltersOf(request);
    const auto paging = DemoPaging::Of(request, {"page_index", "page_size", 1, kMaxPageSize});
    if (!pupilId || !state || !filters || !paging)
        return ErrorReply(kResultBadRequest, "The pupil, the filters or the page are not known.");
    if (!MaySeePupil(context, *pupilId))
        return ErrorReply(kResultNotAllowed, "You may not see this pupil's wrong questions.");
    const DbRow summary = context.db.select(
        "SELECT COUNT(*), COALESCE(SUM(right_answer), 0), COALESCE(SUM(right_answer = 0), 0), "
        "COALESCE(SUM(right_answer = 0 AND master_state = 1), 0), COALESCE(SUM(right_answer = 0 AND "
        "master_state = 2), 0) FROM wrong_answers WHERE user_id = ?",
        {*pupilId})[0];
    const std::string sql =
        std::string(
            "SELECT q.item, q.hw_id, q.item_md5, q.course, a.master_state, a.answer FROM wrong_questions q JOIN "
            "wrong_answers a ON a.question_id = q.id WHERE a.user_id = ? AND a.right_answer = 0 AND ") +
        kDay +
        " BETWEEN ? AND ? AND (? = -1 OR q.course = ?) AND (? = 0 OR a.master_state = ?) "
        "ORDER BY q.age_days, q.id LIMIT ? OFFSET ?";
    const DbRows rows =
        context.db.select(sql.c_str(), {*pupilId, filters->begin, filters->end, filters->course,
                                        filters->course, *state, *state, paging->size, paging->offset()});
    vqJson body;
    auto* data = new vqJson();
    auto* figures = new vqJson();
    const char* names[] = {"sub_sum", "right", "wrong", "master2", "master6"};
    for (size_t i = 0; i < summary.size() && i < 5; ++i)
        figures->setInt64(names[i], DemoDatabase::toInt(summary[i]));
    data->setObject("tj_hw_item", figures, true);
    data->setEmptyArray("list_item");
    for (const DbRow& row : rows) {
        vqJson* item = ItemOf(row, 0, 1);
        item->setInt64("master_state", DemoDatabase::toInt(row[4]));
        // The pupil's own choice, as a hand-in sends it.
        item->setStdString("answer_options", row[5]);
        data->appendObjectToArray("list_item", item, true);
    }
    body.setObject("data", data, true);
    return JsonReply(body);
}

DemoReply updateMastery(const DemoRequest& request, DemoContext& context) {
    const auto pupilId = BoundedNumber(request.param("user_id"), 1, kMaxId);
    const auto state = BoundedNumber(request.param("master_state"), kNotMastered, kMastered);
    const std::string homeworkId = request.param("hw_id");
    const std::string md5 = request.param("item_md5");
    if (!pupilId || !state || homeworkId.empty() || homeworkId.size() > 64 || md5.empty() || md5.size() > 64)
        return ErrorReply(kResultBadRequest, "The question and the state are not known.");
    if (!MayMarkPupil(context, *pupilId))
        return ErrorReply(kResultNotAllowed, "Only the pupil and the pupil's parents mark mastery.");
    const int64_t questionId =
        DemoDatabase::toInt(context.db.selectOne("SELECT q.id FROM wrong_questions q JOIN wrong_answers a ON "
                                                 "a.question_id = q.id WHERE q.hw_id = ? AND "
                                                 "q.item_md5 = ? AND a.user_id = ? AND a.right_answer = 0",
                                                 {homeworkId, md5, *pupilId}, "0"));
    if (questionId == 0)
        return ErrorReply(kResultNotFound, "The pupil has no such wrong question.");
    if (!context.db.run("UPDATE wrong_answers SET master_state = ? WHERE question_id = ? AND user_id = ?",
                        {*state, questionId, *pupilId}))
        return ErrorReply(kResultBadRequest, "The mastery was not kept.");
    return OkReply();
}

}  // namespace

void AddWrongBookRoutes(DemoRouter& router) {
    router.add("GET", "/hw3/rest/wronghw/get_course", DemoAccess::Session, courses);
    router.add("POST", "/hw3/rest/wronghw/list_view_hw_item_stat", DemoAccess::Session, classItems);
    router.add("GET", "/hw3/rest/teacher/list_hw_class_item", DemoAccess::Session, classStudents);
    router.add("GET", "/hw3/rest/student/list_hw_my_item", DemoAccess::Session, pupilItems);
    router.add("GET", "/hw3/rest/student/hw_update_item", DemoAccess::Session, updateMastery);
}

}  // namespace demo
