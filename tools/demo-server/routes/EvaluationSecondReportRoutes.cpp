// A pupil's term report in the second evaluation design: his school's terms with how often he was evaluated,
// the title statistics and comments of a term, and the score service's exams of a term with their subjects.
// Only those who may see the pupil read them; every value is bound.

#include "base/vqJson.h"
#include "tools/demo-server/DemoEvaluationAccess.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <climits>
#include <cstdint>
#include <optional>
#include <string>

namespace demo {
namespace {

using Access = DemoEvaluationAccess;

// Also the answer to a malformed id or term range, since the handlers test these together with the
// right to see the pupil.
DemoReply Refused() {
    return ErrorReply(kResultNotAllowed, "This pupil's report is not yours to see.");
}

// SeenPupil fills all three fields before it hands a pupil out; the zeros are starting values and
// not a state the handlers have to deal with.
struct Pupil {
    int64_t id = 0;
    int64_t school = 0;
    int64_t grade = 0;
};

// The pupil named by the parameter when the caller may see him.
std::optional<Pupil> SeenPupil(const DemoRequest& request, DemoContext& context, const char* name) {
    // The parameter's name is passed in because the routes spell it differently: "studentid" for
    // the term routes, "studentId" for the score service.
    const std::optional<int64_t> id = BoundedNumber(request.param(name), 1, INT_MAX);
    Pupil pupil;
    const Access access(context.db, context.userId);
    // The order matters: the id must exist before it is dereferenced, and the right to see the
    // pupil is settled before his school and grade are read. If the last call fails, the
    // half-filled pupil is dropped.
    if (!id || !access.MaySee(*id) || !access.PupilSchoolAndGrade(*id, &pupil.school, &pupil.grade))
        return std::nullopt;
    pupil.id = *id;
    return pupil;
}

// Both ends belong to the range, as the queries use BETWEEN: 202409 to 202501 takes in September
// and January.
struct Range {
    int64_t begin = 0;
    int64_t end = 0;
};

std::optional<Range> TermRange(const DemoRequest& request) {
    // Unlike the months of the completion lists, the bounds may be 0 and their last two digits
    // aren't checked, as they are just compared. 0 to 999912 thus covers every month.
    const std::optional<int64_t> begin = BoundedNumber(request.param("begin"), 0, 999912);
    const std::optional<int64_t> end = BoundedNumber(request.param("end"), 0, 999912);
    // Equal bounds are allowed and mean a single month.
    if (!begin || !end || *begin > *end)
        return std::nullopt;
    return Range{*begin, *end};
}

// Counts evaluations and not answers: the inner query folds all questions that one appraiser
// answered in one role and month into one row. Ten answers by a parent in 202409 and ten in 202410
// make 2.
int64_t Evaluations(DemoDatabase& db, int64_t pupil, int64_t begin, int64_t end) {
    return DemoDatabase::toInt(db.selectOne(
        "SELECT COUNT(*) FROM (SELECT DISTINCT appraiser_id, role, version FROM eval2_answers WHERE student_id = ? "
        "AND version BETWEEN ? AND ?)",
        {pupil, begin, end}, "0"));
}

// A school's terms as title, type, begin and end.
DbRows SchoolTerms(DemoDatabase& db, int64_t school) {
    // The column order is relied on elsewhere: AppendTerm reads columns 0 to 3, and pupilTerms and
    // classTerms take begin and end from 2 and 3.
    return db.select("SELECT title, type, begin, end FROM eval2_terms WHERE school_id = ? ORDER BY begin LIMIT 100",
                     {school});
}

// Shared by the pupil's and the class's term lists, which differ in how they count. The count
// stands beside "termInfo", not in it, and "data" must already be an array.
void AppendTerm(vqJson* body, const DbRow& term, int64_t count) {
    auto* element = new vqJson();
    vqJson* info = element->getObject("termInfo", true);
    info->setString("termTitle", term[0].c_str());
    info->setInt64("termType", DemoDatabase::toInt(term[1]));
    info->setInt64("termBegin", DemoDatabase::toInt(term[2]));
    info->setInt64("termEnd", DemoDatabase::toInt(term[3]));
    element->setInt64("count", count);
    body->appendObjectToArray("data", element, true);
}

DemoReply pupilTerms(const DemoRequest& request, DemoContext& context) {
    const std::optional<Pupil> pupil = SeenPupil(request, context, "studentid");
    if (!pupil)
        return Refused();
    vqJson body;
    body.setEmptyArray("data");
    // One count query per term. A term without evaluations stays in the list with count 0.
    for (const DbRow& term : SchoolTerms(context.db, pupil->school))
        AppendTerm(&body, term,
                   Evaluations(context.db, pupil->id, DemoDatabase::toInt(term[2]), DemoDatabase::toInt(term[3])));
    return JsonReply(body);
}

// The school of the class when the caller teaches it or administers its school; 0 otherwise.
int64_t ReadableClassSchool(DemoContext& context, const std::optional<int64_t>& classId) {
    DemoDatabase& db = context.db;
    // Without a valid class id no query is run and the school is 0. An unknown class gives 0 as
    // well, so callers need a single test for both.
    const int64_t school =
        classId ? DemoDatabase::toInt(db.selectOne("SELECT school_id FROM classes WHERE id = ?", {*classId}, "0")) : 0;
    const bool teaches =
        classId && !db.selectOne("SELECT 1 FROM teaching WHERE teacher_id = ? AND class_id = ?", {context.userId, *classId})
                        .empty();
    // The conditional covers the whole && expression. A school above 0 is required even of someone
    // listed as teaching the class, and the administrator check is made just for those who don't
    // teach it.
    return school > 0 && (teaches || Access(db, context.userId).AdministersSchool(school)) ? school : 0;
}

DemoReply ClassRefused() {
    return ErrorReply(kResultNotAllowed, "This class's terms and reports are not yours to see.");
}

// The seeded report file of a class, "" when it has none.
std::string ReportFile(DemoDatabase& db, int64_t classId) {
    // The id in files is the file's name, so the lookup gives back the name itself: for class 12,
    // "eval2-report-12.zip". checkClassStatic appends that to the download path.
    return db.selectOne("SELECT id FROM files WHERE id = ?", {"eval2-report-" + std::to_string(classId) + ".zip"});
}

// A report job of a class and term: its id is the class's, 0 when the class has no report to make.
DemoReply scoreStatic(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> classId = BoundedNumber(request.param("cls_id"), 1, INT_MAX);
    const int64_t school = ReadableClassSchool(context, classId);
    // The school sent along has to be the class's own. The term's bounds must be valid numbers but
    // play no part in the lookup, so a class has the same report for all terms.
    if (school <= 0 || request.intParam("sch_id") != school || !BoundedNumber(request.param("termBegin"), 0, 999912) ||
        !BoundedNumber(request.param("termEnd"), 0, 999912))
        return ClassRefused();
    vqJson body;
    // Dereferencing is sound here because ReadableClassSchool returns 0 for an empty id, and that
    // was refused above.
    body.setInt64("data", ReportFile(context.db, *classId).empty() ? 0 : *classId);
    return JsonReply(body);
}

// The report's address once made: the demo's reports are made at once.
DemoReply checkClassStatic(const DemoRequest& request, DemoContext& context) {
    // The "id" is the number scoreStatic gave out, which is the class's id. The right to the class
    // is checked again, as the number can be sent without asking for a job first. A 0 falls below
    // the range and is refused.
    const std::optional<int64_t> classId = BoundedNumber(request.param("id"), 1, INT_MAX);
    if (ReadableClassSchool(context, classId) <= 0)
        return ClassRefused();
    const std::string file = ReportFile(context.db, *classId);
    vqJson body;
    // A class without a report gets an empty string and not an error.
    body.setStdString("data", file.empty() ? std::string() : context.baseUrl + "/rest/dl/" + file);
    return JsonReply(body);
}

// A class's terms for its teachers and its school's administrators, each with the evaluations its pupils
// received in it.
DemoReply classTerms(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> classId = BoundedNumber(request.param("classid"), 1, INT_MAX);
    DemoDatabase& db = context.db;
    const int64_t school = ReadableClassSchool(context, classId);
    if (school <= 0)
        return ClassRefused();
    vqJson body;
    body.setEmptyArray("data");
    // The pupil is part of the DISTINCT here, unlike in Evaluations: a teacher who evaluates 25
    // pupils in one month adds 25, where without student_id he would add 1.
    for (const DbRow& term : SchoolTerms(db, school))
        AppendTerm(&body, term,
                   DemoDatabase::toInt(db.selectOne(
                       "SELECT COUNT(*) FROM (SELECT DISTINCT a.student_id, a.appraiser_id, a.role, a.version FROM "
                       "eval2_answers a JOIN users u ON u.id = a.student_id WHERE u.class_id = ? AND a.version "
                       "BETWEEN ? AND ?)",
                       {*classId, term[2], term[3]}, "0")));
    return JsonReply(body);
}

DemoReply titleTypeStatic(const DemoRequest& request, DemoContext& context) {
    const std::optional<Pupil> pupil = SeenPupil(request, context, "studentid");
    const std::optional<Range> range = TermRange(request);
    // The school is known from the pupil already; the one in the request just has to agree with
    // it.
    if (!pupil || !range || request.intParam("schoolid") != pupil->school)
        return Refused();
    DemoDatabase& db = context.db;
    vqJson body;
    body.setEmptyArray("data");
    for (const DbRow& group : db.select("SELECT type_id, name FROM eval2_title_groups ORDER BY type_id LIMIT 64")) {
        // The count is a subquery per title, so a title without answers stays in the list with 0
        // where an inner join would drop it. It counts answers, not evaluations. The titles are
        // those of the pupil's present grade, whichever term is asked for. The values follow the
        // numbers ?1 to ?6.
        const DbRows titles = db.select(
            "SELECT t.title, (SELECT COUNT(*) FROM eval2_answers a JOIN eval2_questions q ON q.id = a.question_id "
            "WHERE q.title_id = t.id AND a.student_id = ?1 AND a.version BETWEEN ?2 AND ?3) FROM eval2_titles t "
            "WHERE t.type_id = ?4 AND t.school_id = ?5 AND t.grade = ?6 ORDER BY t.id LIMIT 200",
            {pupil->id, range->begin, range->end, DemoDatabase::toInt(group[0]), pupil->school, pupil->grade});
        // Groups are shared by all schools, so some may have no title for this school and grade;
        // those are left out of the reply.
        if (titles.empty())
            continue;
        auto* element = new vqJson();
        element->setString("typeName", group[1].c_str());
        element->setEmptyArray("titles");
        // The names pair up with the selected columns by position, so a change to the SELECT needs
        // the same change here.
        AppendRows(element, "titles", titles, {{"title"}, {"count", DemoColumn::Int}});
        body.appendObjectToArray("data", element, true);
    }
    return JsonReply(body);
}

DemoReply termComments(const DemoRequest& request, DemoContext& context) {
    const std::optional<Pupil> pupil = SeenPupil(request, context, "studentid");
    const std::optional<Range> range = TermRange(request);
    if (!pupil || !range)
        return Refused();
    vqJson body;
    body.setEmptyArray("data");
    // Comments come in the order of their ids and not by month. The role and the month are sent
    // with each one, so the receiver can sort or group them.
    AppendRows(&body, "data",
               context.db.select("SELECT role, version, from_user, content FROM eval2_comments WHERE student_id = ? "
                                 "AND version BETWEEN ? AND ? ORDER BY id LIMIT 500",
                                 {pupil->id, range->begin, range->end}),
               {{"role", DemoColumn::Int}, {"version", DemoColumn::Int}, {"from_user", DemoColumn::Int}, {"content"}});
    return JsonReply(body);
}

DemoReply courseStepCounts(const DemoRequest& request, DemoContext& context) {
    const std::optional<Pupil> pupil = SeenPupil(request, context, "studentId");
    if (!pupil)
        return Refused();
    vqJson body;
    body.setEmptyArray("data");
    // Scores are stored per exam and subject, hence the DISTINCT: an exam with three subjects adds
    // 1 to its course step, not 3.
    AppendRows(&body, "data",
               context.db.select("SELECT course_step, COUNT(DISTINCT exam_id) FROM eval2_exam_scores WHERE student_id = ? "
                                 "GROUP BY course_step ORDER BY course_step LIMIT 200",
                                 {pupil->id}),
               {{"course_step", DemoColumn::Int}, {"Counts", DemoColumn::Int}});
    return JsonReply(body);
}

DemoReply examScores(const DemoRequest& request, DemoContext& context) {
    const std::optional<Pupil> pupil = SeenPupil(request, context, "studentId");
    const std::optional<int64_t> step = BoundedNumber(request.param("courseStep"), 0, 999912);
    if (!pupil || !step)
        return Refused();
    vqJson body;
    body.setEmptyArray("data");
    // One element per exam and subject, so an exam's id and name repeat for each of its subjects.
    // Sorting by exam first keeps those elements next to each other, with the highest exam id at
    // the top.
    for (const DbRow& row : context.db.select("SELECT exam_id, exam_name, subject_id, exam_score, exam_level FROM "
                                              "eval2_exam_scores WHERE student_id = ? AND course_step = ? "
                                              "ORDER BY exam_id DESC, subject_id DESC LIMIT 4096",
                                              {pupil->id, *step})) {
        auto* element = new vqJson();
        element->setInt64("exam_id", DemoDatabase::toInt(row[0]));
        element->setString("exam_name", row[1].c_str());
        element->setInt64("subject_id", DemoDatabase::toInt(row[2]));
        element->setDouble("exam_score", std::stod(row[3]), 1);
        element->setString("exam_level", row[4].c_str());
        body.appendObjectToArray("data", element, true);
    }
    return JsonReply(body);
}

// The subjects are the same for everyone and belong to no pupil, so the request is ignored and a
// session is all that is needed.
DemoReply subjects(const DemoRequest&, DemoContext& context) {
    vqJson body;
    body.setEmptyArray("data");
    AppendRows(&body, "data",
               context.db.select("SELECT subject_id, subject_name FROM eval2_subjects ORDER BY subject_id LIMIT 500"),
               {{"subject_id", DemoColumn::Int}, {"subject_name"}});
    return JsonReply(body);
}

}  // namespace

// As with the lists, a session is all the router asks for; the handlers go through SeenPupil or
// ReadableClassSchool before they read a pupil's or class's data.
void AddEvaluationSecondReportRoutes(DemoRouter& router) {
    router.add("GET", "/evaluation2/Term/GetStuTerms", DemoAccess::Session, pupilTerms);
    router.add("GET", "/evaluation2/Term/GetClassTerms", DemoAccess::Session, classTerms);
    router.add("GET", "/evaluation2/History/GetScoreStatic", DemoAccess::Session, scoreStatic);
    router.add("GET", "/evaluation2/History/CheckClassStatic", DemoAccess::Session, checkClassStatic);
    router.add("GET", "/evaluation2/History/GetTitleTypeStatic", DemoAccess::Session, titleTypeStatic);
    router.add("GET", "/evaluation2/Term/GetStuTermComments", DemoAccess::Session, termComments);
    // The score service, served on the platform's own address.
    router.add("GET", "/Statistics/GetOneStudentPatitionCourseStep", DemoAccess::Session, courseStepCounts);
    router.add("GET", "/StudentExamScore/GetScores", DemoAccess::Session, examScores);
    router.add("GET", "/SchoolSubject/GetListBaseSubject", DemoAccess::Session, subjects);
}

}  // namespace demo
