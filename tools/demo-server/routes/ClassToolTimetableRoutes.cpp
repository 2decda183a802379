// The older timetable design: a class's or a teacher's weekly lessons, read by those who belong to the class
// (its pupils, their parents, its teachers) or by the teacher, and by the administrators of their school;
// replaced by the class's head teacher or by the teacher. A save that puts a teacher or a class into a slot another timetable holds is refused with the
// clashing slots.

#include "tools/demo-server/routes/ClassToolTimetableRoutes.h"

#include "base/vqJson.h"
#include "tools/demo-server/DemoRouter.h"

#include <string>
#include <vector>

namespace demo {
namespace {

constexpr int kDone = 200;
constexpr int kRefused = 600;
// The "studio_type" of a save. It decides which id is read from the arguments, who may save, how
// clashes are looked for and which rows are replaced.
constexpr int kClassTimetable = 1;
constexpr int kTeacherTimetable = 2;
// Seven days of at most ten rows.
constexpr size_t kMaxLessons = 70;
constexpr int kLastDay = 7;
constexpr int kLastRow = 10;

void refuse(vqJson& reply, const char* message) {
    reply.setInt("c", kRefused);
    reply.setString("msg", message);
}

// The statement must select something that is never empty text, such as the constant 1, because an
// empty result is what stands for no row.
bool exists(DemoContext& context, const char* sql, const DbValues& values) {
    return !context.db.selectOne(sql, values, "").empty();
}

// The three EXISTS tests stand for pupil, teacher and parent, in that order. Each takes the user
// and then the class, which is why the same pair is bound three times.
bool mayReadClass(DemoContext& context, int64_t classId) {
    return exists(context,
                  "SELECT 1 WHERE EXISTS(SELECT 1 FROM users WHERE id = ? AND class_id = ?) "
                  "OR EXISTS(SELECT 1 FROM teaching WHERE teacher_id = ? AND class_id = ?) "
                  "OR EXISTS(SELECT 1 FROM parents p JOIN users c ON c.id = p.child_id "
                  "WHERE p.parent_id = ? AND c.class_id = ?)",
                  {context.userId, classId, context.userId, classId, context.userId, classId});
}

// The asker administers the school of the class or of the teacher.
bool administers(DemoContext& context, const char* schoolOf, int64_t id) {
    // schoolOf is pasted into the statement as a subquery, so it must be a literal from this code,
    // never request text, and must hold exactly one placeholder, bound to id after the user. If it
    // finds no row the comparison is with NULL and the answer is no. The school_id > 0 test keeps
    // an administrator without a school from matching a class whose school is also 0.
    return exists(context,
                  (std::string("SELECT 1 FROM users a WHERE a.id = ? AND a.school_admin = 1 AND a.school_id > 0 AND "
                               "a.school_id = (") + schoolOf + ")")
                      .c_str(),
                  {context.userId, id});
}

// Teaching the class is not enough here; the teaching row must also carry master = 1.
bool leadsClass(DemoContext& context, int64_t classId) {
    return exists(context, "SELECT 1 FROM teaching WHERE teacher_id = ? AND class_id = ? AND master = 1",
                  {context.userId, classId});
}

// The row indexes follow the column order in kColumns, so the two have to change together.
void appendLesson(vqJson& out, const char* key, const DbRow& row) {
    auto* lesson = new vqJson();
    lesson->setInt64("class_id", DemoDatabase::toInt(row[0]));
    lesson->setInt64("teacher_id", DemoDatabase::toInt(row[1]));
    lesson->setInt64("week_id", DemoDatabase::toInt(row[2]));
    lesson->setInt64("course_seq_id", DemoDatabase::toInt(row[3]));
    lesson->setInt64("course_id", DemoDatabase::toInt(row[4]));
    lesson->setStdString("course_name", row[5]);
    out.appendObjectToArray(key, lesson, true);
}

// The trailing space lets the callers append their WHERE clause directly.
constexpr const char* kColumns = "SELECT class_id, teacher_id, week_id, course_seq_id, course_id, course_name "
                                 "FROM older_timetable_lessons ";

// {"class_id"} or {"teacher_id"}: the timetable's lessons in "v".
void getTimetable(vqJson& args, vqJson& reply, DemoContext& context) {
    const int64_t classId = args.getInt64("class_id", 0);
    const int64_t teacherId = args.getInt64("teacher_id", 0);
    DbRows rows;
    // A request with a positive class_id is judged as a class request only. If the asker may not
    // read that class, the teacher branch cannot rescue it, since it demands class_id 0; class_id
    // 5 sent with the asker's own teacher_id is still refused when class 5 is closed to them.
    if (classId > 0 && (mayReadClass(context, classId) ||
                        administers(context, "SELECT school_id FROM classes WHERE id = ?", classId)))
        rows = context.db.select((std::string(kColumns) + "WHERE class_id = ? ORDER BY week_id, course_seq_id").c_str(),
                                 {classId});
    else if (classId == 0 && teacherId > 0 &&
             (teacherId == context.userId ||
              administers(context, "SELECT school_id FROM users WHERE id = ? AND role = 3", teacherId)))
        rows = context.db.select(
            (std::string(kColumns) + "WHERE teacher_id = ? ORDER BY week_id, course_seq_id").c_str(), {teacherId});
    else {
        refuse(reply, "This timetable is not yours to see.");
        return;
    }
    reply.setInt("c", kDone);
    reply.setString("msg", "");
    // Set before the loop so that a timetable without lessons still answers with an empty array in
    // "v".
    reply.setEmptyArray("v");
    for (const DbRow& row : rows)
        appendLesson(reply, "v", row);
}

// An id of 0 means that none was given: a class lesson may have no teacher, and a teacher's lesson
// no class.
struct Lesson {
    int64_t classId = 0, teacherId = 0, week = 0, row = 0, courseId = 0;
};

// One bad item fails the whole list. Lessons read before it may already be in out, so a caller
// must not use out after false.
bool readLessons(vqJson& args, std::vector<Lesson>* out) {
    std::vector<vqJsonNode*>* items = args.getArray("course_seq_item");
    if (!items || items->size() > kMaxLessons)
        return false;
    for (vqJsonNode* node : *items) {
        vqJson* item = node ? node->getObject() : nullptr;
        if (!item)
            return false;
        Lesson lesson{item->getInt64("class_id", 0), item->getInt64("teacher_id", 0), item->getInt64("week_id", 0),
                      item->getInt64("course_seq_id", 0), item->getInt64("course_id", 0)};
        // Day must be 1 to 7 and row 1 to 10, while the three ids may be 0 but not negative.
        if (lesson.week < 1 || lesson.week > kLastDay || lesson.row < 1 || lesson.row > kLastRow ||
            lesson.classId < 0 || lesson.teacherId < 0 || lesson.courseId < 0)
            return false;
        out->push_back(lesson);
    }
    return true;
}

// The slot is held by another timetable: another class of the teacher, or another teacher of the class.
bool clashes(DemoContext& context, int type, const Lesson& lesson) {
    // Say class 5 saves teacher 8 on day 2, row 3. A stored lesson of teacher 8 in that slot for
    // class 9 is a clash, but one for class 5 is not, because the save replaces that class's rows
    // anyway. Without a teacher there is nobody to be double-booked.
    if (type == kClassTimetable)
        return lesson.teacherId != 0 &&
               exists(context,
                      "SELECT 1 FROM older_timetable_lessons WHERE teacher_id = ? AND week_id = ? AND "
                      "course_seq_id = ? AND class_id <> ?",
                      {lesson.teacherId, lesson.week, lesson.row, lesson.classId});
    // The mirror case for a teacher's timetable. Stored lessons of the class that have no teacher
    // do not block the slot.
    return lesson.classId != 0 &&
           exists(context,
                  "SELECT 1 FROM older_timetable_lessons WHERE class_id = ? AND week_id = ? AND course_seq_id = ? "
                  "AND teacher_id <> ? AND teacher_id <> 0",
                  {lesson.classId, lesson.week, lesson.row, lesson.teacherId});
}

// "course_seq_item", "school_id", "studio_type" and "class_id" or "teacher_id": the timetable replaced.
void saveTimetable(vqJson& args, vqJson& reply, DemoContext& context) {
    const int type = args.getInt("studio_type", 0);
    // An unknown type also reads "teacher_id" here, which does no harm because the next test
    // refuses it.
    const int64_t id = args.getInt64(type == kClassTimetable ? "class_id" : "teacher_id", 0);
    std::vector<Lesson> lessons;
    if ((type != kClassTimetable && type != kTeacherTimetable) || id <= 0 || !readLessons(args, &lessons)) {
        refuse(reply, "A timetable is up to 70 lessons of one class or one teacher.");
        return;
    }
    // Administrators can read a timetable through getTimetable, but this test gives them no right
    // to replace it.
    if (type == kClassTimetable ? !leadsClass(context, id) : id != context.userId) {
        refuse(reply, "Only the head teacher of the class or the teacher may change this timetable.");
        return;
    }
    vqJson* v = reply.getObject("v", true);
    v->setEmptyArray("error_item");
    for (Lesson& lesson : lessons) {
        // Every lesson belongs to the timetable being saved.
        (type == kClassTimetable ? lesson.classId : lesson.teacherId) = id;
        // Tested only after the id above is forced onto the lesson, since the query excludes the
        // timetable's own rows by that id. The loop goes on after a clash, so the reply lists
        // every clashing slot and not just the first.
        if (!clashes(context, type, lesson))
            continue;
        auto* item = new vqJson();
        item->setInt64("class_id", lesson.classId);
        item->setInt64("teacher_id", lesson.teacherId);
        item->setInt64("week_id", lesson.week);
        item->setInt64("course_seq_id", lesson.row);
        v->appendObjectToArray("error_item", item, true);
    }
    reply.setInt("c", kDone);
    reply.setString("msg", "");
    // Clashes are reported with "c" at kDone and is_success false, which sets them apart from a
    // refusal. Nothing has been written at this point, so the old timetable stands.
    if (!v->getArray("error_item")->empty()) {
        v->setBool("is_success", false);
        return;
    }
    // The delete comes before the inserts because both touch the same timetable's rows; the other
    // order would wipe the new lessons. With no lessons to insert, the save simply clears the
    // timetable.
    const bool stored = context.db.transaction([&] {
        if (!context.db.run(type == kClassTimetable ? "DELETE FROM older_timetable_lessons WHERE class_id = ?"
                                                    : "DELETE FROM older_timetable_lessons WHERE teacher_id = ?",
                            {id}))
            return false;
        for (const Lesson& lesson : lessons) {
            // The course name is copied into the lesson, so reading a timetable needs no join, and
            // a later renaming of the course does not reach lessons already saved. An id that
            // matches no course stores an empty name and does not stop the save.
            const std::string name =
                context.db.selectOne("SELECT name FROM courses WHERE id = ?", {lesson.courseId}, "");
            if (!context.db.run("INSERT INTO older_timetable_lessons (class_id, teacher_id, week_id, course_seq_id, "
                                "course_id, course_name) VALUES (?, ?, ?, ?, ?, ?)",
                                {lesson.classId, lesson.teacherId, lesson.week, lesson.row, lesson.courseId, name}))
                return false;
        }
        return true;
    });
    // The list is empty by now and is dropped, so a reply carries "error_item" only when there
    // were clashes. A failed store shows as is_success false without it.
    v->remove("error_item", true);
    v->setBool("is_success", stored);
}

}  // namespace

void AddClassToolTimetableRoutes(DemoRouter& router) {
    // Both calls share one path and are told apart by their method name.
    router.addRemoteCall("/rest/school/client.ashx", "get_time_table", getTimetable);
    router.addRemoteCall("/rest/school/client.ashx", "save_time_table", saveTimetable);
}

}  // namespace demo
