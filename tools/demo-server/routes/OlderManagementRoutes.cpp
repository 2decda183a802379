// The older management views' look-ups over the older timetable design: the lessons of a class that one
// lesson can be exchanged with, and the school's teachers free to take it over. Only administrators of the
// lesson's school ask; a lesson is named by its teacher and slot, and nothing is changed.

#include "base/vqJson.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <cstdint>
#include <string>

namespace demo {
namespace {

constexpr int kDone = 200;
constexpr int kRefused = 600;
constexpr int64_t kLastDay = 7;
constexpr int64_t kLastRow = 10;

struct Slot {
    int64_t teacherId = 0, week = 0, row = 0;
};

void refuse(vqJson& reply, const char* message) {
    reply.setInt("c", kRefused);
    reply.setString("msg", message);
}

// "teacher_id", "week_id" and "course_seq_id" as whole numbers within the week's grid.
bool readSlot(vqJson& args, Slot* out) {
    for (const char* key : {"teacher_id", "week_id", "course_seq_id"}) {
        vqJsonNode* node = args.findNode(key, false);
        if (!node || (node->kind != vqJsonNode::kInt && node->kind != vqJsonNode::kInt64))
            return false;
    }
    out->teacherId = args.getInt64("teacher_id", 0);
    out->week = args.getInt64("week_id", 0);
    out->row = args.getInt64("course_seq_id", 0);
    return out->teacherId > 0 && out->week >= 1 && out->week <= kLastDay && out->row >= 1 && out->row <= kLastRow;
}

// The class of the teacher's lesson in the slot when the asker administers its school; 0 otherwise.
int64_t administeredClassOf(DemoContext& context, const Slot& slot) {
    const std::string classId = context.db.selectOne(
        "SELECT l.class_id FROM older_timetable_lessons l JOIN classes c ON c.id = l.class_id "
        "JOIN users a ON a.school_id = c.school_id AND a.school_admin = 1 AND a.id = ? "
        "WHERE l.teacher_id = ? AND l.week_id = ? AND l.course_seq_id = ?",
        {context.userId, slot.teacherId, slot.week, slot.row}, "0");
    return DemoDatabase::toInt(classId);
}

bool busy(DemoContext& context, int64_t teacherId, int64_t week, int64_t row) {
    return !context.db
                .selectOne("SELECT 1 FROM older_timetable_lessons WHERE teacher_id = ? AND week_id = ? AND "
                           "course_seq_id = ?",
                           {teacherId, week, row}, "")
                .empty();
}

// The lesson's class or nothing, with the reply refused when the asker may not look.
int64_t lessonClass(vqJson& args, vqJson& reply, DemoContext& context, Slot* slot) {
    if (!readSlot(args, slot)) {
        refuse(reply, "A lesson is its teacher, a day of 1 to 7 and a row of 1 to 10.");
        return 0;
    }
    const int64_t classId = administeredClassOf(context, *slot);
    if (classId == 0)
        refuse(reply, "Only the school's administrators look up its lessons.");
    return classId;
}

void begin(vqJson& reply) {
    reply.setInt("c", kDone);
    reply.setString("msg", "");
    reply.setEmptyArray("v");
}

// Lessons of the class taught by another teacher, where each of the two teachers is free in the other's slot.
void exchangeable(vqJson& args, vqJson& reply, DemoContext& context) {
    Slot slot;
    const int64_t classId = lessonClass(args, reply, context, &slot);
    if (classId == 0)
        return;
    begin(reply);
    const DbRows rows = context.db.select(
        "SELECT class_id, teacher_id, week_id, course_seq_id, course_id, course_name FROM older_timetable_lessons "
        "WHERE class_id = ? AND teacher_id > 0 AND teacher_id != ? ORDER BY week_id, course_seq_id",
        {classId, slot.teacherId});
    for (const DbRow& row : rows) {
        const int64_t teacher = DemoDatabase::toInt(row[1]);
        const int64_t week = DemoDatabase::toInt(row[2]);
        const int64_t seq = DemoDatabase::toInt(row[3]);
        if (busy(context, slot.teacherId, week, seq) || busy(context, teacher, slot.week, slot.row))
            continue;
        auto* lesson = new vqJson();
        lesson->setInt64("class_id", DemoDatabase::toInt(row[0]));
        lesson->setInt64("teacher_id", teacher);
        lesson->setInt64("week_id", week);
        lesson->setInt64("course_seq_id", seq);
        lesson->setInt64("course_id", DemoDatabase::toInt(row[4]));
        lesson->setStdString("course_name", row[5]);
        reply.appendObjectToArray("v", lesson, true);
    }
}

// The other teachers of the class's school with no lesson in the slot.
void substitutes(vqJson& args, vqJson& reply, DemoContext& context) {
    Slot slot;
    const int64_t classId = lessonClass(args, reply, context, &slot);
    if (classId == 0)
        return;
    begin(reply);
    const DbRows rows = context.db.select(
        "SELECT u.id FROM users u JOIN classes c ON c.school_id = u.school_id WHERE c.id = ? AND u.role = 3 "
        "AND u.id != ? AND NOT EXISTS (SELECT 1 FROM older_timetable_lessons l WHERE l.teacher_id = u.id "
        "AND l.week_id = ? AND l.course_seq_id = ?) ORDER BY u.id",
        {classId, slot.teacherId, slot.week, slot.row});
    for (const DbRow& row : rows) {
        auto* teacher = new vqJson();
        teacher->setInt64("teacher_id", DemoDatabase::toInt(row[0]));
        reply.appendObjectToArray("v", teacher, true);
    }
}

}  // namespace

void AddOlderManagementRoutes(DemoRouter& router) {
    router.addRemoteCall("/rest/school/client.ashx", "view_enable_exchage", exchangeable);
    router.addRemoteCall("/rest/school/client.ashx", "view_enable_takepalce", substitutes);
}

}  // namespace demo
