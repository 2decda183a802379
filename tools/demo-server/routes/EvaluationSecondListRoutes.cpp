// The second evaluation design's participation and completion lists: a teacher's classes, a school's grades
// and its classes by grade, a class's pupils with their appraisal, the completion of one month, the school's
// evaluation months and a pupil's terms with his exams in the score service. Teachers read their own classes,
// a school's administrators the whole school, parents their children; every value is bound.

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
// Versions are months written as year times 100 plus month, so 202409 is September 2024. The two
// limits keep the year at four digits: 100001 is the first month of year 1000, 999912 the last of
// year 9999.
constexpr int64_t kMinVersion = 100001;
constexpr int64_t kMaxVersion = 999912;
// Pupils, parents and teachers all evaluate at the demo school.
constexpr int64_t kSetupRole = 3;

// A missing or malformed parameter gets this same reply as a lack of rights, so the handlers below
// test both in one condition and the caller can't tell which one failed.
DemoReply Refused() {
    return ErrorReply(kResultNotAllowed, "This evaluation list is not yours to see.");
}

// Ids start at 1. That keeps the 0 which CurrentMonth and SchoolOfClass use for "no row" from
// coming in as a requested id. Callers have to test the optional before they dereference it.
std::optional<int64_t> Id(const DemoRequest& request, const char* name) {
    return BoundedNumber(request.param(name), 1, INT_MAX);
}

std::optional<int64_t> Version(const DemoRequest& request) {
    const std::optional<int64_t> version = BoundedNumber(request.param("version"), kMinVersion, kMaxVersion);
    // The range alone would let months through that don't exist. 202413 lies between the limits,
    // but 202413 % 100 is 13 and is turned down, as is 202400 with its month 0.
    if (!version || *version % 100 < 1 || *version % 100 > 12)
        return std::nullopt;
    return version;
}

// The school's configured month, or 0 when it has no configuration row. 0 lies below kMinVersion,
// so it can't be mistaken for a real month.
int64_t CurrentMonth(DemoDatabase& db, int64_t school) {
    return DemoDatabase::toInt(db.selectOne("SELECT current FROM eval2_config WHERE school_id = ?", {school}, "0"));
}

// An unknown class gives school 0, which MayReadClass passes on to the administrator check.
int64_t SchoolOfClass(DemoDatabase& db, int64_t classId) {
    return DemoDatabase::toInt(db.selectOne("SELECT school_id FROM classes WHERE id = ?", {classId}, "0"));
}

// The query selects the constant 1, so an empty string can mean just one thing: no such row in
// teaching.
bool Teaches(DemoDatabase& db, int64_t teacher, int64_t classId) {
    return !db.selectOne("SELECT 1 FROM teaching WHERE teacher_id = ? AND class_id = ?", {teacher, classId}).empty();
}

// The caller teaches the class or administers its school.
bool MayReadClass(DemoContext& context, int64_t classId) {
    // The teaching check comes first. For a teacher of the class, the school lookup and the
    // administrator check are skipped by the short circuit.
    return Teaches(context.db, context.userId, classId) ||
           Access(context.db, context.userId).AdministersSchool(SchoolOfClass(context.db, classId));
}

// Runs any query that yields a single number, not just COUNT: the callers below also use it for
// SUM, MAX and a comparison. The values are bound in the order of the placeholders.
int64_t Count(DemoDatabase& db, const char* sql, const std::vector<DbValue>& values) {
    return DemoDatabase::toInt(db.selectOne(sql, values, "0"));
}

int64_t PupilsOf(DemoDatabase& db, int64_t classId) {
    // In users, role 1 marks a pupil. This is the total against which the finish and join counts
    // are shown.
    return Count(db, "SELECT COUNT(*) FROM users WHERE class_id = ? AND role = 1", {classId});
}

// Pupils of the class who evaluated themselves that month.
int64_t SelfFinished(DemoDatabase& db, int64_t classId, int64_t version) {
    // Answers are stored per question, so DISTINCT is what turns rows into pupils: one who
    // answered 20 questions counts once. The class comes from the users row, so a pupil who
    // changes class takes his earlier months along to the new one.
    return Count(db,
                 "SELECT COUNT(DISTINCT a.student_id) FROM eval2_answers a JOIN users u ON u.id = a.student_id "
                 "WHERE u.class_id = ? AND a.appraiser_id = a.student_id AND a.version = ?",
                 {classId, version});
}

