// The signed-in user's school: its courses, classes, structure units, teachers with the classes they
// teach, its campuses and lower-level schools, and its organisation definition (built from its departments).

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoOrganization.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace demo {
namespace {

// The numbers of a comma-separated list.
std::vector<int> idsOf(const std::string& list) {
    // An empty list gives no ids. "3,7" gives 3 and 7, and a trailing comma adds nothing.
    std::vector<int> ids;
    for (const char* at = list.c_str(); *at;) {
        char* end = nullptr;
        // Text that is not a number converts to 0 and leaves end at at, so one 0 is still stored
        // for it.
        ids.push_back(static_cast<int>(std::strtol(at, &end, 10)));
        // Each pass must move at forward or reach the terminator, otherwise the loop would not
        // end. After a number only a comma continues the list; anything else jumps to the end of
        // the text, so "3,x,5" yields 3 and 0 and drops the 5.
        at = *end == ',' ? end + 1 : end + std::strlen(end);
    }
    return ids;
}

// Gives 0 both when the user row is not found and when the user belongs to no school; leaving a
// school sets school_id to 0 too. Callers must therefore treat 0 as "no school", not as an id.
int64_t schoolOf(DemoContext& context) {
    return DemoDatabase::toInt(
        context.db.selectOne("SELECT school_id FROM users WHERE id = ?", {context.userId}, "0"));
}

// A school named in the query must be the user's own.
bool isOwnSchool(const DemoRequest& request, const char* field, DemoContext& context, int64_t* school) {
    *school = schoolOf(context);
    // The test against 0 has to stay: a field without a leading number parses as 0 and would
    // otherwise match a user who has no school. The out value is written before this test, so it
    // is meaningful to callers only when the result is true.
    return *school != 0 && std::strtoll(request.param(field).c_str(), nullptr, 10) == *school;
}

// The course list is common to all schools, so neither the request nor the user is consulted.
DemoReply courses(const DemoRequest&, DemoContext& context) {
    vqJson body;
    // Selected columns and reply fields are paired by position, here and in the other AppendRows
    // calls; a column added to or moved in the SELECT needs the same change in the list below it.
    AppendRows(&body, "data", context.db.select("SELECT id, name, short_name FROM courses ORDER BY id"),
               {{"course", DemoColumn::Int}, {"course_name"}, {"course_short_name"}});
    return JsonReply(body);
}

// The classes of the user's school, or of the school a receiver selector names.
DemoReply classes(const DemoRequest& request, DemoContext& context) {
    vqJson body;
    // The constants 6 and 1 fill sch_mode and graduate_year, the same for every class. Members
    // counts only users with role 1. The LEFT JOIN keeps a class whose grade has no entry in
    // school_grades, and COALESCE then gives it an empty grade_name; the plain JOIN drops a class
    // whose school row does not exist.
    AppendRows(&body, "data",
               context.db.select("SELECT c.id, c.name, c.grade, s.id, s.name, 6, 1,"
                                 " (SELECT COUNT(*) FROM users u WHERE u.role = 1 AND u.class_id = c.id),"
                                 " COALESCE(g.grade_name, '')"
                                 " FROM classes c JOIN schools s ON s.id = c.school_id"
                                 " LEFT JOIN school_grades g ON g.school_id = c.school_id AND g.grade_id = c.grade"
                                 " WHERE c.school_id = ? ORDER BY c.id",
                                 {request.has("zone_id") ? request.intParam("zone_id") : schoolOf(context)}),
               {{"zone_id", DemoColumn::Int},
                {"zone_name"},
                {"grade", DemoColumn::Int},
                {"parent_zone_id", DemoColumn::Int},
                {"parent_zone_name"},
                {"sch_mode", DemoColumn::Int},
                {"graduate_year", DemoColumn::Int},
                {"members", DemoColumn::Int},
                {"grade_name"}});
    return JsonReply(body);
}

DemoReply structure(const DemoRequest&, DemoContext& context) {
    vqJson body;
    // The units go out as a flat list in which parent_id carries the tree. They are sorted by id,
    // not by level, so a reader must not rely on a parent coming before its children.
    AppendRows(
        &body, "data",
        context.db.select("SELECT id, level, parent_id, type, name FROM school_units WHERE school_id = ?"
                          " ORDER BY id",
                          {schoolOf(context)}),
        {{"id", DemoColumn::Int},
         {"level", DemoColumn::Int},
         {"parent_id", DemoColumn::Int},
         {"type", DemoColumn::Int},
         {"name"}});
    return JsonReply(body);
}

// "zone_id" (the school) and "size".
DemoReply teachers(const DemoRequest& request, DemoContext& context) {
    int64_t school = 0;
    if (!isOwnSchool(request, "zone_id", context, &school))
        return ErrorReply(kResultNotAllowed, "This is not your school.");
    // A size that is absent or not a number parses as 0 and is raised to 1, so such a request gets
    // one teacher, not all of them; 5000 is cut to 2000. The bounds are long literals because
    // std::clamp needs all three arguments to have one type.
    const long size = std::clamp(std::strtol(request.param("size").c_str(), nullptr, 10), 1L, 2000L);
    vqJson body;
    body.appendArrayNode("data", nullptr);
    // Two further queries run for every teacher found, so the size limit also bounds the work: 50
    // teachers cost 101 queries here.
    for (const DbRow& row : context.db.select(
             "SELECT id, name, gender FROM users WHERE role = 3 AND school_id = ? ORDER BY id LIMIT ?",
             {school, static_cast<int64_t>(size)})) {
        const int64_t id = DemoDatabase::toInt(row[0]);
        auto* teacher = new vqJson();
        teacher->setInt64("teacher_id", id);
        teacher->setStdString("teacher_name", row[1]);
        teacher->setInt64("gender", DemoDatabase::toInt(row[2]));
        // DISTINCT is needed because a teacher may give the same course in several classes, with
        // one teaching row for each.
        std::vector<int> taughtCourses;
        for (const DbRow& course : context.db.select(
                 "SELECT DISTINCT course FROM teaching WHERE teacher_id = ? ORDER BY course", {id}))
            taughtCourses.push_back(static_cast<int>(DemoDatabase::toInt(course[0])));
        teacher->addIntVector("teacher_course", &taughtCourses);
        teacher->appendArrayNode("teach_class", nullptr);
        // One row per class: MAX(master) is set as soon as one of its rows is, and GROUP_CONCAT
        // joins the courses with commas, the form idsOf splits. Rows for class 12 with course 3,
        // master 0 and course 7, master 1 become a single entry with master 1 and courses 3 and 7.
        for (const DbRow& taught : context.db.select(
                 "SELECT class_id, MAX(master), GROUP_CONCAT(course) FROM teaching WHERE teacher_id = ?"
                 " GROUP BY class_id ORDER BY class_id",
                 {id})) {
            auto* item = new vqJson();
            item->setInt64("zone_id", DemoDatabase::toInt(taught[0]));
            item->setInt64("master", DemoDatabase::toInt(taught[1]));
            std::vector<int> ids = idsOf(taught[2]);
            item->addIntVector("course", &ids);
            teacher->appendObjectToArray("teach_class", item, true);
        }
        body.appendObjectToArray("data", teacher, true);
    }
    return JsonReply(body);
}

// The schools below one: its campuses ("zone_id") or, for a centre school, its lower-level schools
// ("sc_id").
DemoReply schoolsBelow(const DemoRequest& request, DemoContext& context, const char* field) {
    int64_t school = 0;
    if (!isOwnSchool(request, field, context, &school))
        return ErrorReply(kResultNotAllowed, "This is not your school.");
    vqJson body;
    // Only direct children are listed. If school 8 lies below 5 and school 9 below 8, asking for 5
    // returns just 8. A school with nothing below it still gets a normal reply, not an error.
    AppendRows(&body, "data",
               context.db.select("SELECT id, name, parent_id FROM schools WHERE parent_id = ? ORDER BY id",
                                 {school}),
               {{"zone_id", DemoColumn::Int}, {"zone_name"}, {"parent_zone_id", DemoColumn::Int}});
    return JsonReply(body);
}

// "school_id": the definition as a JSON text in "data"."organ_define".
DemoReply organisation(const DemoRequest& request, DemoContext& context) {
    int64_t school = 0;
    if (!isOwnSchool(request, "school_id", context, &school))
        return ErrorReply(kResultNotAllowed, "This is not your school.");
    const std::string definition = DemoOrganDefine(context.db, school);
    // An empty definition is answered as not found, which lets the client tell it from the refusal
    // above.
    if (definition.empty())
        return ErrorReply(kResultNotFound, "The school has no organisation yet.");
    vqJson body;
    // The definition is stored as a string value, so the client has to parse that string a second
    // time to read it.
    body.setChildString("data", "organ_define", definition.c_str());
    return JsonReply(body);
}

}  // namespace

void AddSchoolRoutes(DemoRouter& router) {
    router.add("GET", "/meta/metacourse.ashx", DemoAccess::Session, courses);
    router.add("GET", "/rest/classes/classlist.ashx", DemoAccess::Session, classes);
    router.add("GET", "/rest/classes/schstruct.ashx", DemoAccess::Session, structure);
    router.add("GET", "/rest/classes/allteacher.ashx", DemoAccess::Session, teachers);
    // Campuses and lower-level schools share one handler and differ only in the query field that
    // names the school; the lambdas supply that field, since a route handler takes just the
    // request and the context.
    router.add("GET", "/rest/classes/campus.ashx", DemoAccess::Session,
               [](const DemoRequest& request, DemoContext& context) {
                   return schoolsBelow(request, context, "zone_id");
               });
    router.add("GET", "/rest/centerschool/getlistbysc.ashx", DemoAccess::Session,
               [](const DemoRequest& request, DemoContext& context) {
                   return schoolsBelow(request, context, "sc_id");
               });
    router.add("GET", "/platform/school/getorgandefine", DemoAccess::Session, organisation);
}

}  // namespace demo
