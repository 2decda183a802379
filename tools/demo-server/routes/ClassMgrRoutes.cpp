// Class management: schools, classes and their members, join requests, class groups and sign-in
// statistics. Every route checks that the caller belongs where it asks (a class's teachers, the school's
// administrators), bounds what it reads and binds every value.

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "tools/demo-server/DemoPersonalData.h"
#include "tools/demo-server/DemoPasswords.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/DemoSmsCodes.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <optional>
#include <utility>
#include <string>
#include <vector>

namespace demo {
namespace {

// Answers the class management requests, from school and class lists to join requests, groups and
// member changes. A handler first asks a permission helper, which looks the caller's rights up in
// the database, then checks its input and runs bound statements; refusals come back as ready
// replies. Class rows pass through SelectClasses and ClassObject, which share one column order,
// and the head teacher is read from that same query. Several member changes and the dissolving of
// a class also need a running verification, which checkOperatorCode records in sms_verified and
// OperatorVerified looks for. The ClassMgr functions at the end offer a few of these checks and
// lists to code outside the unnamed namespace.
constexpr int kTeacherRole = 3;
// The role bit the client reads as a class manager: a class's head teacher holds it.
constexpr int kManagerBit = 8;
// The limit counts bytes, not characters: 20 characters of three UTF-8 bytes each fill it.
constexpr size_t kMaxNameBytes = 60;
// IdList also derives its text limit from this, at 12 bytes an id: 200 ids allow 2400 bytes.
constexpr size_t kMaxIds = 200;
// The class's own number and its name in class management's grade codes: primary grades are 1 to 6,
// junior ones 11 to 13 and senior ones 21 to 23.
constexpr const char* kClassColumns =
    "c.id, c.school_id, COALESCE(NULLIF(s.custom_name, ''), c.name), "
    "CASE c.grade_stage WHEN 1 THEN c.grade WHEN 2 THEN c.grade + 4 WHEN 3 THEN c.grade + 11 ELSE c.grade "
    "END, "
    "COALESCE(s.class_no, 0), COALESCE(s.admit_mode, 2), "
    "COALESCE((SELECT t.teacher_id FROM teaching t WHERE t.class_id = c.id AND t.master = 1 LIMIT 1), "
    "(SELECT u.id FROM users u WHERE u.class_id = c.id AND u.role = 3 AND u.head_teacher = 1 LIMIT 1), 0), "
    "(SELECT COUNT(*) FROM users p WHERE p.class_id = c.id AND p.role = 1), "
    "(SELECT COUNT(DISTINCT t.teacher_id) FROM teaching t WHERE t.class_id = c.id), "
    "COALESCE(NULLIF(s.custom_name, ''), CASE WHEN COALESCE(s.class_no, 0) = 0 THEN c.name ELSE '' END), "
    "(SELECT COUNT(DISTINCT pa.parent_id) FROM parents pa JOIN users ch ON ch.id = pa.child_id "
    "WHERE ch.class_id = c.id AND ch.role = 1)";
// The LEFT JOIN keeps classes that have no settings row; the COALESCE calls in kClassColumns then
// give them number 0 and admit mode 2. An inner join would drop those classes from every list and
// from HeadTeacherOf.
constexpr const char* kClassFrom = " FROM classes c LEFT JOIN class_settings s ON s.class_id = c.id ";
// The teachers of a class: those who teach a course in it and those whose class it is.
constexpr const char* kClassTeachers =
    "SELECT teacher_id FROM teaching WHERE class_id = ?1 UNION "
    "SELECT id FROM users WHERE class_id = ?1 AND role = 3";

// Reads the row by position, so a column added to kClassColumns belongs at its end, or every index
// here and the 6 in HeadTeacherOf must move with it. The grade arrives already coded: a stored
// stage 2, grade 7 is sent as 11, and stage 3, grade 10 as 21.
vqJson* ClassObject(const DbRow& row) {
    auto* item = new vqJson();
    item->setInt64("zone_id", DemoDatabase::toInt(row[0]));
    item->setInt64("school_zone_id", DemoDatabase::toInt(row[1]));
    item->setStdString("name", row[2]);
    item->setInt64("grade", DemoDatabase::toInt(row[3]));
    item->setInt64("class_no", DemoDatabase::toInt(row[4]));
    item->setInt64("admit_mode", DemoDatabase::toInt(row[5]));
    item->setInt64("headmaster_user_id", DemoDatabase::toInt(row[6]));
    item->setInt64("student_count", DemoDatabase::toInt(row[7]));
    item->setInt64("teacher_count", DemoDatabase::toInt(row[8]));
    item->setStdString("custom_name", row[9]);
    item->setInt64("parent_count", DemoDatabase::toInt(row[10]));
    return item;
}

// The where text goes into the statement as it is, so callers pass fixed SQL and put whatever
// comes from a request into values.
DbRows SelectClasses(DemoContext& context, const std::string& where, const DbValues& values) {
    const std::string sql = std::string("SELECT ") + kClassColumns + kClassFrom + where + " ORDER BY c.id";
    return context.db.select(sql.c_str(), values);
}

// Gives 0 for a class that does not exist. IsSchoolAdmin and the other school checks refuse school
// 0, so an unknown id earns nobody rights through its school.
int64_t SchoolOf(DemoContext& context, int64_t classId) {
    return DemoDatabase::toInt(
        context.db.selectOne("SELECT school_id FROM classes WHERE id = ?", {classId}, "0"));
}

// The class is ?1, used twice inside kClassTeachers, and the caller ?2. The outer WHERE can name
// teacher_id because a UNION takes its column names from its first SELECT.
bool IsClassTeacher(DemoContext& context, int64_t classId) {
    const std::string sql = std::string("SELECT 1 FROM (") + kClassTeachers + ") WHERE teacher_id = ?2";
    return !context.db.selectOne(sql.c_str(), {classId, context.userId}).empty();
}

// School 0 is refused first because it stands for no school; without that test an administrator's
// row with school 0 would match every class whose school is unknown.
bool IsSchoolAdmin(DemoContext& context, int64_t schoolId) {
    return schoolId != 0 &&
           !context.db
                .selectOne("SELECT 1 FROM users WHERE id = ? AND school_admin = 1 AND school_id = ?",
                           {context.userId, schoolId})
                .empty();
}

// Asks for role 3 and does not look at school_admin, so a route open to administrators as well has
// to ask IsSchoolAdmin too, as schoolInfo does.
bool IsSchoolTeacher(DemoContext& context, int64_t schoolId) {
    return schoolId != 0 && !context.db
                                 .selectOne("SELECT 1 FROM users WHERE id = ? AND role = 3 AND school_id = ?",
                                            {context.userId, schoolId})
                                 .empty();
}

// Head teachers take pupils of their school's other classes into theirs, so they see those classes.
bool IsSchoolHeadTeacher(DemoContext& context, int64_t schoolId) {
    return schoolId != 0 && !context.db
                                 .selectOne(
                                     "SELECT 1 FROM users WHERE id = ? AND role = 3 AND school_id = ? AND "
                                     "head_teacher = 1",
                                     {context.userId, schoolId})
                                 .empty();
}

// Takes column 6 of kClassColumns, which prefers the teacher whose teaching row has master = 1 and
// falls back on a teacher of the class with head_teacher set. The result is 0 when there is
// neither, or no such class, so a caller should rule out class 0 before comparing.
int64_t HeadTeacherOf(DemoContext& context, int64_t classId) {
    const DbRows rows = SelectClasses(context, "WHERE c.id = ?", {classId});
    return rows.empty() ? 0 : DemoDatabase::toInt(rows[0][6]);
}

// The class's teachers and the school's administrators may see its members.
bool MaySeeClass(DemoContext& context, int64_t classId) {
    return IsClassTeacher(context, classId) || IsSchoolAdmin(context, SchoolOf(context, classId));
}

// The head teacher and the school's administrators may change it.
bool MayManageClass(DemoContext& context, int64_t classId) {
    // People in class_managers do not pass here. They may act on members through MayActOnMembers,
    // but not rename the class, set its admit mode or appoint further managers.
    return (classId != 0 && HeadTeacherOf(context, classId) == context.userId) ||
           IsSchoolAdmin(context, SchoolOf(context, classId));
}

// Takes the user as an argument rather than from the context, since classTeachers asks it about
// each teacher listed and MayActOnMembers about the caller.
bool IsClassManager(DemoContext& context, int64_t classId, int64_t userId) {
    return !context.db
                .selectOne("SELECT 1 FROM class_managers WHERE class_id = ? AND user_id = ?",
                           {classId, userId})
                .empty();
}

DemoReply NotYours() {
    return ErrorReply(kResultNotAllowed, "This class is not yours to see or change.");
}

// Returns nothing for a text that is too long, does not parse or holds more than 200 ids. Length
// is tested first to bound the parser's work: 200 ids of ten digits with commas and brackets take
// 2201 of the 2400 bytes allowed. Repeated ids stay in the list, so callers must cope with them.
std::optional<std::vector<int64_t>> IdList(const std::string& text) {
    vqJson holder;
    if (text.size() > kMaxIds * 12 || !holder.parse(("{\"ids\":" + text + "}").c_str()))
        return std::nullopt;
    std::vector<int64_t> ids;
    if (!holder.getInt64Vector("ids", &ids) || ids.size() > kMaxIds)
        return std::nullopt;
    return ids;
}

// --- Schools and classes --------------------------------------------------------------------------------

// The centre school of the caller's school, or one of its branches (a campus is neither): the centre
// relation's schools see each other.
bool IsRelatedSchool(DemoContext& context, int64_t schoolId) {
    // The relation joins a centre and its direct branches only. With centre 1 and branches 2 and
    // 3, someone of school 2 may see school 1 and someone of school 1 may see both branches, but
    // school 2 does not see school 3.
    return schoolId != 0 &&
           !context.db
                .selectOne("SELECT 1 FROM users u JOIN schools own ON own.id = u.school_id JOIN schools other "
                           "ON other.id = ? WHERE u.id = ? AND u.school_id <> 0 AND "
                           "((own.parent_id = other.id AND other.center = 1) OR "
                           "(other.parent_id = own.id AND own.center = 1))",
                           {schoolId, context.userId})
                .empty();
}

DemoReply schoolInfo(const DemoRequest& request, DemoContext& context) {
    const int64_t school = request.intParam("zone_id");
    if (!IsSchoolTeacher(context, school) && !IsSchoolAdmin(context, school) && !IsRelatedSchool(context, school))
        return ErrorReply(kResultNotAllowed, "This school is not yours.");
    const DbRows rows = context.db.select(
        "SELECT name, parent_id, center, province, city, county, "
        "(SELECT COUNT(*) FROM users u WHERE u.school_id = s.id) FROM schools s WHERE id = ?",
        {school});
    // The teacher and administrator checks read the users table alone, so they can pass for a
    // school id that has no row in schools. That case ends here, before rows[0] is touched.
    if (rows.empty())
        return ErrorReply(kResultNotFound, "No school has this id.");
    vqJson body;
    vqJson* info = body.getObjectPath("data", "school_info", true);
    info->setInt64("zone_id", school);
    info->setStdString("name", rows[0][0]);
    info->setInt64("parent_center_school_id", DemoDatabase::toInt(rows[0][1]));
    info->setBool("is_center", DemoDatabase::toInt(rows[0][2]) != 0);
    info->setChildInt64("area", "province", DemoDatabase::toInt(rows[0][3]));
    info->setChildInt64("area", "city", DemoDatabase::toInt(rows[0][4]));
    info->setChildInt64("area", "county", DemoDatabase::toInt(rows[0][5]));
    info->setInt64("member_count", DemoDatabase::toInt(rows[0][6]));
    vqJson* grades = info->getObject("grades", true);
    // The stages the school teaches, with their usual number of grades.
    for (const DbRow& row :
         context.db.select("SELECT DISTINCT stages FROM school_grades WHERE school_id = ?", {school})) {
        // A school with stages 1 and 2 gets {"2":6,"4":3}. The counts are fixed for each stage and
        // do not depend on which grades are stored; a stage other than 1 to 3 adds no key.
        const int64_t stage = DemoDatabase::toInt(row[0]);
        if (stage == 1)
            grades->setInt("2", 6);
        else if (stage == 2)
            grades->setInt("4", 3);
        else if (stage == 3)
            grades->setInt("16", 3);
    }
    return JsonReply(body);
}

DemoReply schoolClasses(const DemoRequest& request, DemoContext& context) {
    const int64_t school = request.intParam("zone_id");
    if (!IsSchoolAdmin(context, school) && !IsSchoolHeadTeacher(context, school))
        return ErrorReply(kResultNotAllowed,
                          "Only the school's administrators and head teachers list its classes.");
    vqJson body;
    vqJson* data = body.getObject("data", true);
    // Set before the loop so that a school without classes still answers with an empty list. The
    // other lists here are prepared in the same way.
    data->setEmptyArray("classes");
    for (const DbRow& row : SelectClasses(context, "WHERE c.school_id = ?", {school}))
        data->appendObjectToArray("classes", ClassObject(row), true);
    return JsonReply(body);
}

DemoReply classTeachers(const DemoRequest& request, DemoContext& context) {
    const int64_t classId = request.intParam("zone_id");
    if (!MaySeeClass(context, classId))
        return NotYours();
    // Looked up once before the loop, because HeadTeacherOf runs the whole class query with its
    // counts.
    const int64_t head = HeadTeacherOf(context, classId);
    const std::string sql = std::string("SELECT u.id, u.login_name, u.name FROM users u WHERE u.id IN (") +
                            kClassTeachers + ") ORDER BY u.id";
    vqJson body;
    vqJson* data = body.getObject("data", true);
    data->setEmptyArray("teachers");
    for (const DbRow& row : context.db.select(sql.c_str(), {classId})) {
        auto* teacher = new vqJson();
        const int64_t id = DemoDatabase::toInt(row[0]);
        teacher->setInt64("id", id);
        teacher->setStdString("login_name", DemoPersonalData::MaskedLoginName(row[1]));
        teacher->setStdString("name", row[2]);
        // The head teacher counts as a manager without a row in class_managers. A manager is sent
        // as 3 | 8 = 11, any other teacher as 3.
        const bool manager = id == head || IsClassManager(context, classId, id);
        teacher->setInt64("role", manager ? kTeacherRole | kManagerBit : kTeacherRole);
        data->appendObjectToArray("teachers", teacher, true);
    }
    return JsonReply(body);
}

DemoReply classPupils(const DemoRequest& request, DemoContext& context) {
    const int64_t classId = request.intParam("zone_id");
    // Wider than the teacher and parent lists: a head teacher of the same school may list the
    // pupils of a class that is not theirs, which is needed to choose pupils to take over.
    if (!MaySeeClass(context, classId) && !IsSchoolHeadTeacher(context, SchoolOf(context, classId)))
        return NotYours();
    vqJson body;
    vqJson* data = body.getObject("data", true);
    data->setEmptyArray("students");
    for (const DbRow& row : context.db.select("SELECT id, login_name, name FROM users WHERE class_id = ? AND "
                                              "role = 1 ORDER BY id",
                                              {classId})) {
        auto* pupil = new vqJson();
        const int64_t id = DemoDatabase::toInt(row[0]);
        pupil->setInt64("id", id);
        pupil->setStdString("login_name", row[1]);
        pupil->setStdString("name", row[2]);
        // One query for each pupil collects the parents; has_parent is derived from the same list,
        // so the two cannot disagree.
        std::vector<int64_t> parents;
        for (const DbRow& parent :
             context.db.select("SELECT parent_id FROM parents WHERE child_id = ?", {id}))
            parents.push_back(DemoDatabase::toInt(parent[0]));
        pupil->setBool("has_parent", !parents.empty());
        pupil->addInt64Vector("parents", &parents);
        data->appendObjectToArray("students", pupil, true);
    }
    return JsonReply(body);
}

DemoReply classParents(const DemoRequest& request, DemoContext& context) {
    const int64_t classId = request.intParam("zone_id");
    if (!MaySeeClass(context, classId))
        return NotYours();
    vqJson body;
    vqJson* data = body.getObject("data", true);
    data->setEmptyArray("parents");
    // DISTINCT is needed because the joins give one row per child: a parent with two children in
    // the class would otherwise be listed twice.
    for (const DbRow& row : context.db.select(
             "SELECT DISTINCT u.id, u.login_name, u.name FROM users u JOIN parents p ON p.parent_id = u.id "
             "JOIN users c ON c.id = p.child_id WHERE c.class_id = ? AND c.role = 1 ORDER BY u.id",
             {classId})) {
        auto* parent = new vqJson();
        parent->setInt64("id", DemoDatabase::toInt(row[0]));
        parent->setStdString("login_name", DemoPersonalData::MaskedLoginName(row[1]));
        parent->setStdString("name", row[2]);
        data->appendObjectToArray("parents", parent, true);
    }
    return JsonReply(body);
}

DemoReply changeClassName(const DemoRequest& request, DemoContext& context) {
    const int64_t classId = request.intParam("zone_id");
    if (!MayManageClass(context, classId))
        return NotYours();
    const std::string custom = request.param("custom_name");
    // An absent number becomes 0, which means that the class goes by its name. A number that is
    // sent must lie within 1 to 99, so sending "0" is refused and not taken as absent.
    const std::optional<int64_t> number = request.param("class_no").empty()
                                              ? std::optional<int64_t>(0)
                                              : BoundedNumber(request.param("class_no"), 1, 99);
    // The name is judged only when there is no number. With class_no 7 a custom_name sent along is
    // neither checked nor stored.
    if (!number || (*number == 0 && (custom.empty() || custom.size() > kMaxNameBytes)))
        return ErrorReply(kResultBadRequest,
                          "A class needs a number from 1 to 99 or a name of up to 60 bytes.");
    // The upsert touches just these two columns, so an admit mode set earlier survives. Replacing
    // the whole row would put that mode back to its default. Number and name exclude each other:
    // storing 7 clears the name, storing a name sets the number to 0.
    context.db.run(
        "INSERT INTO class_settings(class_id, class_no, custom_name) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(class_id) DO UPDATE SET class_no = ?2, custom_name = ?3",
        {classId, *number, *number ? std::string() : custom});
    vqJson body;
    const DbRows rows = SelectClasses(context, "WHERE c.id = ?", {classId});
    // at(0) cannot fail for want of a class: MayManageClass passes only when it has found the
    // class's head teacher or its school, and both come from an existing class row.
    body.getObject("data", true)->setObject("class_info", ClassObject(rows.at(0)), true);
    return JsonReply(body);
}

DemoReply setAdmitMode(const DemoRequest& request, DemoContext& context) {
    const int64_t classId = request.intParam("zone_id");
    if (!MayManageClass(context, classId))
        return NotYours();
    // The bounds let 3 through, so it is ruled out separately below. Mode 2 is also what
    // kClassColumns reports for a class without settings, and 4 is the one ClassMgrAdmitsAtOnce
    // looks for.
    const std::optional<int64_t> mode = BoundedNumber(request.param("admit_mode"), 2, 4);
    if (!mode || *mode == 3)
        return ErrorReply(kResultBadRequest, "The admit mode is 2 or 4.");
    // Number and name of an existing settings row stay as they are, as the update names admit_mode
    // alone.
    context.db.run(
        "INSERT INTO class_settings(class_id, admit_mode) VALUES(?1, ?2) "
        "ON CONFLICT(class_id) DO UPDATE SET admit_mode = ?2",
        {classId, *mode});
    return OkReply();
}

DemoReply teacherExitClass(const DemoRequest& request, DemoContext& context) {
    const int64_t classId = request.intParam("zone_id");
    if (!IsClassTeacher(context, classId))
        return NotYours();
    // Leaving would take away the teaching row that may carry master and the link read for
    // head_teacher, and so leave the class without a head; changeClassMaster comes first.
    if (HeadTeacherOf(context, classId) == context.userId)
        return ErrorReply(kResultNotAllowed, "The head teacher hands the class over before leaving it.");
    // Both statements are needed because kClassTeachers is a union: a teacher left in either place
    // would still count as one of the class. The second names the class too, so a teacher whose
    // own class is another one keeps it.
    context.db.run("DELETE FROM teaching WHERE class_id = ? AND teacher_id = ?", {classId, context.userId});
    context.db.run("UPDATE users SET class_id = 0 WHERE id = ? AND class_id = ?", {context.userId, classId});
    return OkReply();
}

// --- Join requests --------------------------------------------------------------------------------------

// The waiting requests of the classes the caller heads, or of the whole school for its administrators.
DbRows WaitingApplications(DemoContext& context) {
    // This query is also the permission check for decisions: OwnWaitingApplication searches its
    // rows, so widening it widens who may approve and reject. Its three conditions are joined with
    // OR over one row per request, so a request that meets several of them appears once. Columns
    // are read by position by every user of these rows.
    return context.db.select(
        "SELECT a.id, a.class_id, a.user_id, a.role, a.src_class_id, a.time FROM class_applications a "
        "JOIN classes c ON c.id = a.class_id WHERE a.state = 0 AND ("
        "a.class_id IN (SELECT class_id FROM teaching WHERE teacher_id = ?1 AND master = 1) OR "
        "a.class_id IN (SELECT class_id FROM users WHERE id = ?1 AND role = 3 AND head_teacher = 1) OR "
        "c.school_id IN (SELECT school_id FROM users WHERE id = ?1 AND school_admin = 1)) ORDER BY a.id",
        {context.userId});
}

DemoReply applyStat(const DemoRequest&, DemoContext& context) {
    int64_t pupils = 0, teachers = 0;
    // Whatever is not role 3 is counted as a pupil: requests of roles 3, 1 and 1 give one teacher
    // and two pupils.
    for (const DbRow& row : WaitingApplications(context))
        (DemoDatabase::toInt(row[3]) == kTeacherRole ? teachers : pupils) += 1;
    vqJson body;
    vqJson* stat = body.getObjectPath("data", "apply_stat", true);
    stat->setInt64("teacher", teachers);
    stat->setInt64("student", pupils);
    return JsonReply(body);
}

DemoReply applyList(const DemoRequest&, DemoContext& context) {
    vqJson body;
    vqJson* data = body.getObject("data", true);
    data->setEmptyArray("apply_list");
    for (const DbRow& row : WaitingApplications(context)) {
        auto* item = new vqJson();
        item->setInt64("apply_id", DemoDatabase::toInt(row[0]));
        item->setInt64("zone_id", DemoDatabase::toInt(row[1]));
        item->setInt64("apply_user_id", DemoDatabase::toInt(row[2]));
        item->setInt64("apply_user_role", DemoDatabase::toInt(row[3]));
        item->setInt64("student_src_class_id", DemoDatabase::toInt(row[4]));
        item->setInt64("apply_time", DemoDatabase::toInt(row[5]));
        // A constant is enough, since WaitingApplications selects state 0 alone; approving stores
        // 1 and rejecting 2.
        item->setInt64("state", 0);
        data->appendObjectToArray("apply_list", item, true);
    }
    return JsonReply(body);
}

// --- Class creation and join decisions -------------------------------------------------------------------

// The stored stage and grade of a grade code of class management (1-6, 11-13, 21-23); nothing for others.
std::optional<std::pair<int64_t, int64_t>> StageOfGrade(int64_t code) {
    // The inverse of the CASE in kClassColumns, so the two must change together. Code 12 becomes
    // stage 2, grade 8, and code 22 stage 3, grade 11; the query turns them back with + 4 and +
    // 11.
    if (code >= 1 && code <= 6)
        return std::make_pair(int64_t{1}, code);
    if (code >= 11 && code <= 13)
        return std::make_pair(int64_t{2}, code - 4);
    if (code >= 21 && code <= 23)
        return std::make_pair(int64_t{3}, code - 11);
    return std::nullopt;
}

// Expects a code that StageOfGrade accepts, as it does not test for the gaps itself. Code 4 gives
// "Primary 4", 12 gives "Junior 2" and 23 gives "Senior 3".
std::string GradeLabel(int64_t code) {
    if (code <= 6)
        return "Primary " + std::to_string(code);
    return (code <= 13 ? "Junior " : "Senior ") + std::to_string(code % 10);
}

// A teacher of the school makes a class in one of its grades, numbered or named, and heads it.
DemoReply createClass(const DemoRequest& request, DemoContext& context) {
    const int64_t school = request.intParam("zone_id");
    if (!IsSchoolTeacher(context, school))
        return ErrorReply(kResultNotAllowed, "This school is not yours.");
    // The bounds still let through codes between the stages, such as 8 or 15; StageOfGrade gives
    // nothing for those and the check below refuses them.
    const std::optional<int64_t> code = BoundedNumber(request.param("grade"), 1, 23);
    const auto stage = code ? StageOfGrade(*code) : std::nullopt;
    const std::string custom = request.param("custom_name");
    const std::optional<int64_t> number = request.param("class_no").empty()
                                              ? std::optional<int64_t>(0)
                                              : BoundedNumber(request.param("class_no"), 1, 99);
    if (!stage || !number || (*number == 0 && (custom.empty() || custom.size() > kMaxNameBytes)))
        return ErrorReply(kResultBadRequest,
                          "A class needs a grade, and a number from 1 to 99 or a name of up to 60 bytes.");
    // Grade code 12 with number 3 makes "Junior 2, Class 3". The code is read only when there is a
    // number, and the check above has made sure that it exists.
    const std::string name = *number ? GradeLabel(*code) + ", Class " + std::to_string(*number) : custom;
    // Seeded classes carry their number only in their name.
    const std::string clash = context.db.selectOne(
        "SELECT 1 FROM classes c LEFT JOIN class_settings s ON s.class_id = c.id WHERE c.school_id = ?1 AND "
        "c.grade_stage = ?2 AND c.grade = ?3 AND ((?4 > 0 AND COALESCE(s.class_no, 0) = ?4) OR c.name = ?5 "
        "OR "
        "s.custom_name = ?5)",
        {school, stage->first, stage->second, *number, name});
    // The number is compared only when it is above 0. Without that test every named class of the
    // grade, all having number 0, would clash with a new named one. The name is compared in both
    // places, the class's own name and its custom one.
    if (!clash.empty())
        return ErrorReply(kResultBadRequest, "That class is already in this grade.");
    context.db.run("INSERT INTO classes(school_id, name, grade_stage, grade) VALUES(?, ?, ?, ?)",
                   {school, name, stage->first, stage->second});
    // Must be read straight after the insert into classes: the settings insert below would replace
    // the value with its own row id.
    const int64_t classId = DemoDatabase::toInt(context.db.selectOne("SELECT last_insert_rowid()", {}, "0"));
    context.db.run("INSERT INTO class_settings(class_id, class_no, custom_name) VALUES(?, ?, ?)",
                   {classId, *number, *number ? std::string() : custom});
    // master = 1 is what makes the caller the head teacher for HeadTeacherOf. The row needs a
    // course, so the one with the lowest id is taken; with no course in the table nothing is
    // inserted.
    context.db.run(
        "INSERT INTO teaching(teacher_id, class_id, course, master) "
        "SELECT ?1, ?2, id, 1 FROM courses ORDER BY id LIMIT 1",
        {context.userId, classId});
    vqJson body;
    const DbRows rows = SelectClasses(context, "WHERE c.id = ?", {classId});
    body.getObject("data", true)->setObject("class_info", ClassObject(rows.at(0)), true);
    return JsonReply(body);
}

// The waiting application of that id when it is addressed to the caller: class, user and role.
std::optional<DbRow> OwnWaitingApplication(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> id = BoundedNumber(request.param("apply_id"), 1, 1LL << 31);
    if (!id)
        return std::nullopt;
    // The id is searched among the requests the caller may decide, so one that is already decided
    // or waits for someone else looks the same as one that does not exist.
    for (const DbRow& row : WaitingApplications(context)) {
        if (DemoDatabase::toInt(row[0]) == *id)
            return row;
    }
    return std::nullopt;
}

DemoReply approveJoinApply(const DemoRequest& request, DemoContext& context) {
    const std::optional<DbRow> application = OwnWaitingApplication(request, context);
    if (!application)
        return ErrorReply(kResultNotFound, "No such request waits for you.");
    const int64_t classId = DemoDatabase::toInt((*application)[1]);
    const int64_t userId = DemoDatabase::toInt((*application)[2]);
    // A teacher gains a teaching row with master 0 and leaves the class's head unchanged. A pupil
    // is moved instead, and the school follows the class; the role condition in the update keeps
    // an account that is not a pupil from being moved.
    if (DemoDatabase::toInt((*application)[3]) == kTeacherRole)
        context.db.run(
            "INSERT INTO teaching(teacher_id, class_id, course, master) "
            "SELECT ?1, ?2, id, 0 FROM courses ORDER BY id LIMIT 1",
            {userId, classId});
    else
        context.db.run(
            "UPDATE users SET class_id = ?1, school_id = (SELECT school_id FROM classes WHERE id = ?1) "
            "WHERE id = ?2 AND role = 1",
            {classId, userId});
    // State 1 takes the request out of WaitingApplications, so it can be neither approved nor
    // rejected a second time.
    context.db.run("UPDATE class_applications SET state = 1 WHERE id = ?",
                   {DemoDatabase::toInt((*application)[0])});
    return OkReply();
}

DemoReply rejectJoinApply(const DemoRequest& request, DemoContext& context) {
    const std::optional<DbRow> application = OwnWaitingApplication(request, context);
    if (!application)
        return ErrorReply(kResultNotFound, "No such request waits for you.");
    // Nothing but the request's state changes; the applicant stays in whatever class they were in.
    context.db.run("UPDATE class_applications SET state = 2 WHERE id = ?",
                   {DemoDatabase::toInt((*application)[0])});
    return OkReply();
}

// --- Class groups -----------------------------------------------------------------------------------------

// A group the caller owns, by its id; 0 when it is not the caller's.
int64_t OwnSquad(DemoContext& context, const std::string& id) {
    const std::optional<int64_t> squad = BoundedNumber(id, 1, 1LL << 40);
    if (!squad)
        return 0;
    // Asks for status 0, so a group that deleteSquads has marked no longer belongs to anyone here
    // and cannot be renamed, filled or listed by its members. Returning the id itself lets callers
    // use one value both as the answer and as the key.
    return context.db
                   .selectOne("SELECT 1 FROM class_squads WHERE id = ? AND teacher_id = ? AND status = 0",
                              {*squad, context.userId})
                   .empty()
               ? 0
               : *squad;
}

// Expects the columns id, class_id, teacher_id, name, comment, status in that order, as squadList
// and createSquad select them. The member count is always sent, the members themselves only with
// detail, though both come from the same query.
vqJson* SquadObject(DemoContext& context, const DbRow& row, bool detail) {
    auto* squad = new vqJson();
    const int64_t id = DemoDatabase::toInt(row[0]);
    squad->setInt64("squad_id", id);
    squad->setInt64("class_id", DemoDatabase::toInt(row[1]));
    squad->setInt64("teacher_id", DemoDatabase::toInt(row[2]));
    squad->setStdString("name", row[3]);
    squad->setStdString("comment", row[4]);
    squad->setInt64("status", DemoDatabase::toInt(row[5]));
    squad->setInt64("school_id", SchoolOf(context, DemoDatabase::toInt(row[1])));
    const DbRows members = context.db.select(
        "SELECT user_id FROM class_squad_members WHERE squad_id = ? ORDER BY user_id", {id});
    squad->setInt64("student_cnt", static_cast<int64_t>(members.size()));
    if (detail) {
        squad->setEmptyArray("squad_members");
        for (const DbRow& member : members) {
            auto* item = new vqJson();
            item->setInt64("user_id", DemoDatabase::toInt(member[0]));
            squad->appendObjectToArray("squad_members", item, true);
        }
    }
    return squad;
}

// Counts the caller's own groups in the class; those of other teachers of the class are left out.
DemoReply squadCount(const DemoRequest& request, DemoContext& context) {
    const int64_t classId = request.intParam("clsid");
    if (!IsClassTeacher(context, classId))
        return NotYours();
    vqJson body;
    body.setChildInt(
        "data", "squad_cnt",
        static_cast<int>(DemoDatabase::toInt(context.db.selectOne(
            "SELECT COUNT(*) FROM class_squads WHERE class_id = ? AND teacher_id = ? AND status = 0",
            {classId, context.userId}))));
    return JsonReply(body);
}

// The groups of a class's teacher, for that teacher (a GET with "detail" from the group cache).
DemoReply squadList(const DemoRequest& request, DemoContext& context) {
    const int64_t classId = request.intParam("clsid");
    const int64_t teacher = request.intParam("tchid");
    // The teacher id is sent by the client but must be the caller's own, so it cannot be used to
    // read a colleague's groups.
    if (teacher != context.userId || !IsClassTeacher(context, classId))
        return NotYours();
    // Groups are selected whatever their status, and each object carries it, so a deleted group is
    // still sent, with status 1. squadCount, by contrast, counts status 0 alone.
    const bool detail = request.param("detail") == "1";
    vqJson body;
    vqJson* data = body.getObject("data", true);
    data->setEmptyArray("squad_infos");
    for (const DbRow& row :
         context.db.select("SELECT id, class_id, teacher_id, name, comment, status FROM "
                           "class_squads WHERE class_id = ? AND teacher_id = ? ORDER BY id",
                           {classId, teacher}))
        data->appendObjectToArray("squad_infos", SquadObject(context, row, detail), true);
    return JsonReply(body);
}

DemoReply createSquad(const DemoRequest& request, DemoContext& context) {
    const int64_t classId = request.intParam("clsid");
    const std::string name = request.param("name");
    if (!IsClassTeacher(context, classId))
        return NotYours();
    if (name.empty() || name.size() > kMaxNameBytes)
        return ErrorReply(kResultBadRequest, "A group needs a name of up to 60 bytes.");
    context.db.run("INSERT INTO class_squads(class_id, teacher_id, name) VALUES(?, ?, ?)",
                   {classId, context.userId, name});
    // Reading the row back by its rowid gives the new id along with the comment and status, which
    // the insert does not set. No other insert may come between the two statements.
    const DbRows rows = context.db.select(
        "SELECT id, class_id, teacher_id, name, comment, status FROM class_squads "
        "WHERE rowid = last_insert_rowid()");
    vqJson body;
    body.getObject("data", true)->setObject("squad_info", SquadObject(context, rows.at(0), false), true);
    return JsonReply(body);
}

DemoReply changeSquadMembers(const DemoRequest& request, DemoContext& context, bool add) {
    const int64_t squad = OwnSquad(context, request.param("sqdid"));
    const std::optional<std::vector<int64_t>> pupils = IdList(request.param("stuseq"));
    if (!squad)
        return ErrorReply(kResultNotAllowed, "This group is not yours.");
    if (!pupils)
        return ErrorReply(kResultBadRequest, "stuseq is a list of up to 200 ids.");
    // The class comes from the group and not from the request, so the pupils added are held to the
    // class the group was made for.
    const int64_t classId =
        DemoDatabase::toInt(context.db.selectOne("SELECT class_id FROM class_squads WHERE id = ?", {squad}));
    // When adding, the SELECT gives no row for an id that is not a pupil of the group's class, so
    // that id is passed over without an error and the rest go on. Removing does not ask for the
    // class, which lets a pupil who has since changed class be taken out.
    for (int64_t pupil : *pupils) {
        if (add)
            context.db.run(
                "INSERT OR IGNORE INTO class_squad_members(squad_id, user_id) SELECT ?1, id FROM users "
                "WHERE id = ?2 AND class_id = ?3 AND role = 1",
                {squad, pupil, classId});
        else
            context.db.run("DELETE FROM class_squad_members WHERE squad_id = ? AND user_id = ?",
                           {squad, pupil});
    }
    return OkReply();
}

// Handlers given to the router take a request and a context, so this one and removeSquadMembers
// exist to fix the add flag of the shared code.
DemoReply addSquadMembers(const DemoRequest& request, DemoContext& context) {
    return changeSquadMembers(request, context, true);
}

DemoReply removeSquadMembers(const DemoRequest& request, DemoContext& context) {
    return changeSquadMembers(request, context, false);
}

DemoReply renameSquad(const DemoRequest& request, DemoContext& context) {
    const int64_t squad = OwnSquad(context, request.param("sqdid"));
    const std::string name = request.param("name");
    // Ownership is answered before the name is judged, so a caller learns nothing but the refusal
    // about a group that is not theirs.
    if (!squad)
        return ErrorReply(kResultNotAllowed, "This group is not yours.");
    if (name.empty() || name.size() > kMaxNameBytes)
        return ErrorReply(kResultBadRequest, "A group needs a name of up to 60 bytes.");
    context.db.run("UPDATE class_squads SET name = ? WHERE id = ?", {name, squad});
    return OkReply();
}

DemoReply deleteSquads(const DemoRequest& request, DemoContext& context) {
    const std::optional<std::vector<int64_t>> ids = IdList(request.param("sqdids"));
    if (!ids)
        return ErrorReply(kResultBadRequest, "sqdids is a list of up to 200 ids.");
    // The whole list is checked before anything is changed: with groups 4, 5 and a foreign 9, none
    // is deleted. An id sent twice passes, since no status has changed yet when it is checked
    // again.
    for (int64_t id : *ids) {
        if (!OwnSquad(context, std::to_string(id)))
            return ErrorReply(kResultNotAllowed, "A group of the list is not yours.");
    }
    // Deleting marks the group and leaves its row and its members in place; OwnSquad and
    // squadCount ignore it from then on.
    for (int64_t id : *ids)
        context.db.run("UPDATE class_squads SET status = 1 WHERE id = ?", {id});
    return OkReply();
}

DemoReply squadMembers(const DemoRequest& request, DemoContext& context) {
    const int64_t squad = OwnSquad(context, request.param("sqdid"));
    if (!squad)
        return ErrorReply(kResultNotAllowed, "This group is not yours.");
    // Sends the same member objects as squadList does with detail, but for a single group.
    vqJson body;
    vqJson* data = body.getObject("data", true);
    data->setEmptyArray("squad_members");
    for (const DbRow& row : context.db.select(
             "SELECT user_id FROM class_squad_members WHERE squad_id = ? ORDER BY user_id", {squad})) {
        auto* item = new vqJson();
        item->setInt64("user_id", DemoDatabase::toInt(row[0]));
        data->appendObjectToArray("squad_members", item, true);
    }
    return JsonReply(body);
}

// The group list is registered for both POST and GET with one handler; the remaining routes take
// POST alone.
void AddSquadRoutes(DemoRouter& router) {
    router.add("POST", "/platform/classsquad/geteachersquadcnt", DemoAccess::Session, squadCount);
    router.add("POST", "/platform/classsquad/getclssquadinfos", DemoAccess::Session, squadList);
    router.add("GET", "/platform/classsquad/getclssquadinfos", DemoAccess::Session, squadList);
    router.add("POST", "/platform/classsquad/createsquad", DemoAccess::Session, createSquad);
    router.add("POST", "/platform/classsquad/addsquadmembers", DemoAccess::Session, addSquadMembers);
    router.add("POST", "/platform/classsquad/delsquadmembers", DemoAccess::Session, removeSquadMembers);
    router.add("POST", "/platform/classsquad/setsquadname", DemoAccess::Session, renameSquad);
    router.add("POST", "/platform/classsquad/delsquad", DemoAccess::Session, deleteSquads);
    router.add("POST", "/platform/classsquad/getsquadmemberlist", DemoAccess::Session, squadMembers);
}

// --- Members: roster, member actions and the operator's SMS verification --------------------------------

// Minutes a checked SMS code lets the operator act on members.
constexpr int64_t kVerifiedMinutes = 30;
// Tells a caller who has the right but no running verification from one who has no right at all
// and gets kResultNotAllowed.
constexpr int kResultVerificationExpired = 10002;
// Given to DemoSmsCodes::Take together with the login name: this purpose opens the period for
// member actions, the next one confirms a single handover of a class.
constexpr const char* kOperatorCodePurpose = "opschool";
constexpr const char* kClassMasterCodePurpose = "changeclassmaster";
// Bounds a login name that is being set. bindParent, which only looks up an existing one, allows
// the 60 bytes of a name.
constexpr size_t kMaxLoginNameBytes = 20;
constexpr const char* kResetPassword = "123456";
// The classes a user belongs to: a pupil's own, its parents' children's and a teacher's.
constexpr const char* kClassesOfUser =
    "SELECT class_id FROM users WHERE id = ?1 AND class_id <> 0 UNION "
    "SELECT u.class_id FROM parents p JOIN users u ON u.id = p.child_id WHERE p.parent_id = ?1 UNION "
    "SELECT class_id FROM teaching WHERE teacher_id = ?1";

// The head teacher, the class's managers and the school's administrators act on its members.
bool MayActOnMembers(DemoContext& context, int64_t classId) {
    // Adds the class's managers to those MayManageClass accepts. Routes for adding people use the
    // same rule through ClassMgrMayActOnMembers, so a change here reaches them as well.
    return MayManageClass(context, classId) ||
           (classId != 0 && IsClassManager(context, classId, context.userId));
}

// A school's administrators act on its teachers, whether they teach a class or not.
bool AdministersTeacher(DemoContext& context, int64_t userId) {
    // Reaches teachers who belong to no class, whom the walk over classes in MayActOnUser would
    // miss. School 0 is excluded because two accounts without a school would otherwise count as
    // being in the same one.
    return !context.db
                .selectOne("SELECT 1 FROM users t JOIN users a ON a.school_id = t.school_id WHERE t.id = ? AND "
                           "t.role = 3 AND t.school_id <> 0 AND a.id = ? AND a.school_admin = 1",
                           {userId, context.userId})
                .empty();
}

bool MayActOnUser(DemoContext& context, int64_t userId) {
    if (AdministersTeacher(context, userId))
        return true;
    // A right in any one of the user's classes is enough: a parent with children in classes 5 and
    // 8 may be changed by a manager of either. A child without a class gives class 0, which
    // MayActOnMembers turns down.
    for (const DbRow& row : context.db.select(kClassesOfUser, {userId})) {
        if (MayActOnMembers(context, DemoDatabase::toInt(row[0])))
            return true;
    }
    return false;
}

// The verification belongs to the user, not to one session or one action, and covers every change
// made until the stored time, that second included.
bool OperatorVerified(DemoContext& context) {
    return !context.db
                .selectOne("SELECT 1 FROM sms_verified WHERE user_id = ? AND until >= ?",
                           {context.userId, context.sessions.now()})
                .empty();
}

// A member change the operator must have proved the account for, about a user the operator may change.
std::optional<DemoReply> RefusedMemberChange(DemoContext& context, int64_t userId, bool needsCode) {
    // The right is tested before the code, so someone who may not touch the user is not sent off
    // to verify first. An empty result means that the change may go on; a reply must be returned
    // as it is.
    if (userId == 0 || !MayActOnUser(context, userId))
        return NotYours();
    if (needsCode && !OperatorVerified(context))
        return ErrorReply(kResultVerificationExpired, "Please verify your account with an SMS code first.");
    return std::nullopt;
}

DemoReply roster(const DemoRequest& request, DemoContext& context) {
    const int64_t classId = request.intParam("class_id");
    if (!MayActOnMembers(context, classId))
        return NotYours();
    vqJson body;
    vqJson* data = body.getObject("data", true);
    data->setEmptyArray("cls_students");
    for (const DbRow& row : context.db.select(
             "SELECT id, name, login_name FROM users WHERE class_id = ? AND role = 1 ORDER BY id",
             {classId})) {
        auto* pupil = new vqJson();
        pupil->setStdString("uname", row[1]);
        pupil->setStdString("login_name", row[2]);
        // One query for each pupil; parents without a phone are left out, so the list may be
        // shorter than the number of parents.
        const DbRows phones = context.db.select(
            "SELECT u.phone FROM parents p JOIN users u ON u.id = p.parent_id "
            "WHERE p.child_id = ? AND u.phone <> '' ORDER BY u.id",
            {DemoDatabase::toInt(row[0])});
        // The pointers refer to the strings inside phones, so phones must stay alive and unchanged
        // until addStringVector has read them.
        std::vector<const char*> texts;
        for (const DbRow& phone : phones)
            texts.push_back(phone[0].c_str());
        // Gives a pupil without any phone an empty list instead of no field at all.
        pupil->setEmptyArray("phone_no");
        pupil->addStringVector("phone_no", &texts);
        data->appendObjectToArray("cls_students", pupil, true);
    }
    return JsonReply(body);
}

// The code sent to the caller's login name grants the member actions for a while.
DemoReply checkOperatorCode(const DemoRequest& request, DemoContext& context) {
    // The login name is read from the caller's own account and not from the request, so a code
    // sent to someone else cannot open the caller's period.
    const std::string login =
        context.db.selectOne("SELECT login_name FROM users WHERE id = ?", {context.userId});
    if (!DemoSmsCodes::Take(context, login, kOperatorCodePurpose, request.param("code")))
        return ErrorReply(kResultWrongCode, "The SMS code is wrong.");
    // The end is stored in seconds, 30 * 60 = 1800 after now, while the reply tells the period in
    // minutes. A new code replaces the earlier end time instead of adding to it.
    context.db.run("INSERT OR REPLACE INTO sms_verified(user_id, until) VALUES(?, ?)",
                   {context.userId, context.sessions.now() + kVerifiedMinutes * 60});
    vqJson body;
    body.setInt64("data", kVerifiedMinutes);
    return JsonReply(body);
}

DemoReply changeMemberName(const DemoRequest& request, DemoContext& context) {
    const int64_t userId = request.intParam("user_id");
    const std::string name = request.param("uname");
    if (name.empty() || name.size() > kMaxNameBytes)
        return ErrorReply(kResultBadRequest, "A name has 1 to 60 bytes.");
    // Holds for any user the caller may act on, be it a pupil, a parent or a teacher; the true
    // asks for the running verification as well.
    if (auto refused = RefusedMemberChange(context, userId, true))
        return *refused;
    context.db.run("UPDATE users SET name = ? WHERE id = ?", {name, userId});
    return OkReply();
}

DemoReply changeMemberLogin(const DemoRequest& request, DemoContext& context) {
    const int64_t userId = request.intParam("user_id");
    const std::string login = request.param("login_name");
    if (login.empty() || login.size() > kMaxLoginNameBytes)
        return ErrorReply(kResultBadRequest, "A login name has 1 to 20 bytes.");
    if (auto refused = RefusedMemberChange(context, userId, true))
        return *refused;
    // The user's own row is left out of the search, so sending the login name they already have is
    // accepted.
    if (!context.db.selectOne("SELECT 1 FROM users WHERE login_name = ? AND id <> ?", {login, userId})
             .empty())
        return ErrorReply(kResultBadRequest, "This login name is taken.");
    context.db.run("UPDATE users SET login_name = ? WHERE id = ?", {login, userId});
    return OkReply();
}

DemoReply resetMemberPassword(const DemoRequest& request, DemoContext& context) {
    const int64_t userId = request.intParam("user_id");
    if (auto refused = RefusedMemberChange(context, userId, true))
        return *refused;
    context.db.run("UPDATE users SET password_hash = ? WHERE id = ?",
                   {DemoPasswords::HashTyped(kResetPassword), userId});
    return OkReply();
}

DemoReply removePupil(const DemoRequest& request, DemoContext& context) {
    const int64_t pupilId = request.intParam("child_id");
    // RefusedMemberChange accepts teachers and parents too, so the role has to be tested here;
    // otherwise the update below could take a teacher out of their own class.
    const bool pupil =
        !context.db.selectOne("SELECT 1 FROM users WHERE id = ? AND role = 1", {pupilId}).empty();
    if (!pupil)
        return ErrorReply(kResultBadRequest, "child_id is no pupil.");
    if (auto refused = RefusedMemberChange(context, pupilId, true))
        return *refused;
    // Class 0 means no class. The account, its school and its parents stay, so the pupil can be
    // taken into a class again.
    context.db.run("UPDATE users SET class_id = 0 WHERE id = ?", {pupilId});
    return OkReply();
}

DemoReply removeTeacher(const DemoRequest& request, DemoContext& context) {
    const int64_t classId = request.intParam("zone_id");
    const int64_t teacherId = request.intParam("user_id");
    if (request.param("user_type") != "3")
        return ErrorReply(kResultBadRequest, "Only teachers (user_type 3) are removed here.");
    if (!MayActOnMembers(context, classId))
        return NotYours();
    // The class must keep its head, whose master mark sits on one of the teaching rows deleted
    // below. A handover through changeClassMaster has to come first.
    if (teacherId == HeadTeacherOf(context, classId))
        return ErrorReply(kResultNotAllowed, "The head teacher cannot be removed.");
    context.db.run("DELETE FROM teaching WHERE teacher_id = ? AND class_id = ?", {teacherId, classId});
    // The manager's row has to go with the teaching, because IsClassManager reads it without
    // asking whether the person still teaches in the class.
    context.db.run("DELETE FROM class_managers WHERE user_id = ? AND class_id = ?", {teacherId, classId});
    return OkReply();
}

DemoReply unbindParent(const DemoRequest& request, DemoContext& context) {
    const int64_t parentId = request.intParam("parent_id");
    const int64_t childId = request.intParam("child_id");
    // The right is judged by the child, not by the parent. A pair that was never bound deletes
    // nothing and is still answered as done.
    if (auto refused = RefusedMemberChange(context, childId, true))
        return *refused;
    context.db.run("DELETE FROM parents WHERE parent_id = ? AND child_id = ?", {parentId, childId});
    return OkReply();
}

DemoReply bindParent(const DemoRequest& request, DemoContext& context) {
    const int64_t childId = request.intParam("student_user_id");
    const int64_t relation = request.intParam("relation");
    const std::string login = request.param("parent_loginname");
    if (relation < 1 || relation > 3 || login.empty() || login.size() > kMaxNameBytes)
        return ErrorReply(kResultBadRequest, "The bind needs relation 1 to 3 and the parent's login name.");
    // The false makes this change possible without a running verification, unlike unbinding.
    if (auto refused = RefusedMemberChange(context, childId, false))
        return *refused;
    // Role 2 in the query makes sure that a teacher's or pupil's login name cannot be bound as a
    // parent.
    const int64_t parentId = DemoDatabase::toInt(
        context.db.selectOne("SELECT id FROM users WHERE login_name = ? AND role = 2", {login}, "0"));
    if (parentId == 0)
        return ErrorReply(kResultUnknownUser, "No parent account has this login name.");
    // A binding that already exists is left alone and answered as done, so repeating the request
    // adds no second row.
    if (context.db
            .selectOne("SELECT 1 FROM parents WHERE parent_id = ? AND child_id = ?", {parentId, childId})
            .empty())
        context.db.run("INSERT INTO parents(parent_id, child_id) VALUES(?, ?)", {parentId, childId});
    return OkReply();
}

DemoReply setClassManager(const DemoRequest& request, DemoContext& context) {
    const int64_t classId = request.intParam("zone_id");
    const int64_t teacherId = request.intParam("user_id");
    // Asks MayManageClass and not MayActOnMembers, so a manager cannot appoint or dismiss other
    // managers.
    if (!MayManageClass(context, classId))
        return NotYours();
    const std::string sql = std::string("SELECT 1 FROM (") + kClassTeachers + ") WHERE teacher_id = ?2";
    if (context.db.selectOne(sql.c_str(), {classId, teacherId}).empty())
        return ErrorReply(kResultBadRequest, "user_id does not teach in this class.");
    // Any value other than "1", an absent one included, takes the right away. OR IGNORE lets a
    // grant be repeated without an error.
    if (request.param("add") == "1")
        context.db.run("INSERT OR IGNORE INTO class_managers(class_id, user_id) VALUES(?, ?)",
                       {classId, teacherId});
    else
        context.db.run("DELETE FROM class_managers WHERE class_id = ? AND user_id = ?", {classId, teacherId});
    return OkReply();
}

// The head teacher, proved by a code within the granted period, dissolves the class: its members and
// teachers leave it and the class goes with its settings.
DemoReply deleteClass(const DemoRequest& request, DemoContext& context) {
    const int64_t classId = request.intParam("zone_id");
    // Stricter than MayManageClass: the school's administrators are not accepted. Class 0 is ruled
    // out first because HeadTeacherOf would find no row for it.
    if (classId == 0 || HeadTeacherOf(context, classId) != context.userId)
        return ErrorReply(kResultNotAllowed, "Only the head teacher dissolves a class.");
    if (!OperatorVerified(context))
        return ErrorReply(kResultVerificationExpired, "Please verify your account with an SMS code first.");
    // All or nothing: a class the demo cannot remove keeps every member.
    context.db.run("SAVEPOINT dissolve");
    // The && chain stops at the first statement that fails. The class row goes last, after the
    // rows here that refer to it, so records still held elsewhere can make that final step fail
    // and undo the rest.
    const bool removed =
        context.db.run("DELETE FROM teaching WHERE class_id = ?", {classId}) &&
        context.db.run("DELETE FROM class_managers WHERE class_id = ?", {classId}) &&
        context.db.run("DELETE FROM class_settings WHERE class_id = ?", {classId}) &&
        context.db.run("UPDATE users SET class_id = 0, head_teacher = 0 WHERE class_id = ?", {classId}) &&
        context.db.run("DELETE FROM classes WHERE id = ?", {classId});
    if (!removed) {
        // ROLLBACK TO undoes the changes but leaves the savepoint open, so it must be followed by
        // RELEASE; otherwise later statements would still run inside it.
        context.db.run("ROLLBACK TO dissolve");
        context.db.run("RELEASE dissolve");
        return ErrorReply(kResultBadRequest, "This class still holds records the demo cannot remove.");
    }
    context.db.run("RELEASE dissolve");
    return OkReply();
}

// The head teacher hands the class to another teacher of its school with the code sent to the head
// teacher's login name for "changeclassmaster"; the former head teacher goes on teaching in the class.
DemoReply changeClassMaster(const DemoRequest& request, DemoContext& context) {
    const int64_t classId = request.intParam("zone_id");
    const int64_t teacherId = request.intParam("user_id");
    if (classId == 0 || HeadTeacherOf(context, classId) != context.userId)
        return ErrorReply(kResultNotAllowed, "Only the head teacher hands the class over.");
    // The new head need not teach in the class yet, only in its school; a missing teaching row is
    // added below.
    if (teacherId == context.userId ||
        context.db
            .selectOne("SELECT 1 FROM users WHERE id = ? AND role = 3 AND school_id = ?",
                       {teacherId, SchoolOf(context, classId)})
            .empty())
        return ErrorReply(kResultBadRequest, "The new head teacher must be another teacher of the school.");
    const std::string login =
        context.db.selectOne("SELECT login_name FROM users WHERE id = ?", {context.userId});
    // Comes after the checks on the class and the teacher, so a request refused for its choice of
    // teacher never gets as far as the code.
    if (!DemoSmsCodes::Take(context, login, kClassMasterCodePurpose, request.param("code")))
        return ErrorReply(kResultWrongCode, "The SMS code is wrong.");
    context.db.run("SAVEPOINT handover");
    // Every mark is cleared before the new one is set, so a single teaching row ends up with
    // master = 1. The two inserts do nothing for a person who already teaches here; the first
    // keeps a former head who was known only by head_teacher as a teacher of the class. A new head
    // with several courses has just the row with the lowest rowid marked.
    const bool moved =
        context.db.run("UPDATE teaching SET master = 0 WHERE class_id = ?", {classId}) &&
        context.db.run("UPDATE users SET head_teacher = 0 WHERE id = ? AND class_id = ?",
                       {context.userId, classId}) &&
        context.db.run(
            "INSERT INTO teaching(teacher_id, class_id, course, master) SELECT ?1, ?2, id, 0 FROM courses "
            "WHERE NOT EXISTS (SELECT 1 FROM teaching WHERE teacher_id = ?1 AND class_id = ?2) "
            "ORDER BY id LIMIT 1",
            {context.userId, classId}) &&
        context.db.run(
            "INSERT INTO teaching(teacher_id, class_id, course, master) SELECT ?1, ?2, id, 0 FROM courses "
            "WHERE NOT EXISTS (SELECT 1 FROM teaching WHERE teacher_id = ?1 AND class_id = ?2) "
            "ORDER BY id LIMIT 1",
            {teacherId, classId}) &&
        context.db.run(
            "UPDATE teaching SET master = 1 WHERE rowid = (SELECT rowid FROM teaching WHERE teacher_id = ? "
            "AND class_id = ? ORDER BY rowid LIMIT 1)",
            {teacherId, classId});
    // Undone in the same two steps as a failed dissolving, so the former head teacher stays in
    // charge.
    if (!moved) {
        context.db.run("ROLLBACK TO handover");
        context.db.run("RELEASE handover");
        return ErrorReply(kResultBadRequest, "The class could not be handed over.");
    }
    context.db.run("RELEASE handover");
    return OkReply();
}

// checksmscodesetlongtime must succeed before changeuname, setloginname, resetpassword,
// delstudent, unbindchildincls and deleteclass are accepted. changeclassmaster takes a code of its
// own in the request, and the other four routes need none.
void AddMemberRoutes(DemoRouter& router) {
    router.add("POST", "/platform/class/deleteclass", DemoAccess::Session, deleteClass);
    router.add("POST", "/platform/class/changeclassmaster", DemoAccess::Session, changeClassMaster);
    router.add("POST", "/platform/class/clsstudentsroster", DemoAccess::Session, roster);
    router.add("POST", "/platform/edituserinfo/checksmscodesetlongtime", DemoAccess::Session,
               checkOperatorCode);
    router.add("POST", "/platform/edituserinfo/changeuname", DemoAccess::Session, changeMemberName);
    router.add("POST", "/platform/edituserinfo/setloginname", DemoAccess::Session, changeMemberLogin);
    router.add("POST", "/platform/edituserinfo/resetpassword", DemoAccess::Session, resetMemberPassword);
    router.add("POST", "/platform/edituserinfo/delstudent", DemoAccess::Session, removePupil);
    router.add("POST", "/platform/class/removemember", DemoAccess::Session, removeTeacher);
    router.add("POST", "/platform/edituserinfo/unbindchildincls", DemoAccess::Session, unbindParent);
    router.add("POST", "/platform/relationmanage/bindparent", DemoAccess::Session, bindParent);
    router.add("POST", "/platform/class/setclassmanager", DemoAccess::Session, setClassManager);
}

}  // namespace

// The classes of a teacher as class management lists them; the caller asks for its own.
DemoReply ClassMgrTeacherClasses(DemoContext& context) {
    vqJson body;
    vqJson* data = body.getObject("data", true);
    data->setEmptyArray("classes");
    // The condition is kClassTeachers turned round, from the teacher to the classes. As it is an
    // IN over a union, a class that is both taught and the teacher's own is listed once.
    for (const DbRow& row :
         SelectClasses(context,
                       "WHERE c.id IN (SELECT class_id FROM teaching WHERE teacher_id = ?1 "
                       "UNION SELECT class_id FROM users WHERE id = ?1 AND role = 3)",
                       {context.userId}))
        data->appendObjectToArray("classes", ClassObject(row), true);
    return JsonReply(body);
}

// Whether the caller may admit a join request of the class at once (its admit mode is 4).
bool ClassMgrAdmitsAtOnce(DemoContext& context, int64_t classId) {
    // A class without a settings row finds nothing and so is not admitted at once, in line with
    // the default mode 2.
    return context.db
               .selectOne("SELECT 1 FROM class_settings WHERE class_id = ? AND admit_mode = 4", {classId})
               .size() > 0;
}

// Passes on the check kept in the unnamed namespace, so that the routes for adding members follow
// the same rule instead of a copy of it.
bool ClassMgrMayActOnMembers(DemoContext& context, int64_t classId) {
    return MayActOnMembers(context, classId);
}

// One call registers all of class management, the groups, statistics, member and adding routes
// included, so those helpers are not to be called separately. The routes added here ask for a
// session, because their handlers judge rights by context.userId.
void AddClassMgrRoutes(DemoRouter& router) {
    router.add("POST", "/platform/school/getschoolinfo", DemoAccess::Session, schoolInfo);
    router.add("POST", "/platform/school/getclasslist", DemoAccess::Session, schoolClasses);
    router.add("POST", "/platform/class/getteacherlist", DemoAccess::Session, classTeachers);
    router.add("POST", "/platform/class/getstudentlist", DemoAccess::Session, classPupils);
    router.add("POST", "/platform/class/getparentlist", DemoAccess::Session, classParents);
    router.add("POST", "/platform/class/changeclassname", DemoAccess::Session, changeClassName);
    router.add("POST", "/platform/class/setadmitmode", DemoAccess::Session, setAdmitMode);
    router.add("POST", "/platform/class/teacherexitclass", DemoAccess::Session, teacherExitClass);
    router.add("POST", "/platform/class/getapplystatforteacher", DemoAccess::Session, applyStat);
    router.add("POST", "/platform/class/getapplylistforteacher", DemoAccess::Session, applyList);
    router.add("POST", "/platform/class/createclass", DemoAccess::Session, createClass);
    router.add("POST", "/platform/class/approvejoinapplyforteacher", DemoAccess::Session, approveJoinApply);
    router.add("POST", "/platform/class/rejectjoinapply", DemoAccess::Session, rejectJoinApply);
    AddSquadRoutes(router);
    AddClassMgrStatisticsRoutes(router);
    AddMemberRoutes(router);
    AddClassMgrAddRoutes(router);
}

}  // namespace demo