// Pupils of the class whom a parent (2) or a teacher (3) evaluated that month.
int64_t OthersFinished(DemoDatabase& db, int64_t classId, int64_t version, int64_t role) {
    // This counts pupils, not appraisers. If both parents evaluate the same child in a month, the
    // result is 1, which keeps it comparable with PupilsOf. The values follow the placeholders:
    // class, role, version.
    return Count(db,
                 "SELECT COUNT(DISTINCT a.student_id) FROM eval2_answers a JOIN users u ON u.id = a.student_id "
                 "WHERE u.class_id = ? AND a.appraiser_id <> a.student_id AND a.role = ? AND a.version = ?",
                 {classId, role, version});
}

// One class's line for the completion lists, made with four count queries. The line is created on
// the heap and not deleted here; the callers hand it straight to appendObjectToArray.
vqJson* ClassCompletion(DemoDatabase& db, int64_t classId, int64_t version) {
    auto* line = new vqJson();
    line->setInt64("classID", classId);
    line->setInt64("studentFinish", SelfFinished(db, classId, version));
    // The one total for all three finish counts. In a class of 30 where parents evaluated 12
    // pupils, parentFinish 12 is to be read against studentCount 30, not against a number of
    // parents.
    line->setInt64("studentCount", PupilsOf(db, classId));
    line->setInt64("parentFinish", OthersFinished(db, classId, version, Access::kParentRole));
    line->setInt64("teacherFinish", OthersFinished(db, classId, version, Access::kTeacherRole));
    return line;
}

// The reply's "data" with the school's setup role.
vqJson* CompletionData(vqJson* body) {
    // The node returned is part of body. Callers add their "list" to it and then send body, so
    // body has to live until the reply is built.
    vqJson* data = body->getObject("data", true);
    data->setInt64("role", kSetupRole);
    return data;
}

DemoReply classJoin(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> teacher = Id(request, "teacherid");
    const std::optional<int64_t> school = Id(request, "schoolid");
    // The teacher id must be the session's own user. The school needs no check of its own, because
    // the query below joins it with this teacher's classes: a foreign school yields an empty list.
    if (!teacher || !school || *teacher != context.userId)
        return Refused();
    DemoDatabase& db = context.db;
    // Read once before the loop, so that all lines of the reply speak of the same month.
    const int64_t month = CurrentMonth(db, *school);
    vqJson body;
    // Set before the loop so that a teacher without classes still gets "data" as an empty array.
    // The other lists below do the same.
    body.setEmptyArray("data");
    // DISTINCT keeps a class to one line even if teaching holds several rows for the same teacher
    // and class.
    for (const DbRow& row : db.select("SELECT DISTINCT c.id, c.name FROM teaching t JOIN classes c ON c.id = t.class_id "
                                      "WHERE t.teacher_id = ? AND c.school_id = ? ORDER BY c.id LIMIT 200",
                                      {*teacher, *school})) {
        const int64_t classId = DemoDatabase::toInt(row[0]);
        auto* line = new vqJson();
        line->setInt64("classid", classId);
        line->setString("classname", row[1].c_str());
        line->setInt64("joinnum", SelfFinished(db, classId, month));
        line->setInt64("stunum", PupilsOf(db, classId));
        body.appendObjectToArray("data", line, true);
    }
    return JsonReply(body);
}

DemoReply schoolDates(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> school = Id(request, "schoolid");
    // Belonging to the school is enough here, unlike the grade and completion lists, which ask for
    // an administrator: the reply holds months and no results.
    if (!school || !Access(context.db, context.userId).InSchool(*school))
        return Refused();
    vqJson body;
    vqJson* data = body.getObject("data", true);
    data->setEmptyArray("date");
    for (const DbRow& row :
         context.db.select("SELECT version FROM eval2_months WHERE school_id = ? ORDER BY version LIMIT 240", {*school})) {
        // Each month is listed twice, once for parents and once for teachers, so three months make
        // six entries. At the limit of 240 months the array has 480.
        for (int64_t role : {Access::kParentRole, Access::kTeacherRole}) {
            auto* date = new vqJson();
            date->setInt64("role", role);
            date->setInt64("appraise_date", DemoDatabase::toInt(row[0]));
            data->appendObjectToArray("date", date, true);
        }
    }
    return JsonReply(body);
}

