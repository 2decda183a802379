// The first-design evaluation statistics: a school's classes, grades and pupils with each quality item's
// score in the current period (the sum of the answers of every evaluation of a pupil, averaged over a class's
// pupils) against its highest score, and the terms in which a pupil or a class was evaluated. Teachers read
// the classes of their school and the pupils of the classes they teach; a school's administrator reads all of
// his school.

#include "base/vqJson.h"
#include "tools/demo-server/DemoEvaluationAccess.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace demo {
namespace {

using Access = DemoEvaluationAccess;

// Every evaluator kind adds up to the highest score of a question.
constexpr int64_t kEvaluatorKinds = 3;
// TermOf reads these as inclusive ends: month 1 still counts as the first term and month 7 still
// as the second.
constexpr int64_t kFirstTermEndMonth = 1;
constexpr int64_t kSecondTermEndMonth = 7;

DemoReply Refused() {
    return ErrorReply(kResultNotAllowed, "These statistics are not yours to see.");
}

// The year and month whose evaluations count as current. Both stay 0 for a school without a row in
// eval_periods, and the queries then look for year 0 and month 0.
struct Period {
    int64_t year = 0;
    int64_t month = 0;
};

// Reads one row per school and takes the first. Callers fetch the period once and hand it on, so
// all pupils of a list are measured against the same month.
Period PeriodOfSchool(DemoDatabase& db, int64_t schoolId) {
    const DbRows rows = db.select("SELECT year, month FROM eval_periods WHERE school_id = ?", {schoolId});
    return rows.empty() ? Period{} : Period{DemoDatabase::toInt(rows[0][0]), DemoDatabase::toInt(rows[0][1])};
}

// What was reached and what could be reached for one item. Totals fills total and leaves score at
// 0; PupilScores and the averages fill score.
struct ItemScore {
    int64_t score = 0;
    int64_t total = 0;
};
using ItemScores = std::map<int64_t, ItemScore>;

// The highest score of each item in the school's template of the grade (the platform's default until the
// school keeps one).
ItemScores Totals(DemoDatabase& db, int64_t schoolId, int64_t grade) {
    // The inner query takes each question's best option and the outer one adds these up per item.
    // An item with two questions whose best options score 5 and 10 gets 15, times 3 evaluator
    // kinds = 45.
    const char* sql =
        "SELECT q.item_id, SUM((SELECT MAX(o.score) FROM eval_options o WHERE o.question_id = q.id)) "
        "FROM eval_questions q WHERE q.school_id = ? AND q.grade = ? AND q.removed = 0 GROUP BY q.item_id";
    DbRows rows = db.select(sql, {schoolId, grade});
    // The fallback takes the questions of school 0 whatever their grade. It also applies when all
    // the school's questions for the grade are marked removed, since those are filtered out above.
    if (rows.empty())
        rows = db.select("SELECT q.item_id, SUM((SELECT MAX(o.score) FROM eval_options o WHERE o.question_id = q.id)) "
                         "FROM eval_questions q WHERE q.school_id = 0 AND q.removed = 0 GROUP BY q.item_id",
                         {});
    ItemScores totals;
    for (const DbRow& row : rows)
        totals[DemoDatabase::toInt(row[0])].total = DemoDatabase::toInt(row[1]) * kEvaluatorKinds;
    return totals;
}

// Starts from a copy of the totals, so an item without answers keeps its highest score and a score
// of 0. The sum runs over all evaluations of the month, whoever made them, and an answered item
// that the totals lack is added with a total of 0.
ItemScores PupilScores(DemoDatabase& db, int64_t pupilId, const Period& period, const ItemScores& totals) {
    ItemScores scores = totals;
    for (const DbRow& row : db.select("SELECT a.item_id, SUM(a.score) FROM eval_answers a JOIN eval_evaluations e ON "
                                      "e.id = a.evaluation_id WHERE e.student_id = ? AND e.year = ? AND e.month = ? "
                                      "GROUP BY a.item_id",
                                      {pupilId, period.year, period.month}))
        scores[DemoDatabase::toInt(row[0])].score = DemoDatabase::toInt(row[1]);
    return scores;
}

// Walks the item table rather than the scores, so each reply lists the same items in the same
// order, with 0 of 0 for those the map lacks. A score whose item is not in eval_items does not
// appear.
void AppendItems(DemoDatabase& db, vqJson* owner, const ItemScores& scores) {
    owner->setEmptyArray("items");
    for (const DbRow& item : db.select("SELECT id, name FROM eval_items ORDER BY id", {})) {
        auto found = scores.find(DemoDatabase::toInt(item[0]));
        auto* object = new vqJson();
        object->setInt64("id", DemoDatabase::toInt(item[0]));
        object->setStdString("name", item[1]);
        object->setInt64("score", found == scores.end() ? 0 : found->second.score);
        object->setInt64("total", found == scores.end() ? 0 : found->second.total);
        owner->appendObjectToArray("items", object, true);
    }
}

// An unknown class gives grade 0.
int64_t ClassGrade(DemoDatabase& db, int64_t classId) {
    return DemoDatabase::toInt(db.selectOne("SELECT grade FROM classes WHERE id = ?", {classId}, "0"));
}

// The average of the item scores of the class's pupils.
ItemScores ClassScores(DemoDatabase& db, int64_t schoolId, int64_t classId) {
    const Period period = PeriodOfSchool(db, schoolId);
    const ItemScores totals = Totals(db, schoolId, ClassGrade(db, classId));
    // Copied from the totals so that each total is there once; the loop below adds up the scores
    // and leaves total alone.
    ItemScores sum = totals;
    const DbRows pupils = db.select("SELECT id FROM users WHERE class_id = ? AND role = 1 ORDER BY id", {classId});
    for (const DbRow& pupil : pupils)
        for (const auto& [item, score] : PupilScores(db, DemoDatabase::toInt(pupil[0]), period, totals))
            sum[item].score += score.score;
    // Pupils without answers count with 0 and lower the average: 40, 35 and 0 give 75 / 3 = 25.
    // The division drops the remainder, an empty class is caught before it would divide by zero,
    // and the cast keeps the arithmetic signed.
    for (auto& [item, score] : sum)
        score.score = pupils.empty() ? 0 : score.score / static_cast<int64_t>(pupils.size());
    return sum;
}

// Expects rows of class id and grade in that order, and checks no rights, so the handlers must do
// that first. ClassScores queries once per pupil, so the cost grows with the number of pupils in
// the listed classes.
DemoReply ClassRows(DemoDatabase& db, int64_t schoolId, const DbRows& classes) {
    vqJson body;
    body.setEmptyArray("data");
    for (const DbRow& row : classes) {
        auto* object = new vqJson();
        const int64_t classId = DemoDatabase::toInt(row[0]);
        object->setInt64("id", classId);
        object->setInt64("grade", DemoDatabase::toInt(row[1]));
        AppendItems(db, object, ClassScores(db, schoolId, classId));
        body.appendObjectToArray("data", object, true);
    }
    return JsonReply(body);
}

// A valuatorId of 0 means whoever it was: the first half of the OR is then true for all rows. The
// value is bound twice because the statement has a placeholder for each half.
bool Evaluated(DemoDatabase& db, int64_t pupilId, int64_t role, int64_t valuatorId, const Period& period) {
    return !db.selectOne("SELECT 1 FROM eval_evaluations WHERE student_id = ? AND role = ? AND (? = 0 OR "
                         "valuator_id = ?) AND year = ? AND month = ?",
                         {pupilId, role, valuatorId, valuatorId, period.year, period.month})
                .empty();
}

// The pupils of the class; an earlier term than the current one has no scores kept.
DemoReply PupilRows(DemoDatabase& db, int64_t userId, int64_t schoolId, int64_t classId, int64_t term) {
    vqJson body;
    body.setEmptyArray("data");
    // Returns before a query is made, so a term other than 0 gives an empty "data" array rather
    // than an error.
    if (term != 0)
        return JsonReply(body);
    const Period period = PeriodOfSchool(db, schoolId);
    const DbRows state = db.select("SELECT is_begin, left_days FROM eval_periods WHERE school_id = ?", {schoolId});
    // Worked out once for the class, as all its pupils share the school and grade and so the same
    // highest scores.
    const ItemScores totals = Totals(db, schoolId, ClassGrade(db, classId));
    for (const DbRow& pupil : db.select("SELECT id FROM users WHERE class_id = ? AND role = 1 ORDER BY id", {classId})) {
        const int64_t pupilId = DemoDatabase::toInt(pupil[0]);
        auto* object = new vqJson();
        object->setInt64("id", pupilId);
        // The state belongs to the school, so all pupils of a reply carry the same two values; a
        // school without a period shows false and 0 days.
        object->setBool("isbegin", !state.empty() && DemoDatabase::toInt(state[0][0]) != 0);
        object->setInt64("leftdays", state.empty() ? 0 : DemoDatabase::toInt(state[0][1]));
        object->setBool("selfevaluated", Evaluated(db, pupilId, Access::kPupilRole, 0, period));
        // Bound to the caller, so the flag tells whether this user has evaluated the pupil as a
        // teacher, not whether some colleague has.
        object->setBool("evaluated", Evaluated(db, pupilId, Access::kTeacherRole, userId, period));
        AppendItems(db, object, PupilScores(db, pupilId, period, totals));
        body.appendObjectToArray("data", object, true);
    }
    return JsonReply(body);
}

// Gives 0 for an unknown user, which classList treats as having no school.
int64_t SchoolOf(DemoDatabase& db, int64_t userId) {
    return DemoDatabase::toInt(db.selectOne("SELECT school_id FROM users WHERE id = ?", {userId}, "0"));
}

// The teacher's right to a class comes from a row in the teaching table, whatever school either
// belongs to.
bool Teaches(DemoDatabase& db, int64_t userId, int64_t classId) {
    return !db.selectOne("SELECT 1 FROM teaching WHERE teacher_id = ? AND class_id = ?", {userId, classId}).empty();
}

// Lists the classes the caller teaches himself. An administrator whose role is not the teacher's
// is refused here and uses the summary routes.
DemoReply classList(const DemoRequest&, DemoContext& context) {
    const int64_t role = DemoDatabase::toInt(context.db.selectOne("SELECT role FROM users WHERE id = ?", {context.userId}, "0"));
    const int64_t schoolId = SchoolOf(context.db, context.userId);
    if (role != Access::kTeacherRole || schoolId == 0)
        return Refused();
    // DISTINCT keeps a class from appearing twice when the teaching table links the teacher to it
    // in more than one row.
    const DbRows classes = context.db.select(
        "SELECT DISTINCT c.id, c.grade FROM classes c JOIN teaching t ON t.class_id = c.id WHERE t.teacher_id = ? "
        "ORDER BY c.id",
        {context.userId});
    // With no classes the reply is an object without "data", unlike the empty array ClassRows
    // would give.
    if (classes.empty()) {
        vqJson none;
        return JsonReply(none);
    }
    return ClassRows(context.db, schoolId, classes);
}

DemoReply studentList(const DemoRequest& request, DemoContext& context) {
    const int64_t classId = request.intParam("classid");
    // The school is read from the class and not from the request, so the administrator's right is
    // tested against the school the class really belongs to.
    const int64_t schoolId = DemoDatabase::toInt(context.db.selectOne("SELECT school_id FROM classes WHERE id = ?", {classId}, "0"));
    if (!Teaches(context.db, context.userId, classId) && !Access(context.db, context.userId).AdministersSchool(schoolId))
        return Refused();
    return PupilRows(context.db, context.userId, schoolId, classId, request.intParam("term"));
}

// One row per grade listed for the school, each the average of its classes' averages. Classes
// weigh the same whatever their size, and both steps drop remainders: class averages of 30 and 41
// give 71 / 2 = 35.
DemoReply gradeSummary(const DemoRequest& request, DemoContext& context) {
    const int64_t schoolId = request.intParam("schoolid");
    if (!Access(context.db, context.userId).AdministersSchool(schoolId))
        return Refused();
    vqJson body;
    body.setEmptyArray("data");
    for (const DbRow& grade :
         context.db.select("SELECT grade, name FROM eval_school_grades WHERE school_id = ? ORDER BY grade", {schoolId})) {
        ItemScores sum;
        const DbRows classes = context.db.select("SELECT id FROM classes WHERE school_id = ? AND grade = ?",
                                                 {schoolId, grade[0]});
        for (const DbRow& row : classes)
            for (const auto& [item, score] : ClassScores(context.db, schoolId, DemoDatabase::toInt(row[0]))) {
                sum[item].score += score.score;
                // Assigned, not added: classes of one grade and school share a template, so each
                // brings the same total and adding would multiply it by the number of classes.
                sum[item].total = score.total;
            }
        // A grade without classes leaves the map empty, and AppendItems then lists the items with
        // 0 of 0.
        for (auto& [item, score] : sum)
            score.score = classes.empty() ? 0 : score.score / static_cast<int64_t>(classes.size());
        auto* object = new vqJson();
        object->setInt64("id", DemoDatabase::toInt(grade[0]));
        object->setStdString("name", grade[1]);
        AppendItems(context.db, object, sum);
        body.appendObjectToArray("data", object, true);
    }
    return JsonReply(body);
}

DemoReply classSummary(const DemoRequest& request, DemoContext& context) {
    const int64_t schoolId = request.intParam("schoolid");
    if (!Access(context.db, context.userId).AdministersSchool(schoolId))
        return Refused();
    // A grade without classes gives an empty "data" array.
    return ClassRows(context.db, schoolId,
                     context.db.select("SELECT id, grade FROM classes WHERE school_id = ? AND grade = ? ORDER BY id",
                                       {schoolId, request.intParam("grade")}));
}

DemoReply studentSummary(const DemoRequest& request, DemoContext& context) {
    const int64_t schoolId = request.intParam("schoolid");
    const int64_t classId = request.intParam("classid");
    // Both ids come from the request, so the class must be shown to lie in the school; otherwise
    // an administrator could name his own school with a class of another.
    const bool inSchool =
        !context.db.selectOne("SELECT 1 FROM classes WHERE id = ? AND school_id = ?", {classId, schoolId}).empty();
    if (!inSchool || !Access(context.db, context.userId).AdministersSchool(schoolId))
        return Refused();
    return PupilRows(context.db, context.userId, schoolId, classId, request.intParam("term"));
}

// [the pupil's own, the parents', the teachers' and the whole score] of the period, of one item when asked.
DemoReply studentScore(const DemoRequest& request, DemoContext& context) {
    const int64_t pupilId = request.intParam("studentid");
    const int64_t itemId = request.intParam("itemid");
    Access access(context.db, context.userId);
    int64_t schoolId = 0;
    int64_t grade = 0;
    // MaySee decides on the right, and the second call fills in the school, which the period
    // lookup needs. The || keeps that call from running for a pupil the caller may not see.
    if (!access.MaySee(pupilId) || !access.PupilSchoolAndGrade(pupilId, &schoolId, &grade))
        return Refused();
    const Period period = PeriodOfSchool(context.db, schoolId);
    vqJson body;
    std::vector<int64_t> scores;
    int64_t whole = 0;
    // The place of a score in the reply follows from the role numbers, so their order fixes the
    // layout. Sums of 20, 30 and 25 give [20, 30, 25, 75].
    for (int64_t role = Access::kPupilRole; role <= Access::kTeacherRole; ++role) {
        // COALESCE turns a role without answers into 0, so its place in the array is kept. An
        // itemId of 0 switches the item filter off and is bound twice, once for each half of the
        // OR.
        const int64_t score = DemoDatabase::toInt(context.db.selectOne(
            "SELECT COALESCE(SUM(a.score), 0) FROM eval_answers a JOIN eval_evaluations e ON e.id = a.evaluation_id "
            "WHERE e.student_id = ? AND e.role = ? AND e.year = ? AND e.month = ? AND (? = 0 OR a.item_id = ?)",
            {pupilId, role, period.year, period.month, itemId, itemId}, "0"));
        scores.push_back(score);
        whole += score;
    }
    scores.push_back(whole);
    body.addInt64Vector("data", &scores);
    return JsonReply(body);
}

// Months from February to July are a year's second term.
int64_t TermOf(int64_t month) {
    // Month 1 gives 1, months 2 to 7 give 2, and months 8 to 12 give 1 again.
    return month > kFirstTermEndMonth && month <= kSecondTermEndMonth ? 2 : 1;
}

// A "userid" other than 0 selects the pupil's history and "classid" is then ignored; otherwise the
// class's history is given. Each way has its own check of rights before it reads the evaluations.
DemoReply evaluateHistory(const DemoRequest& request, DemoContext& context) {
    const int64_t pupilId = request.intParam("userid");
    const int64_t classId = request.intParam("classid");
    Access access(context.db, context.userId);
    DbRows periods;
    if (pupilId != 0) {
        if (!access.MaySee(pupilId))
            return Refused();
        periods = context.db.select("SELECT DISTINCT grade, year, month FROM eval_evaluations WHERE student_id = ? "
                                    "ORDER BY year DESC, month DESC",
                                    {pupilId});
    } else {
        const int64_t schoolId = DemoDatabase::toInt(context.db.selectOne("SELECT school_id FROM classes WHERE id = ?", {classId}, "0"));
        if (!Teaches(context.db, context.userId, classId) && !access.AdministersSchool(schoolId))
            return Refused();
        // A class's history is gathered from the pupils who are in it now, with the grade stored
        // in each evaluation, so it can show terms those pupils spent in a lower grade.
        periods = context.db.select("SELECT DISTINCT e.grade, e.year, e.month FROM eval_evaluations e JOIN users u ON "
                                    "u.id = e.student_id WHERE u.class_id = ? ORDER BY e.year DESC, e.month DESC",
                                    {classId});
    }
    vqJson body;
    body.setEmptyArray("data");
    // The queries return months, the reply lists terms, so several rows can fall together: grade 5
    // in months 9 and 10 of 2024 both give the key "5/2024/1" and one entry. The first row of a
    // key wins, which keeps the order from newest to oldest.
    std::vector<std::string> seen;
    for (const DbRow& row : periods) {
        const int64_t term = TermOf(DemoDatabase::toInt(row[2]));
        const std::string key = row[0] + "/" + row[1] + "/" + std::to_string(term);
        if (std::find(seen.begin(), seen.end(), key) != seen.end())
            continue;
        seen.push_back(key);
        auto* object = new vqJson();
        object->setInt64("grade", DemoDatabase::toInt(row[0]));
        object->setInt64("term", term);
        object->setInt64("year", DemoDatabase::toInt(row[1]));
        body.appendObjectToArray("data", object, true);
    }
    return JsonReply(body);
}

}  // namespace

// DemoAccess::Session is all the router asks for; which classes and pupils a user may read is
// settled in each handler, as ClassRows and PupilRows make no check of their own.
void AddEvaluationStatisticsRoutes(DemoRouter& router) {
    router.add("GET", "/evaluation/class/list", DemoAccess::Session, classList);
    router.add("GET", "/evaluation/student/list", DemoAccess::Session, studentList);
    router.add("GET", "/evaluation/summary/grade", DemoAccess::Session, gradeSummary);
    router.add("GET", "/evaluation/summary/class", DemoAccess::Session, classSummary);
    router.add("GET", "/evaluation/summary/student", DemoAccess::Session, studentSummary);
    router.add("GET", "/evaluation/student/score", DemoAccess::Session, studentScore);
    router.add("GET", "/evaluation/school/evaluate-history", DemoAccess::Session, evaluateHistory);
}

}  // namespace demo
