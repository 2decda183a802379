// The first-design evaluation service as a pupil's home reads it: the pupil's class and school, his scores of
// the current period by quality item and by kind of evaluator, the school's period and whether an evaluation
// was given, and the remarks and scores kept over the periods. Only who may see the pupil reads them.

#include "base/vqJson.h"
#include "tools/demo-server/DemoEvaluationAccess.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <cstdint>
#include <string>

namespace demo {
namespace {

using Access = DemoEvaluationAccess;

// One reply for the failed access checks of these handlers, so it does not tell which condition
// was not met.
DemoReply Refused() {
    return ErrorReply(kResultNotAllowed, "This pupil's evaluation is not yours to see.");
}

// The school and grade of a pupil with the year and month his school is evaluating. Year and month
// stay 0 when the school has no period.
struct PupilPeriod {
    int64_t school = 0;
    int64_t grade = 0;
    int64_t year = 0;
    int64_t month = 0;
};

// Makes no access check: the handlers must have settled that the caller may see this pupil before
// they use the result.
PupilPeriod PeriodOf(DemoDatabase& db, int64_t pupilId) {
    PupilPeriod period;
    // User 0 is enough here, because the call is about the pupil and not about what the asking
    // user may do.
    Access(db, 0).PupilSchoolAndGrade(pupilId, &period.school, &period.grade);
    const DbRows rows = db.select("SELECT year, month FROM eval_periods WHERE school_id = ?", {period.school});
    // Without a period the callers go on with year 0 and month 0 instead of failing, and so look
    // for evaluations stored under those numbers.
    if (!rows.empty()) {
        period.year = DemoDatabase::toInt(rows[0][0]);
        period.month = DemoDatabase::toInt(rows[0][1]);
    }
    return period;
}

DemoReply basic(const DemoRequest& request, DemoContext& context) {
    const int64_t pupilId = request.intParam("userid");
    if (!Access(context.db, context.userId).MaySee(pupilId))
        return Refused();
    // The LEFT JOINs keep a pupil who has no class or school: he is shown grade 1 and empty names.
    const DbRows rows = context.db.select(
        "SELECT u.name, COALESCE(c.grade, 1), COALESCE(c.name, ''), COALESCE(s.name, '') FROM users u LEFT JOIN "
        "classes c ON c.id = u.class_id LEFT JOIN schools s ON s.id = u.school_id WHERE u.id = ?",
        {pupilId});
    vqJson body;
    vqJson* data = body.getObject("data", true);
    data->setStdString("name", rows[0][0]);
    data->setInt64("grade", DemoDatabase::toInt(rows[0][1]));
    data->setStdString("classname", rows[0][2]);
    data->setStdString("schoolname", rows[0][3]);
    // Sent empty for each pupil, so that the member is present in the reply.
    data->setStdString("areaname", "");
    return JsonReply(body);
}

// The score the kind of evaluator gave in the period: the sum of the answers, averaged over the evaluators.
DemoReply totalScore(const DemoRequest& request, DemoContext& context) {
    const int64_t pupilId = request.intParam("userid");
    if (!Access(context.db, context.userId).MaySee(pupilId))
        return Refused();
    const PupilPeriod period = PeriodOf(context.db, pupilId);
    vqJson body;
    vqJson* data = body.getObject("data", true);
    // Indexed by role minus one, so the roles have to run from 1 without a gap in the order pupil,
    // parent, teacher.
    const char* const kinds[] = {"self", "parents", "teachers"};
    for (int64_t role = Access::kPupilRole; role <= Access::kTeacherRole; ++role) {
        // Grouping by evaluation gives one row for each, with the sum of its answers. The LEFT
        // JOIN keeps an evaluation without answers as 0, and it still counts in the average.
        const DbRows rows = context.db.select(
            "SELECT e.valuator_id, COALESCE(SUM(a.score), 0) FROM eval_evaluations e LEFT JOIN eval_answers a ON "
            "a.evaluation_id = e.id WHERE e.student_id = ? AND e.role = ? AND e.year = ? AND e.month = ? "
            "GROUP BY e.id ORDER BY e.id",
            {pupilId, role, period.year, period.month});
        int64_t sum = 0;
        std::vector<int64_t> ids;
        for (const DbRow& row : rows) {
            ids.push_back(DemoDatabase::toInt(row[0]));
            sum += DemoDatabase::toInt(row[1]);
        }
        // Integer division drops the fraction: sums of 80 and 85 give 165 / 2 = 82. The test for
        // an empty list avoids a division by zero when nobody has evaluated.
        const int64_t score = ids.empty() ? 0 : sum / static_cast<int64_t>(ids.size());
        // The pupil's own score is a plain number under self; the other two kinds are objects with
        // the evaluators' ids and the score.
        if (role == Access::kPupilRole) {
            data->setInt64(kinds[0], score);
            continue;
        }
        vqJson* kind = data->getObject(kinds[role - 1], true);
        kind->addInt64Vector("ids", &ids);
        kind->setInt64("score", score);
    }
    return JsonReply(body);
}

// Only the current term is kept: an earlier one has no scores.
DemoReply itemScores(const DemoRequest& request, DemoContext& context) {
    const int64_t pupilId = request.intParam("userid");
    if (!Access(context.db, context.userId).MaySee(pupilId))
        return Refused();
    const PupilPeriod period = PeriodOf(context.db, pupilId);
    const int64_t grade = request.intParam("grade");
    vqJson body;
    body.setEmptyArray("data");
    // Grade 0 stands for the pupil's present grade. For a pupil in grade 4, grade=3 or any term
    // other than 0 gives an empty list, not an error.
    if ((grade != 0 && grade != period.grade) || request.intParam("term") != 0)
        return JsonReply(body);
    // The score adds up the pupil's own answers for an item. The total is the best he could reach:
    // the highest option of each question in force for his school and grade, so questions with
    // best options 5 and 3 give 8. The EXISTS does not depend on the item: either all items are
    // listed or, before the pupil has evaluated himself, none.
    const DbRows rows = context.db.select(
        "SELECT i.id, i.name, "
        "(SELECT COALESCE(SUM(a.score), 0) FROM eval_answers a JOIN eval_evaluations e ON e.id = a.evaluation_id "
        " WHERE e.student_id = ?1 AND e.role = 1 AND e.year = ?2 AND e.month = ?3 AND a.item_id = i.id), "
        "(SELECT COALESCE(SUM((SELECT MAX(o.score) FROM eval_options o WHERE o.question_id = q.id)), 0) FROM "
        " eval_questions q WHERE q.school_id = ?4 AND q.grade = ?5 AND q.item_id = i.id AND q.removed = 0) "
        "FROM eval_items i WHERE EXISTS (SELECT 1 FROM eval_evaluations e WHERE e.student_id = ?1 AND e.role = 1 "
        "AND e.year = ?2 AND e.month = ?3) ORDER BY i.id",
        {pupilId, period.year, period.month, period.school, period.grade});
    AppendRows(&body, "data", rows,
               {{"id", DemoColumn::Int}, {"name"}, {"score", DemoColumn::Int}, {"total", DemoColumn::Int}});
    return JsonReply(body);
}

// True when the valuator has an evaluation of the pupil in this role for the current period.
// Earlier periods do not count, so the answer turns false again when the school's period moves on.
// The caller checks access.
bool Evaluated(DemoDatabase& db, int64_t pupilId, int64_t valuatorId, int64_t role) {
    const PupilPeriod period = PeriodOf(db, pupilId);
    return !db.selectOne("SELECT 1 FROM eval_evaluations WHERE student_id = ? AND valuator_id = ? AND role = ? "
                         "AND year = ? AND month = ?",
                         {pupilId, valuatorId, role, period.year, period.month})
                .empty();
}

DemoReply leftDays(const DemoRequest& request, DemoContext& context) {
    const int64_t userId = request.intParam("userid");
    const int64_t schoolId = request.intParam("schoolid");
    // A user may ask just about himself, and just for a school he belongs to.
    if (userId != context.userId || !Access(context.db, context.userId).InSchool(schoolId))
        return Refused();
    const DbRows rows =
        context.db.select("SELECT date, is_begin, left_days FROM eval_periods WHERE school_id = ?", {schoolId});
    // A missing period is an error here, whereas totalScore and itemScores go on with zeros.
    if (rows.empty())
        return ErrorReply(kResultNotFound, "The school has no evaluation period.");
    vqJson body;
    vqJson* data = body.getObject("data", true);
    data->setBool("isbegin", DemoDatabase::toInt(rows[0][1]) != 0);
    data->setStdString("date", rows[0][0]);
    data->setInt64("leftdays", DemoDatabase::toInt(rows[0][2]));
    // The user is passed both as pupil and as valuator, which asks for his self-evaluation.
    data->setBool("evaluated", Evaluated(context.db, userId, userId, Access::kPupilRole));
    return JsonReply(body);
}

DemoReply status(const DemoRequest& request, DemoContext& context) {
    const int64_t pupilId = request.intParam("studentid");
    const int64_t valuatorId = request.intParam("valuatorid");
    // The valuator must be the caller, so being allowed to see a pupil does not let one find out
    // who else has evaluated him.
    if (valuatorId != context.userId || !Access(context.db, context.userId).MaySee(pupilId))
        return Refused();
    vqJson body;
    // The role is passed on unchecked against the known kinds; one without a matching evaluation
    // simply gives false.
    body.getObject("data", true)->setBool("evaluated", Evaluated(context.db, pupilId, valuatorId,
                                                                   request.intParam("role")));
    return JsonReply(body);
}

// {"id", "name", "title", "comments": [{"year", "month", "content"}], "scores": [{"year", "month", "score",
// "grade", "schoolid"}]} of one evaluator's evaluations over the periods.
vqJson* CommentsOf(DemoDatabase& db, int64_t pupilId, int64_t valuatorId, int64_t role) {
    // The caller receives this object and must hand it on; both callers give it to their reply
    // with true.
    auto* owner = new vqJson();
    owner->setInt64("id", valuatorId);
    // An evaluator with no row in users gets an empty name, and his evaluations are still listed.
    owner->setStdString("name", db.selectOne("SELECT name FROM users WHERE id = ?", {valuatorId}));
    // Only parents carry a title; for pupils and teachers it is empty.
    owner->setStdString("title", role == Access::kParentRole ? "Parent" : "");
    owner->setEmptyArray("comments");
    // The newest period comes first, and the remark goes out under the name content.
    AppendRows(owner, "comments",
               db.select("SELECT year, month, remark FROM eval_evaluations WHERE student_id = ? AND valuator_id = ? "
                         "AND role = ? ORDER BY year DESC, month DESC",
                         {pupilId, valuatorId, role}),
               {{"year", DemoColumn::Int}, {"month", DemoColumn::Int}, {"content"}});
    owner->setEmptyArray("scores");
    // The grade is the one stored with the evaluation, while the school is the pupil's present
    // one, so after a change of school old scores show the new school. An evaluation without
    // answers has score 0.
    AppendRows(owner, "scores",
               db.select("SELECT e.year, e.month, COALESCE((SELECT SUM(a.score) FROM eval_answers a WHERE "
                         "a.evaluation_id = e.id), 0), e.grade, u.school_id FROM eval_evaluations e JOIN users u ON "
                         "u.id = e.student_id WHERE e.student_id = ? AND e.valuator_id = ? AND e.role = ? "
                         "ORDER BY e.year DESC, e.month DESC",
                         {pupilId, valuatorId, role}),
               {{"year", DemoColumn::Int},
                {"month", DemoColumn::Int},
                {"score", DemoColumn::Int},
                {"grade", DemoColumn::Int},
                {"schoolid", DemoColumn::Int}});
    return owner;
}

DemoReply selfComments(const DemoRequest& request, DemoContext& context) {
    const int64_t pupilId = request.intParam("userid");
    if (!Access(context.db, context.userId).MaySee(pupilId))
        return Refused();
    vqJson body;
    // The pupil is his own valuator here. The reply is a single object, with empty lists if he has
    // not evaluated himself.
    body.setObject("data", CommentsOf(context.db, pupilId, pupilId, Access::kPupilRole), true);
    return JsonReply(body);
}

// The role is fixed by the route and not read from the request, so each address serves one kind of
// evaluator.
DemoReply evaluatorComments(const DemoRequest& request, DemoContext& context, int64_t role) {
    const int64_t pupilId = request.intParam("userid");
    if (!Access(context.db, context.userId).MaySee(pupilId))
        return Refused();
    vqJson body;
    // With no evaluators of this kind the reply holds an empty array.
    body.setEmptyArray("data");
    // DISTINCT names an evaluator once even if he evaluated in several periods; CommentsOf then
    // gathers all his periods into one entry. Each evaluator costs three more queries.
    for (const DbRow& row : context.db.select("SELECT DISTINCT valuator_id FROM eval_evaluations WHERE student_id = ? "
                                              "AND role = ? ORDER BY valuator_id",
                                              {pupilId, role}))
        body.appendObjectToArray("data", CommentsOf(context.db, pupilId, DemoDatabase::toInt(row[0]), role), true);
    return JsonReply(body);
}

}  // namespace

void AddEvaluationPupilRoutes(DemoRouter& router) {
    router.add("GET", "/evaluation/user/basic", DemoAccess::Session, basic);
    router.add("GET", "/evaluation/student/totalscore", DemoAccess::Session, totalScore);
    router.add("GET", "/evaluation/student/itemscore", DemoAccess::Session, itemScores);
    router.add("GET", "/evaluation/school/leftdays", DemoAccess::Session, leftDays);
    router.add("GET", "/evaluation/student/status", DemoAccess::Session, status);
    router.add("GET", "/evaluation/student/evaluate-self", DemoAccess::Session, selfComments);
    // The lambda supplies the role, since the router calls its handlers with just the request and
    // the context.
    router.add("GET", "/evaluation/student/evaluate-parents", DemoAccess::Session,
               [](const DemoRequest& request, DemoContext& context) {
                   return evaluatorComments(request, context, Access::kParentRole);
               });
    router.add("GET", "/evaluation/student/evaluate-teachers", DemoAccess::Session,
               [](const DemoRequest& request, DemoContext& context) {
                   return evaluatorComments(request, context, Access::kTeacherRole);
               });
}

}  // namespace demo