DemoReply gradeStatic(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> school = Id(request, "schoolid");
    if (!school || !Access(context.db, context.userId).AdministersSchool(*school))
        return Refused();
    DemoDatabase& db = context.db;
    // All grades are counted for this one month, which the caller can't choose; schoolFinish is
    // the variant that takes a month.
    const int64_t month = CurrentMonth(db, *school);
    vqJson body;
    body.setEmptyArray("data");
    for (const DbRow& grade : db.select("SELECT grade_id, grade_name FROM school_grades WHERE school_id = ? "
                                        "ORDER BY grade_id LIMIT 100",
                                        {*school})) {
        const int64_t number = DemoDatabase::toInt(grade[0]);
        // Declared inside the loop so that each grade starts from zero. A grade without classes is
        // still listed, with all three totals at 0.
        int64_t classes = 0, pupils = 0, joined = 0;
        // The rows are just summed, so their order doesn't matter. Each class costs two more
        // queries, one for its pupils and one for those who evaluated themselves.
        for (const DbRow& row :
             db.select("SELECT id FROM classes WHERE school_id = ? AND grade = ? LIMIT 200", {*school, number})) {
            const int64_t classId = DemoDatabase::toInt(row[0]);
            ++classes;
            pupils += PupilsOf(db, classId);
            joined += SelfFinished(db, classId, month);
        }
        auto* line = new vqJson();
        line->setInt64("Grade", number);
        line->setString("GradeName", grade[1].c_str());
        line->setInt64("ClassCount", classes);
        line->setInt64("StuCount", pupils);
        line->setInt64("JoinP", joined);
        body.appendObjectToArray("data", line, true);
    }
    return JsonReply(body);
}

DemoReply gradeClassJoin(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> school = Id(request, "schoolid");
    // Grade 0 is a valid value. The test !grade below asks whether the optional is empty, not
    // whether the number is 0, so grade 0 passes it.
    const std::optional<int64_t> grade = BoundedNumber(request.param("grade"), 0, 100);
    if (!school || !grade || !Access(context.db, context.userId).AdministersSchool(*school))
        return Refused();
    DemoDatabase& db = context.db;
    const int64_t month = CurrentMonth(db, *school);
    vqJson body;
    body.setEmptyArray("data");
    int64_t number = 0;
    for (const DbRow& row : db.select("SELECT id FROM classes WHERE school_id = ? AND grade = ? ORDER BY id LIMIT 200",
                                      {*school, *grade})) {
        const int64_t classId = DemoDatabase::toInt(row[0]);
        auto* line = new vqJson();
        line->setInt64("classid", classId);
        line->setInt64("joinnum", SelfFinished(db, classId, month));
        line->setInt64("stunum", PupilsOf(db, classId));
        // classno is the position in this list and not a stored number: classes 7, 9 and 12 become
        // 1, 2 and 3. It rests on the ORDER BY id above, and a class removed from the grade shifts
        // those after it.
        line->setInt64("classno", ++number);
        body.appendObjectToArray("data", line, true);
    }
    return JsonReply(body);
}

// The pupils with how often they were evaluated and their points of the school's current month.
void AppendAppraisals(DemoDatabase& db, vqJson* reply, const char* key, const DbRows& pupils, int64_t month) {
    // Column 0 has to be the id and column 1 the name; further columns are ignored, which lets
    // childrenAppraisals pass rows with a school in column 2. The array under key must have been
    // set up by the caller.
    for (const DbRow& pupil : pupils) {
        const int64_t id = DemoDatabase::toInt(pupil[0]);
        auto* line = new vqJson();
        line->setInt64("userid", id);
        line->setString("username", pupil[1].c_str());
        // This count spans all months, while the points below cover one. An evaluation is one
        // appraiser in one role and month, however many questions he answered: a parent in 202409
        // and 202410 plus the pupil himself in 202410 make 3.
        line->setInt64("appraise_cou",
                       Count(db, "SELECT COUNT(*) FROM (SELECT DISTINCT appraiser_id, role, version FROM eval2_answers "
                                 "WHERE student_id = ?)",
                             {id}));
        // SUM over no rows is NULL in SQL, and COALESCE turns that into 0 points. The pupil's own
        // answers are part of the sum too, as appraiser and role aren't filtered.
        line->setInt64("appraise_sco",
                       Count(db, "SELECT COALESCE(SUM(score), 0) FROM eval2_answers WHERE student_id = ? AND version = ?",
                             {id, month}));
        reply->appendObjectToArray(key, line, true);
    }
}

