// The school timetable: a class's sections and weekly lessons, a pupil's own additions to the class's week,
// a teacher's week over the classes taught, and the school's subjects. A class's timetable is seen by its
// teachers, pupils and their parents and changed by its teachers; a pupil's by the pupil, the parents and
// the class's teachers. Every value is bound and every size and range checked.

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace demo {
namespace {

// Keeps the week as rows of class, pupil, week and section, where pupil 0 stands for the class
// itself, so the same statements serve class lessons and pupils' additions. A change is read into
// bounded values, then checked against the caller's rights, and only then written, so a refused
// request leaves the tables as they were. Class and pupil changes share their functions and are
// told apart by Family; a teacher's changes write the same class rows under the caller's id. The
// replies are built anew from the database, as nothing is remembered between requests.
constexpr int64_t kLastSection = 20;
constexpr size_t kMaxSubjectBytes = 64;
// One slot for each section of each day: 7 * 20 = 140. With kMaxClasses this bounds the work of
// one request, as a teacher's lesson is written once for each class and slot, at most 20 * 140 =
// 2800 rows.
constexpr size_t kMaxSlots = 7 * kLastSection;
constexpr size_t kMaxClasses = 20;

using Slot = std::pair<int64_t, int64_t>;  // (week, section)

// Looks at the user's own row, so the answer changes as soon as the pupil moves to another class.
// Role 1 is required because teachers can have a class_id too.
bool IsPupilOf(DemoContext& context, int64_t pupilId, int64_t classId) {
    return !context.db
                .selectOne("SELECT 1 FROM users WHERE id = ? AND class_id = ? AND role = 1",
                           {pupilId, classId})
                .empty();
}

// Judges the caller, never an id from the request. A teacher belongs to a class either through the
// class_id of the user row or through a row in teaching; either is enough. The ids are bound
// twice, once for each half of the UNION.
bool TeachesClass(DemoContext& context, int64_t classId) {
    return !context.db
                .selectOne(
                    "SELECT 1 FROM users WHERE id = ? AND role = 3 AND class_id = ? "
                    "UNION SELECT 1 FROM teaching WHERE teacher_id = ? AND class_id = ?",
                    {context.userId, classId, context.userId, classId})
                .empty();
}

// Covers this one child only; MaySeeClass has its own join for parents with a child anywhere in
// the class.
bool IsParentOf(DemoContext& context, int64_t childId) {
    return !context.db
                .selectOne("SELECT 1 FROM parents WHERE parent_id = ? AND child_id = ?",
                           {context.userId, childId})
                .empty();
}

// The right to read a class's timetable, wider than the right to change it, which is TeachesClass
// alone. An id of 0 or less is refused before any query, so users whose class_id is 0 do not match
// each other as classmates.
bool MaySeeClass(DemoContext& context, int64_t classId) {
    return classId > 0 && (TeachesClass(context, classId) || IsPupilOf(context, context.userId, classId) ||
                           !context.db
                                .selectOne("SELECT 1 FROM parents p JOIN users c ON c.id = p.child_id "
                                           "WHERE p.parent_id = ? AND c.class_id = ?",
                                           {context.userId, classId})
                                .empty());
}

// The pupil's own week: the pupil, the parents and the class's teachers.
bool MayKeepPupil(DemoContext& context, int64_t pupilId, int64_t classId) {
    // The membership test comes first and holds for all three kinds of caller: without it a
    // teacher could name a class of their own together with a pupil of another class.
    return IsPupilOf(context, pupilId, classId) &&
           (pupilId == context.userId || IsParentOf(context, pupilId) || TeachesClass(context, classId));
}

// Takes exactly five characters, "HH:MM" from 00:00 to 23:59. The fixed width matters beyond the
// format: WriteSection compares two such texts as strings, and that gives the order of time only
// while hours keep their leading zero, as "9:00" would sort after "10:00".
bool IsTime(const std::string& text) {
    if (text.size() != 5 || text[2] != ':')
        return false;
    const std::optional<int64_t> hour = BoundedNumber(text.substr(0, 2), 0, 23);
    const std::optional<int64_t> minute = BoundedNumber(text.substr(3, 2), 0, 59);
    return hour && minute;
}

// The one place that turns a request's text into a section number, so reads, changes and deletes
// share the range of 1 to kLastSection. The result is empty for anything outside it.
std::optional<int64_t> SectionOf(const std::string& text) {
    return BoundedNumber(text, 1, kLastSection);
}

// Refused answers a caller without the right, BadRequest a request that is malformed or does not
// fit the data; the two carry different result codes.
DemoReply Refused(const char* message) {
    return ErrorReply(kResultNotAllowed, message);
}
DemoReply BadRequest(const char* message) {
    return ErrorReply(kResultBadRequest, message);
}

// Sets the array before the loop, so a class without sections still answers with an empty
// "Sections". The times can be empty texts, since WriteSection accepts a section without them.
void AppendSections(DemoContext& context, int64_t classId, vqJson* data) {
    data->setEmptyArray("Sections");
    for (const DbRow& row : context.db.select("SELECT section, start_time, end_time FROM timetable_sections "
                                              "WHERE class_id = ? ORDER BY section",
                                              {classId})) {
        auto* section = new vqJson();
        section->setInt64("Id", DemoDatabase::toInt(row[0]));
        section->setStdString("StartTime", row[1]);
        section->setStdString("EndTime", row[2]);
        data->appendObjectToArray("Sections", section, true);
    }
}

// The class's lessons, and a pupil's own on top of them (the pupil's lesson wins its slot). Class lessons
// in a pupil's week are read-only: only the pupil's own additions change there.
void AppendCourses(DemoContext& context, int64_t classId, int64_t pupilId, vqJson* data) {
    // Holds one lesson for each slot until all rows are read, because a later row can still
    // displace an earlier one. The map also orders the output by week and then section, which the
    // query does not do across class and pupil rows.
    std::map<Slot, vqJson*> bySlot;
    // Sorting by student_id first is what lets the pupil win: class rows have 0 and come before
    // the pupil's. With a pupilId of 0 both halves of the condition mean the same and only class
    // lessons are read. The LEFT JOIN keeps lessons without a teacher, with an empty name.
    const DbRows rows = context.db.select(
        "SELECT l.week, l.section, l.subject, l.teacher_id, COALESCE(t.name, ''), c.name, l.student_id "
        "FROM timetable_lessons l JOIN classes c ON c.id = l.class_id LEFT JOIN users t ON t.id = "
        "l.teacher_id "
        "WHERE l.class_id = ? AND (l.student_id = 0 OR l.student_id = ?) ORDER BY l.student_id, l.week, "
        "l.section",
        {classId, pupilId});
    data->setEmptyArray("Courses");
    for (const DbRow& row : rows) {
        const Slot slot{DemoDatabase::toInt(row[0]), DemoDatabase::toInt(row[1])};
        auto* lesson = new vqJson();
        lesson->setInt64("ClassId", classId);
        lesson->setInt64("TeacherId", DemoDatabase::toInt(row[3]));
        lesson->setStdString("TeacherName", row[4]);
        lesson->setInt64("Week", slot.first);
        lesson->setInt64("Section", slot.second);
        lesson->setStdString("Subject", row[2]);
        lesson->setStdString("ClassName", row[5]);
        // In the class's own view, with a pupilId of 0, no lesson is marked. In a pupil's view the
        // mark depends on the row: student_id 0 gives true, the pupil's own id gives false.
        lesson->setBool("ReadOnly", pupilId != 0 && DemoDatabase::toInt(row[6]) == 0);
        // The displaced lesson has not been appended to the reply yet, so nothing else holds it
        // and it must be freed here. For example, a class lesson at week 2, section 3 is deleted
        // when the pupil's row for (2, 3) arrives.
        if (auto found = bySlot.find(slot); found != bySlot.end())
            delete found->second;
        bySlot[slot] = lesson;
    }
    for (auto& [slot, lesson] : bySlot)
        data->appendObjectToArray("Courses", lesson, true);
}

DemoReply classTimetable(const DemoRequest& request, DemoContext& context) {
    const int64_t classId = request.intParam("classid");
    if (!MaySeeClass(context, classId))
        return Refused("Only the class's teachers, pupils and parents see its timetable.");
    vqJson body;
    vqJson* data = body.getObject("data", true);
    AppendSections(context, classId, data);
    AppendCourses(context, classId, 0, data);
    return JsonReply(body);
}

// Checked with MayKeepPupil and not MaySeeClass: a classmate who may see the class's timetable may
// not see this pupil's additions.
DemoReply studentTimetable(const DemoRequest& request, DemoContext& context) {
    const int64_t classId = request.intParam("classid");
    const int64_t pupilId = request.intParam("studentid");
    if (!MayKeepPupil(context, pupilId, classId))
        return Refused("Only the pupil, the parents and the class's teachers see this timetable.");
    vqJson body;
    vqJson* data = body.getObject("data", true);
    AppendSections(context, classId, data);
    AppendCourses(context, classId, pupilId, data);
    return JsonReply(body);
}

// The teacher's week: one lesson a slot, naming every class taught then.
DemoReply teacherTimetable(const DemoRequest&, DemoContext& context) {
    if (context.db.selectOne("SELECT role FROM users WHERE id = ?", {context.userId}) != "3")
        return Refused("Only teachers have a timetable of their own.");
    // Gathers the classes taught at the same time. Two rows for week 2, section 3, one for class 4
    // and one for class 5, become a single lesson with two ClassInfo entries.
    std::map<Slot, vqJson*> bySlot;
    const std::string name = context.db.selectOne("SELECT name FROM users WHERE id = ?", {context.userId});
    vqJson body;
    body.setEmptyArray("data");
    for (const DbRow& row :
         context.db.select("SELECT l.week, l.section, l.class_id, c.name, l.subject FROM timetable_lessons l "
                           "JOIN classes c ON c.id = l.class_id WHERE l.teacher_id = ? AND l.student_id = 0 "
                           "ORDER BY l.week, l.section, l.class_id",
                           {context.userId})) {
        const Slot slot{DemoDatabase::toInt(row[0]), DemoDatabase::toInt(row[1])};
        // A reference into the map: a slot seen for the first time holds a null pointer, and
        // assigning through the reference stores the new lesson in the map. Later rows of the slot
        // find it set and add only their class.
        vqJson*& lesson = bySlot[slot];
        if (!lesson) {
            lesson = new vqJson();
            lesson->setInt64("TeacherId", context.userId);
            lesson->setStdString("TeacherName", name);
            lesson->setInt64("Week", slot.first);
            lesson->setInt64("Section", slot.second);
            lesson->setBool("ReadOnly", false);
            lesson->setEmptyArray("ClassInfo");
        }
        auto* taught = new vqJson();
        taught->setInt64("ClassId", DemoDatabase::toInt(row[2]));
        taught->setStdString("ClassName", row[3]);
        taught->setStdString("Subject", row[4]);
        lesson->appendObjectToArray("ClassInfo", taught, true);
    }
    for (auto& [slot, lesson] : bySlot)
        body.appendObjectToArray("data", lesson, true);
    return JsonReply(body);
}

// The pupils of a class whose own lessons another timetable may take over.
DemoReply studentList(const DemoRequest& request, DemoContext& context) {
    const int64_t classId = request.intParam("classid");
    if (!MaySeeClass(context, classId))
        return Refused("Only the class's teachers, pupils and parents see its pupils' timetables.");
    vqJson body;
    body.setEmptyArray("data");
    // The join leaves out pupils without lessons of their own, as there is nothing to take over
    // from them, and DISTINCT lists a pupil once however many lessons there are.
    for (const DbRow& row : context.db.select(
             "SELECT DISTINCT u.id, u.name FROM users u JOIN timetable_lessons l ON l.student_id = u.id "
             "WHERE u.class_id = ? AND u.role = 1 ORDER BY u.id",
             {classId})) {
        auto* pupil = new vqJson();
        pupil->setInt64("Id", DemoDatabase::toInt(row[0]));
        pupil->setStdString("Name", row[1]);
        body.appendObjectToArray("data", pupil, true);
    }
    return JsonReply(body);
}

// The class's sections change only by its teachers.
std::optional<DemoReply> SectionRefusal(DemoContext& context, int64_t classId) {
    if (!TeachesClass(context, classId))
        return Refused("Only the class's teachers change its sections.");
    return std::nullopt;
}

// Shared by create and modify, which differ in one point: create refuses a section the class
// already has, while modify writes the row whether or not it exists.
DemoReply WriteSection(const DemoRequest& request, DemoContext& context, bool creating) {
    const int64_t classId = request.intParam("classid");
    const std::optional<int64_t> section = SectionOf(request.param("sectionid"));
    const std::string start = request.param("starttime");
    const std::string end = request.param("endtime");
    // Both times are given or neither is. "08:00" with "08:45" passes and so do two empty texts;
    // an empty start with "08:45", or "09:00" with "09:00", is refused. The string comparison
    // relies on both having passed IsTime.
    if (!section || !(start.empty() ? end.empty() : IsTime(start) && IsTime(end) && start < end))
        return BadRequest("A section has a number of 1 to 20 and no time or a start before its end.");
    if (auto refusal = SectionRefusal(context, classId))
        return *refusal;
    const bool known = !context.db
                            .selectOne("SELECT 1 FROM timetable_sections WHERE class_id = ? AND section = ?",
                                       {classId, *section})
                            .empty();
    if (creating && known)
        return BadRequest("The class has this section already.");
    context.db.run(
        "INSERT OR REPLACE INTO timetable_sections(class_id, section, start_time, end_time) "
        "VALUES(?, ?, ?, ?)",
        {classId, *section, start, end});
    return OkReply();
}

DemoReply createSection(const DemoRequest& request, DemoContext& context) {
    return WriteSection(request, context, true);
}

DemoReply modifySection(const DemoRequest& request, DemoContext& context) {
    return WriteSection(request, context, false);
}

// Removes the section with its lessons; the later sections and their lessons move up by one.
DemoReply deleteSection(const DemoRequest& request, DemoContext& context) {
    // This request spells its fields "Classid" and "Userid", unlike the "classid" of the other
    // section requests.
    const int64_t classId = request.intParam("Classid");
    const std::optional<int64_t> section = SectionOf(request.param("sectionid"));
    const int64_t userId = request.intParam("Userid");
    if (!section)
        return BadRequest("A section has a number of 1 to 20.");
    if (auto refusal = SectionRefusal(context, classId))
        return *refusal;
    // The caller is already known to teach the class. The named user only says whose view the
    // request came from and must be the caller or a pupil of the class; the deletion itself is the
    // same for both.
    if (userId != context.userId && !IsPupilOf(context, userId, classId))
        return Refused("The sections are deleted for the class's own timetables only.");
    // There is no condition on student_id, so the pupils' own lessons in this section go along
    // with the class's.
    context.db.run("DELETE FROM timetable_lessons WHERE class_id = ? AND section = ?", {classId, *section});
    context.db.run("DELETE FROM timetable_sections WHERE class_id = ? AND section = ?", {classId, *section});
    // Runs after the deletes, which have emptied the number that the next section moves into.
    // Deleting section 3 turns 4 into 3 and 5 into 4; moving first would put the old section 4
    // where the delete then removes it. Lessons and sections must shift alike, or lessons would
    // show under the wrong times.
    context.db.run("UPDATE timetable_lessons SET section = section - 1 WHERE class_id = ? AND section > ?",
                   {classId, *section});
    context.db.run("UPDATE timetable_sections SET section = section - 1 WHERE class_id = ? AND section > ?",
                   {classId, *section});
    return OkReply();
}

// What a lesson change names: its classes, slots and subject, each bounded.
struct LessonChange {
    // One class for class and pupil changes, several for a teacher's. The readers that return true
    // leave at least one class and one slot here, which the later calls to front() depend on.
    std::vector<int64_t> classIds;
    std::vector<Slot> slots;
    std::string subject;
    int64_t teacherId = 0;
    // 0 means the lesson belongs to the class as a whole.
    int64_t studentId = 0;
};

// Adds one slot of a JSON object to the list. The numbers go through text so that the same bounds
// apply as for form fields. A missing field reads as 0, which is below both ranges, and so is
// refused.
bool ReadSlot(vqJson* object, std::vector<Slot>* slots) {
    const std::optional<int64_t> week = BoundedNumber(std::to_string(object->getInt64("Week", 0)), 1, 7);
    const std::optional<int64_t> section = SectionOf(std::to_string(object->getInt64("Section", 0)));
    if (!week || !section)
        return false;
    slots->emplace_back(*week, *section);
    return true;
}

// The "json" form of an added or changed lesson; false for anything out of bounds.
bool ReadLessonJson(const DemoRequest& request, LessonChange* change) {
    vqJson form;
    if (!form.parse(request.param("json").c_str()))
        return false;
    change->subject = form.getString("Subject", "");
    change->teacherId = form.getInt64("TeacherId", 0);
    change->studentId = form.getInt64("StudentId", 0);
    // Slots come either as a "WeekSection" array or as "Week" and "Section" directly in the form;
    // when the array is present, the direct fields are ignored. One bad entry refuses the whole
    // lesson, so no part of a list is written.
    if (const std::vector<vqJsonNode*>* slots = form.getArray("WeekSection")) {
        if (slots->size() > kMaxSlots)
            return false;
        for (const vqJsonNode* node : *slots)
            if (node->kind != vqJsonNode::kObject || !ReadSlot(node->value.object, &change->slots))
                return false;
    } else if (!ReadSlot(&form, &change->slots)) {
        return false;
    }
    // "ClassIds" takes precedence over the single "ClassId". The ids are only checked to be whole
    // numbers here; whether the caller may use them is left to the callers of this function.
    if (const std::vector<vqJsonNode*>* ids = form.getArray("ClassIds")) {
        if (ids->size() > kMaxClasses)
            return false;
        for (const vqJsonNode* node : *ids) {
            if (node->kind != vqJsonNode::kInt && node->kind != vqJsonNode::kInt64)
                return false;
            change->classIds.push_back(node->value.i64);
        }
    } else {
        change->classIds.push_back(form.getInt64("ClassId", 0));
    }
    // An array can be present and empty, and the callers take the first slot and class without
    // asking.
    return !change->slots.empty() && !change->classIds.empty();
}

// The form of a changed or deleted lesson of a class or pupil.
bool ReadLessonForm(const DemoRequest& request, const char* studentField, LessonChange* change) {
    const std::optional<int64_t> week = BoundedNumber(request.param("Week"), 1, 7);
    const std::optional<int64_t> section = SectionOf(request.param("Section"));
    if (!week || !section)
        return false;
    change->slots.emplace_back(*week, *section);
    change->classIds.push_back(request.intParam("ClassId"));
    change->subject = request.param("Subject");
    change->teacherId = request.intParam("TeacherId");
    // The caller passes the field's name because writes and deletes spell it differently, and
    // passes null for a class lesson, which gives 0. The subject is not checked here, as a delete
    // needs none.
    change->studentId = studentField ? request.intParam(studentField) : 0;
    return true;
}

// The limit counts bytes, not characters: 21 characters of three bytes each make 63 and fit, 22
// make 66 and do not.
bool SubjectFits(const std::string& subject) {
    return !subject.empty() && subject.size() <= kMaxSubjectBytes;
}

// A class lesson's teacher is one of the class's teachers, or nobody.
bool IsTeacherOf(DemoContext& context, int64_t teacherId, int64_t classId) {
    return teacherId == 0 || !context.db
                                  .selectOne(
                                      "SELECT 1 FROM users WHERE id = ? AND role = 3 AND class_id = ? "
                                      "UNION SELECT 1 FROM teaching WHERE teacher_id = ? AND class_id = ?",
                                      {teacherId, classId, teacherId, classId})
                                  .empty();
}

// Writes one class's lessons for all slots of the change. The teacher is a parameter of its own
// because TeacherWrite puts the caller there, whatever the request named. The caller must have
// checked the rights for classId.
void PutLessons(DemoContext& context, const LessonChange& change, int64_t classId, int64_t teacherId) {
    for (const Slot& slot : change.slots)
        context.db.run(
            "INSERT OR REPLACE INTO timetable_lessons(class_id, student_id, week, section, subject, "
            "teacher_id) VALUES(?, ?, ?, ?, ?, ?)",
            {classId, change.studentId, slot.first, slot.second, change.subject, teacherId});
}

// Selects whose lessons a shared function works on, and with that the right it asks for.
enum class Family { Class, Student };

// Needs a change filled by one of the readers, since it takes the first class. Class lessons
// require a teacher of the class; a pupil's also allow the pupil and the parents.
std::optional<DemoReply> LessonRefusal(DemoContext& context, Family family, const LessonChange& change) {
    const int64_t classId = change.classIds.front();
    if (family == Family::Class ? !TeachesClass(context, classId)
                                : !MayKeepPupil(context, change.studentId, classId))
        return Refused("Only those who keep this timetable change its lessons.");
    return std::nullopt;
}

// The common path of create and modify. Both end in the same write and differ only in how the
// request is read: create from the "json" field, modify from separate form fields.
DemoReply ClassOrStudentWrite(const DemoRequest& request, DemoContext& context, Family family, bool json) {
    LessonChange change;
    const bool read =
        json ? ReadLessonJson(request, &change)
             : ReadLessonForm(request, family == Family::Student ? "StudentId" : nullptr, &change);
    // The JSON reader allows several classes, but the checks below look at the first one only, so
    // exactly one is required here.
    if (!read || change.classIds.size() != 1 || !SubjectFits(change.subject))
        return BadRequest("A lesson names its class, its slots and a subject of up to 64 bytes.");
    // The JSON form can name a pupil even on a class route. Without this reset the lesson would be
    // stored as that pupil's own, though only the right to the class was checked.
    if (family == Family::Class)
        change.studentId = 0;
    if (auto refusal = LessonRefusal(context, family, change))
        return *refusal;
    if (!IsTeacherOf(context, change.teacherId, change.classIds.front()))
        return BadRequest("The lesson's teacher teaches another class.");
    PutLessons(context, change, change.classIds.front(), change.teacherId);
    return OkReply();
}

DemoReply ClassOrStudentDelete(const DemoRequest& request, DemoContext& context, Family family) {
    LessonChange change;
    if (!ReadLessonForm(request, family == Family::Student ? "studentid" : nullptr, &change))
        return BadRequest("A lesson is named by its class, day and section.");
    if (auto refusal = LessonRefusal(context, family, change))
        return *refusal;
    // The student_id keeps the two layers apart. Deleting a pupil's own lesson lets the class's
    // lesson in that slot show again; deleting a class lesson leaves the pupils' own in place. A
    // slot without a lesson is answered as a success too.
    context.db.run(
        "DELETE FROM timetable_lessons WHERE class_id = ? AND student_id = ? AND week = ? AND section = ?",
        {change.classIds.front(), change.studentId, change.slots.front().first, change.slots.front().second});
    return OkReply();
}

// This and the next five handlers only fix the family and the form of the request for the shared
// functions above.
DemoReply classCreate(const DemoRequest& r, DemoContext& c) {
    return ClassOrStudentWrite(r, c, Family::Class, true);
}
DemoReply classModify(const DemoRequest& r, DemoContext& c) {
    return ClassOrStudentWrite(r, c, Family::Class, false);
}
DemoReply classDelete(const DemoRequest& r, DemoContext& c) {
    return ClassOrStudentDelete(r, c, Family::Class);
}
DemoReply studentCreate(const DemoRequest& r, DemoContext& c) {
    return ClassOrStudentWrite(r, c, Family::Student, true);
}
DemoReply studentModify(const DemoRequest& r, DemoContext& c) {
    return ClassOrStudentWrite(r, c, Family::Student, false);
}
DemoReply studentDelete(const DemoRequest& r, DemoContext& c) {
    return ClassOrStudentDelete(r, c, Family::Student);
}

// A teacher's lesson is a lesson of each class it names, taught by the teacher; a changed one replaces
// what the teacher taught in that slot.
DemoReply TeacherWrite(const DemoRequest& request, DemoContext& context, bool replacing) {
    LessonChange change;
    if (!ReadLessonJson(request, &change) || !SubjectFits(change.subject))
        return BadRequest("A lesson names its classes, its slots and a subject of up to 64 bytes.");
    change.studentId = 0;
    // Checks all classes before the first write, so one class the caller does not teach refuses
    // the lesson for the others as well.
    for (const int64_t classId : change.classIds)
        if (!TeachesClass(context, classId))
            return Refused("A teacher's lessons are in the classes the teacher teaches.");
    // Must come before the new lessons are put in, or it would delete them again. It covers all
    // classes in the slot: a teacher who had classes 4 and 5 there and now names only 5 no longer
    // has the lesson in 4. Pupils' own lessons naming this teacher stay.
    if (replacing)
        context.db.run(
            "DELETE FROM timetable_lessons WHERE teacher_id = ? AND student_id = 0 AND week = ? AND "
            "section = ?",
            {context.userId, change.slots.front().first, change.slots.front().second});
    for (const int64_t classId : change.classIds)
        PutLessons(context, change, classId, context.userId);
    return OkReply();
}

DemoReply teacherCreate(const DemoRequest& r, DemoContext& c) {
    return TeacherWrite(r, c, false);
}
DemoReply teacherModify(const DemoRequest& r, DemoContext& c) {
    return TeacherWrite(r, c, true);
}

DemoReply teacherDelete(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> week = BoundedNumber(request.param("Week"), 1, 7);
    const std::optional<int64_t> section = SectionOf(request.param("Section"));
    if (!week || !section)
        return BadRequest("A lesson is named by its day and section.");
    // Needs no further check of rights, as the condition on teacher_id reaches only the caller's
    // own lessons. One request clears the slot in every class taught then.
    context.db.run(
        "DELETE FROM timetable_lessons WHERE teacher_id = ? AND student_id = 0 AND week = ? AND "
        "section = ?",
        {context.userId, *week, *section});
    return OkReply();
}

// Takes over another pupil's own lessons of the same class.
DemoReply referenceInto(DemoContext& context, int64_t refUserId, int64_t classId, int64_t targetId) {
    // Both callers have checked the right to the target; this checks the source, so lessons cannot
    // be fetched from a pupil of another class.
    if (!IsPupilOf(context, refUserId, classId))
        return BadRequest("A timetable is taken over from a pupil of the same class.");
    // The old lessons go first, so the result is the source's week and not a mixture: a slot the
    // source leaves empty ends up empty.
    context.db.run("DELETE FROM timetable_lessons WHERE class_id = ? AND student_id = ?",
                   {classId, targetId});
    // Copies the rows with only the student_id exchanged. A targetId of 0 turns a pupil's own
    // lessons into lessons of the whole class.
    context.db.run(
        "INSERT INTO timetable_lessons(class_id, student_id, week, section, subject, teacher_id) "
        "SELECT class_id, ?, week, section, subject, teacher_id FROM timetable_lessons "
        "WHERE class_id = ? AND student_id = ?",
        {targetId, classId, refUserId});
    return OkReply();
}

DemoReply studentReference(const DemoRequest& request, DemoContext& context) {
    const int64_t targetId = request.intParam("TargetUserId");
    // The class comes from the pupil's row and not from the request. If the target is no pupil the
    // query falls back to 0, and MayKeepPupil then refuses, as it looks for the same role.
    const int64_t classId = DemoDatabase::toInt(
        context.db.selectOne("SELECT class_id FROM users WHERE id = ? AND role = 1", {targetId}, "0"));
    if (!MayKeepPupil(context, targetId, classId))
        return Refused("Only those who keep this timetable change its lessons.");
    return referenceInto(context, request.intParam("RefUserId"), classId, targetId);
}

DemoReply classReference(const DemoRequest& request, DemoContext& context) {
    const int64_t classId = request.intParam("ClassId");
    if (!TeachesClass(context, classId))
        return Refused("Only the class's teachers change its lessons.");
    return referenceInto(context, request.intParam("RefUserId"), classId, 0);
}

// Gives 0 when the caller has no row. Since 0 is also the key of the common subjects, callers must
// test for a value above 0 before using it as a school.
int64_t SchoolOf(DemoContext& context) {
    return DemoDatabase::toInt(
        context.db.selectOne("SELECT school_id FROM users WHERE id = ?", {context.userId}, "0"));
}

DemoReply SubjectList(DemoContext& context, int64_t schoolId) {
    vqJson body;
    std::vector<std::string> names;
    for (const DbRow& row : context.db.select(
             "SELECT name FROM timetable_subjects WHERE school_id = ? ORDER BY rowid", {schoolId}))
        names.push_back(row[0]);
    // The pointers are taken only after names is complete, because a growing vector moves its
    // strings and would leave earlier pointers dangling. For the same reason names must stay
    // unchanged until the body has been filled.
    std::vector<const char*> texts;
    for (const std::string& name : names)
        texts.push_back(name.c_str());
    body.addStringVector("data", &texts);
    // Makes sure the reply has a "data" array even when the school has no subjects.
    if (!body.getArray("data"))
        body.setEmptyArray("data");
    return JsonReply(body);
}

DemoReply customSubjects(const DemoRequest&, DemoContext& context) {
    const int64_t schoolId = SchoolOf(context);
    return schoolId > 0 ? SubjectList(context, schoolId)
                        : Refused("Only a school's members see its subjects.");
}

// The common subjects every school offers are kept under school 0.
DemoReply commonSubjects(const DemoRequest&, DemoContext& context) {
    return SubjectList(context, 0);
}

DemoReply ChangeSubject(const DemoRequest& request, DemoContext& context, bool adding) {
    const std::string subject = request.param("subject");
    if (!SubjectFits(subject))
        return BadRequest("A subject has 1 to 64 bytes.");
    const int64_t schoolId = SchoolOf(context);
    // The test for a school above 0 also protects the common list: a teacher without a school
    // would otherwise change the subjects kept under 0.
    if (schoolId <= 0 || context.db.selectOne("SELECT role FROM users WHERE id = ?", {context.userId}) != "3")
        return Refused("Only a school's teachers keep its subjects.");
    // An addition that clashes with an existing row is passed over and still answered as a
    // success. Removing a subject takes it off the list only; lessons hold their subject as text
    // and keep it.
    if (adding)
        context.db.run("INSERT OR IGNORE INTO timetable_subjects(school_id, name) VALUES(?, ?)",
                       {schoolId, subject});
    else
        context.db.run("DELETE FROM timetable_subjects WHERE school_id = ? AND name = ?",
                       {schoolId, subject});
    return OkReply();
}

DemoReply createSubject(const DemoRequest& r, DemoContext& c) {
    return ChangeSubject(r, c, true);
}
DemoReply removeSubject(const DemoRequest& r, DemoContext& c) {
    return ChangeSubject(r, c, false);
}

}  // namespace

// Reads are registered as GET and changes as POST. The router is asked for the same Session access
// throughout, so the differences between pupils, parents and teachers rest on the checks inside
// the handlers; a new route needs its own.
void AddTimetableRoutes(DemoRouter& router) {
    router.add("GET", "/newtimetable/timetable/class", DemoAccess::Session, classTimetable);
    router.add("GET", "/newtimetable/timetable/student", DemoAccess::Session, studentTimetable);
    router.add("GET", "/newtimetable/timetable/teacher", DemoAccess::Session, teacherTimetable);
    router.add("GET", "/newtimetable/timetable/studentlist", DemoAccess::Session, studentList);
    router.add("POST", "/newtimetable/section/create", DemoAccess::Session, createSection);
    router.add("POST", "/newtimetable/section/modify", DemoAccess::Session, modifySection);
    router.add("POST", "/newtimetable/section/casdelete", DemoAccess::Session, deleteSection);
    router.add("POST", "/newtimetable/classcourse/create", DemoAccess::Session, classCreate);
    router.add("POST", "/newtimetable/classcourse/modify", DemoAccess::Session, classModify);
    router.add("POST", "/newtimetable/classcourse/delete", DemoAccess::Session, classDelete);
    router.add("POST", "/newtimetable/classcourse/reference", DemoAccess::Session, classReference);
    router.add("POST", "/newtimetable/studentcourse/create", DemoAccess::Session, studentCreate);
    router.add("POST", "/newtimetable/studentcourse/modify", DemoAccess::Session, studentModify);
    router.add("POST", "/newtimetable/studentcourse/delete", DemoAccess::Session, studentDelete);
    router.add("POST", "/newtimetable/studentcourse/reference", DemoAccess::Session, studentReference);
    router.add("POST", "/newtimetable/teachercourse/create", DemoAccess::Session, teacherCreate);
    router.add("POST", "/newtimetable/teachercourse/modify", DemoAccess::Session, teacherModify);
    router.add("POST", "/newtimetable/teachercourse/delete", DemoAccess::Session, teacherDelete);
    router.add("GET", "/newtimetable/subject/custom", DemoAccess::Session, customSubjects);
    router.add("GET", "/newtimetable/subject/common", DemoAccess::Session, commonSubjects);
    router.add("POST", "/newtimetable/subject/create", DemoAccess::Session, createSubject);
    router.add("POST", "/newtimetable/subject/remove", DemoAccess::Session, removeSubject);
}

}  // namespace demo
