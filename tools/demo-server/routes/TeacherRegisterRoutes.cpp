// The end of a teacher's registration by invitation: the schools of a county, the grades and classes of a
// school, a class the teacher adds, and joining a class of the school, each as the signed-in teacher.

#include "base/vqJson.h"
#include "tools/demo-server/DemoDatabase.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <cstdint>
#include <optional>
#include <string>

namespace demo {
namespace {

constexpr int kResultNoClasses = 101;
constexpr int kResultJoined = 1;
// Counted in bytes, not characters: a UTF-8 name of three-byte characters reaches the limit at 20
// of them.
constexpr size_t kMaxClassNameBytes = 60;
constexpr int64_t kMaxSchoolsPage = 100000;

bool isTeacher(DemoContext& context) {
    return context.db.selectOne("SELECT role FROM users WHERE id = ?", {context.userId}) == "3";
}

// "sname" narrows by a part of the name; "pidx" from 1 and "psize" page the list.
DemoReply schools(const DemoRequest& request, DemoContext& context) {
    const std::optional<DemoPaging> paging = DemoPaging::Of(request, {"pidx", "psize", 1, kMaxSchoolsPage});
    if (!paging)
        return DemoPaging::Refusal();
    vqJson body;
    // instr looks for the text as it stands, so % and _ in "sname" are no wildcards, and an empty
    // "sname" keeps every school of the county, since instr then gives 1. The fixed order by id
    // keeps a school from moving between pages. The names in the last argument follow the order of
    // the selected columns: id goes out as "zone_id", name as "zone_name".
    AppendRows(&body, "data",
               context.db.select("SELECT id, name FROM schools WHERE province = ? AND city = ? AND county = ?"
                                 " AND instr(name, ?) > 0 ORDER BY id LIMIT ? OFFSET ?",
                                 {request.intParam("pid"), request.intParam("cid"), request.intParam("aid"),
                                  request.param("sname"), paging->size, paging->offset()}),
               {{"zone_id", DemoColumn::Int}, {"zone_name"}});
    return JsonReply(body);
}

// A school without grades is no error here, unlike a grade without classes in the next route.
DemoReply grades(const DemoRequest& request, DemoContext& context) {
    vqJson body;
    AppendRows(&body, "data",
               context.db.select("SELECT grade_id, grade_name, stages FROM school_grades WHERE school_id = ?"
                                 " ORDER BY grade_id",
                                 {request.intParam("szid")}),
               {{"grade_id", DemoColumn::Int}, {"grade_name"}, {"stages", DemoColumn::Int}});
    return JsonReply(body);
}

// A grade without a class answers 101, as the platform does.
DemoReply classes(const DemoRequest& request, DemoContext& context) {
    // The rows are fetched before the body is built because an empty result changes the whole
    // reply, not just its list.
    const DbRows rows =
        context.db.select("SELECT id, name FROM classes WHERE school_id = ? AND grade = ? ORDER BY id",
                          {request.intParam("szid"), request.intParam("gid")});
    if (rows.empty())
        return ErrorReply(kResultNoClasses, "The grade has no class yet.");
    vqJson body;
    AppendRows(&body, "data", rows, {{"zone_id", DemoColumn::Int}, {"zone_name"}});
    return JsonReply(body);
}

// Looks for the pair, so a grade id that exists only at another school does not pass.
bool gradeOfSchool(DemoContext& context, int64_t school, int64_t grade) {
    return !context.db
                .selectOne("SELECT 1 FROM school_grades WHERE school_id = ? AND grade_id = ?",
                           {school, grade})
                .empty();
}

// The teacher teaches the class from now on; master: the teacher who made it heads it.
void teach(DemoContext& context, int64_t school, int64_t classId, int master) {
    // MIN(id) fills the course with the lowest course id. Being an aggregate, it also makes the
    // SELECT yield exactly one row; a plain id would insert one teaching row per course.
    context.db.run(
        "INSERT INTO teaching(teacher_id, class_id, course, master) SELECT ?, ?, MIN(id), ? FROM courses",
        {context.userId, classId, static_cast<int64_t>(master)});
    // The school is overwritten each time, but the class only when none is set: with class_id 0,
    // joining class 12 stores 12, while a teacher already at class 5 keeps 5 and has class 12 in
    // teaching alone.
    context.db.run(
        "UPDATE users SET school_id = ?, class_id = CASE class_id WHEN 0 THEN ? ELSE class_id END"
        " WHERE id = ?",
        {school, classId, context.userId});
}

DemoReply createClass(const DemoRequest& request, DemoContext& context) {
    const int64_t school = request.intParam("szid");
    const int64_t grade = request.intParam("gid");
    const std::string name = request.param("szname");
    if (!isTeacher(context))
        return ErrorReply(kResultNotAllowed, "Only teachers add classes.");
    if (name.empty() || name.size() > kMaxClassNameBytes || !gradeOfSchool(context, school, grade))
        return ErrorReply(kResultBadRequest, "A class needs a grade of the school and a name.");
    // The new class takes its stage from the school's own grade row, which gradeOfSchool has just
    // found, and not from the request.
    const std::string stage = context.db.selectOne(
        "SELECT stages FROM school_grades WHERE school_id = ? AND grade_id = ?", {school, grade}, "1");
    context.db.run("INSERT INTO classes(school_id, name, grade_stage, grade) VALUES(?, ?, ?, ?)",
                   {school, name, DemoDatabase::toInt(stage), grade});
    const int64_t classId = DemoDatabase::toInt(context.db.selectOne("SELECT MAX(id) FROM classes", {}, "0"));
    // The 1 sets the master flag that headsClass in the class exit routes reads, so the teacher
    // who adds a class is then refused when trying to leave it.
    teach(context, school, classId, 1);
    vqJson body;
    vqJson* data = body.getObject("data", true);
    data->setInt64("zone_id", classId);
    data->setStdString("zone_name", name);
    return JsonReply(body);
}

DemoReply joinClass(const DemoRequest& request, DemoContext& context) {
    const int64_t school = request.intParam("sch");
    const int64_t classId = request.intParam("cls");
    if (request.param("action") != "teajoincls" || !isTeacher(context))
        return ErrorReply(kResultNotAllowed, "Only teachers join classes this way.");
    // The class must belong to the school named, because teach() writes that school into the
    // teacher's users row; a mismatched pair would leave him with a class of one school and the id
    // of another.
    if (context.db.selectOne("SELECT 1 FROM classes WHERE id = ? AND school_id = ?", {classId, school})
            .empty())
        return ErrorReply(kResultNotFound, "The school has no such class.");
    // Joining again adds no second teaching row and still answers 1. It also leaves the existing
    // row alone, so a teacher who heads the class keeps master 1 rather than gaining another row
    // with 0.
    if (context.db
            .selectOne("SELECT 1 FROM teaching WHERE teacher_id = ? AND class_id = ?",
                       {context.userId, classId})
            .empty())
        teach(context, school, classId, 0);
    vqJson body;
    body.setInt64("result", kResultJoined);
    return JsonReply(body);
}

}  // namespace

// The replies feed the next calls: "zone_id" from the schools is the "szid" of the grade and class
// lists, "grade_id" is their "gid", and "zone_id" from the classes is the "cls" that joinClass
// takes, with the school sent as "sch".
void AddTeacherRegisterRoutes(DemoRouter& router) {
    router.add("POST", "/rest/zone/getSchZoneRegister.ashx", DemoAccess::Session, schools);
    router.add("POST", "/rest/zone/getGradeBySchId.ashx", DemoAccess::Session, grades);
    router.add("POST", "/rest/zone/getClsZoneInfByGrade.ashx", DemoAccess::Session, classes);
    router.add("POST", "/rest/zone/createClsZone.ashx", DemoAccess::Session, createClass);
    router.add("POST", "/rest/clsinvitation/uinfo2codejoin.ashx", DemoAccess::Session, joinClass);
}

}  // namespace demo