DemoReply classAppraisals(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> classId = Id(request, "classid");
    // The empty test has to stay in front, since MayReadClass is given the dereferenced id.
    if (!classId || !MayReadClass(context, *classId))
        return Refused();
    DemoDatabase& db = context.db;
    // The class's latest month with an evaluation, else the school's current one.
    const int64_t current = CurrentMonth(db, SchoolOfClass(db, *classId));
    // Months after the current one are left out. With 202410 as current and answers in 202408,
    // 202409 and 202411 the result is 202409; with answers in 202411 alone MAX is NULL, COALESCE
    // makes it 0, and the next line falls back to 202410.
    const int64_t latest = Count(db,
                                 "SELECT COALESCE(MAX(a.version), 0) FROM eval2_answers a JOIN users u ON u.id = "
                                 "a.student_id WHERE u.class_id = ? AND a.version <= ?",
                                 {*classId, current});
    const int64_t month = latest > 0 ? latest : current;
    vqJson body;
    vqJson* data = body.getObject("data", true);
    // "current" carries the month the points were summed for, which can be earlier than the one in
    // the school's configuration.
    data->setInt64("current", month);
    data->setEmptyArray("list");
    AppendAppraisals(db, data, "list",
                     db.select("SELECT id, name FROM users WHERE class_id = ? AND role = 1 ORDER BY id LIMIT 500",
                               {*classId}),
                     month);
    return JsonReply(body);
}

DemoReply childrenAppraisals(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> parent = Id(request, "parentid");
    if (!parent || *parent != context.userId)
        return Refused();
    DemoDatabase& db = context.db;
    vqJson body;
    body.setEmptyArray("data");
    // Children of one parent may go to different schools with different current months. So the
    // month is looked up per child from column 2, and AppendAppraisals is called with a single row
    // each time, adding to the same "data".
    for (const DbRow& child : db.select("SELECT u.id, u.name, u.school_id FROM parents p JOIN users u ON u.id = "
                                        "p.child_id WHERE p.parent_id = ? ORDER BY u.id LIMIT 50",
                                        {*parent}))
        AppendAppraisals(db, &body, "data", {child}, CurrentMonth(db, DemoDatabase::toInt(child[2])));
    return JsonReply(body);
}

DemoReply schoolFinish(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> school = Id(request, "schoolid");
    // The month comes from the request here and must be a real one, where gradeStatic takes the
    // school's current month.
    const std::optional<int64_t> version = Version(request);
    if (!school || !version || !Access(context.db, context.userId).AdministersSchool(*school))
        return Refused();
    DemoDatabase& db = context.db;
    int64_t pupils = 0, self = 0, parents = 0, teachers = 0;
    // Adds up the same four counts that ClassCompletion gives for one class. A pupil belongs to
    // one class, so no one is counted twice in the school's totals.
    for (const DbRow& row : db.select("SELECT id FROM classes WHERE school_id = ? LIMIT 2000", {*school})) {
        const int64_t classId = DemoDatabase::toInt(row[0]);
        pupils += PupilsOf(db, classId);
        self += SelfFinished(db, classId, *version);
        parents += OthersFinished(db, classId, *version, Access::kParentRole);
        teachers += OthersFinished(db, classId, *version, Access::kTeacherRole);
    }
    vqJson body;
    // "list" is a single object here, while classFinish, teacherClassFinish and pupilFinish send
    // an array under the same name.
    vqJson* list = CompletionData(&body)->getObject("list", true);
    list->setInt64("studentFinish", self);
    list->setInt64("studentCount", pupils);
    list->setInt64("parentFinish", parents);
    list->setInt64("teacherFinish", teachers);
    return JsonReply(body);
}

DemoReply classFinish(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> school = Id(request, "schoolid");
    const std::optional<int64_t> grade = BoundedNumber(request.param("grade"), 0, 100);
    const std::optional<int64_t> version = Version(request);
    if (!school || !grade || !version || !Access(context.db, context.userId).AdministersSchool(*school))
        return Refused();
    vqJson body;
    vqJson* data = CompletionData(&body);
    data->setEmptyArray("list");
    // One line per class of the grade, in the order of the class ids. Grade and school are both in
    // the condition, so an administrator can't reach another school's classes through the grade.
    for (const DbRow& row : context.db.select(
             "SELECT id FROM classes WHERE school_id = ? AND grade = ? ORDER BY id LIMIT 200", {*school, *grade}))
        data->appendObjectToArray("list", ClassCompletion(context.db, DemoDatabase::toInt(row[0]), *version), true);
    return JsonReply(body);
}

