// A teacher leaves a class he teaches; the class's head teacher stays, as the class needs one.

#include "tools/demo-server/DemoDatabase.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <string>

namespace demo {
namespace {

// Headship is recorded in two places, and either is enough: the master flag on the teaching row,
// or head_teacher on a teacher's own users row when its class_id is this class. A teacher whose
// teaching row has master 0 but whose users row names the class with head_teacher 1 still counts
// as head.
bool headsClass(DemoContext& context, int64_t classId) {
    return !context.db.selectOne("SELECT 1 FROM teaching WHERE class_id = ? AND teacher_id = ? AND master = 1",
                                 {classId, context.userId}, "")
                .empty() ||
           !context.db.selectOne("SELECT 1 FROM users WHERE id = ? AND class_id = ? AND role = 3 AND head_teacher = 1",
                                 {context.userId, classId}, "")
                .empty();
}

DemoReply exitClass(const DemoRequest& request, DemoContext& context) {
    const int64_t classId = request.intParam("czid");
    // 0 in users.class_id stands for no class, so without this check a teacher who has none would
    // match class 0 in the second query below.
    if (classId <= 0)
        return ErrorReply(kResultBadRequest, "Name the class to leave.");
    const bool teaches =
        !context.db.selectOne("SELECT 1 FROM teaching WHERE class_id = ? AND teacher_id = ?", {classId, context.userId}, "")
             .empty() ||
        !context.db.selectOne("SELECT 1 FROM users WHERE id = ? AND class_id = ? AND role = 3", {context.userId, classId}, "")
             .empty();
    if (!teaches)
        return ErrorReply(kResultNotFound, "You do not teach this class.");
    if (headsClass(context, classId))
        return ErrorReply(kResultNotAllowed, "The head teacher cannot leave the class.");
    // Both records of the class go in one transaction, as either one alone makes the teacher count
    // as teaching it. The update matches on class_id: leaving class 7 while users.class_id is 5
    // keeps the 5.
    const bool left = context.db.transaction([&] {
        return context.db.run("DELETE FROM teaching WHERE class_id = ? AND teacher_id = ?", {classId, context.userId}) &&
               context.db.run("UPDATE users SET class_id = 0 WHERE id = ? AND class_id = ? AND role = 3",
                              {context.userId, classId});
    });
    return left ? OkReply() : ErrorReply(kResultBadRequest, "The class could not be left; try again.");
}

}  // namespace

void AddTeacherClassExitRoutes(DemoRouter& router) {
    router.add("POST", "/rest/zone/teacharExitCls.ashx", DemoAccess::Session, exitClass);
}

}  // namespace demo