DemoReply teacherClassFinish(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> school = Id(request, "schoolid");
    const std::optional<int64_t> teacher = Id(request, "teacherid");
    const std::optional<int64_t> version = Version(request);
    // The lines are the same as in classFinish, but the right to them comes from being the teacher
    // named, with no administrator role needed.
    if (!school || !teacher || !version || *teacher != context.userId)
        return Refused();
    vqJson body;
    vqJson* data = CompletionData(&body);
    data->setEmptyArray("list");
    for (const DbRow& row : context.db.select("SELECT DISTINCT c.id FROM teaching t JOIN classes c ON c.id = "
                                              "t.class_id WHERE t.teacher_id = ? AND c.school_id = ? ORDER BY c.id "
                                              "LIMIT 200",
                                              {*teacher, *school}))
        data->appendObjectToArray("list", ClassCompletion(context.db, DemoDatabase::toInt(row[0]), *version), true);
    return JsonReply(body);
}

DemoReply pupilFinish(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> classId = Id(request, "classid");
    const std::optional<int64_t> version = Version(request);
    if (!classId || !version || !MayReadClass(context, *classId))
        return Refused();
    DemoDatabase& db = context.db;
    vqJson body;
    vqJson* data = CompletionData(&body);
    data->setEmptyArray("list");
    for (const DbRow& pupil :
         db.select("SELECT id, name FROM users WHERE class_id = ? AND role = 1 ORDER BY id LIMIT 500", {*classId})) {
        const int64_t id = DemoDatabase::toInt(pupil[0]);
        // The condition is pasted into the SQL text and therefore must be a literal from this
        // function, never request data. Pupil and month stay bound as ?1 and ?2. The comparison
        // COUNT(*) > 0 makes the answer 1 or 0 however many rows there are.
        const auto did = [&](const char* who) {
            const std::string sql = std::string("SELECT COUNT(*) > 0 FROM eval2_answers WHERE student_id = ?1 AND "
                                                "version = ?2 AND ") + who;
            return Count(db, sql.c_str(), {id, *version});
        };
        auto* line = new vqJson();
        line->setInt64("stuid", id);
        line->setString("stuName", pupil[1].c_str());
        line->setInt64("studentFinish", did("appraiser_id = student_id"));
        // A line stands for one pupil, so the total is 1 and the finish values of 0 or 1 can be
        // read like those of a class.
        line->setInt64("studentCount", 1);
        line->setInt64("parentFinish", did("appraiser_id <> student_id AND role = 2"));
        line->setInt64("teacherFinish", did("appraiser_id <> student_id AND role = 3"));
        // The number of linked parents, whereas parentFinish is just yes or no. With two parents
        // of whom one evaluated, the line says parentFinish 1 and parentCount 2.
        line->setInt64("parentCount", Count(db, "SELECT COUNT(*) FROM parents WHERE child_id = ?", {id}));
        data->appendObjectToArray("list", line, true);
    }
    return JsonReply(body);
}

}  // namespace

// The routes ask for a session and no more. Who may read which school, class or child is decided
// in each handler from context.userId, so a new route here needs its own check.
void AddEvaluationSecondListRoutes(DemoRouter& router) {
    router.add("GET", "/evaluation2/History/GetClassJoin", DemoAccess::Session, classJoin);
    router.add("GET", "/evaluation2/History/GetGradeStatic", DemoAccess::Session, gradeStatic);
    router.add("GET", "/evaluation2/History/GetGradeClassJoin", DemoAccess::Session, gradeClassJoin);
    router.add("GET", "/evaluation2/History/GetC2StuAppraise", DemoAccess::Session, classAppraisals);
    router.add("GET", "/evaluation2/History/GetP2StuAppraise", DemoAccess::Session, childrenAppraisals);
    router.add("GET", "/evaluation2/History/GetSchoolFinishStatic", DemoAccess::Session, schoolFinish);
    router.add("GET", "/evaluation2/History/GetClassFinishStatic", DemoAccess::Session, classFinish);
    router.add("GET", "/evaluation2/History/GetTechClassFinishStatic", DemoAccess::Session, teacherClassFinish);
    router.add("GET", "/evaluation2/History/GetStudentFinishStatic", DemoAccess::Session, pupilFinish);
    router.add("GET", "/evaluation2/Config/GetSchoolDates", DemoAccess::Session, schoolDates);
}

}  // namespace demo
