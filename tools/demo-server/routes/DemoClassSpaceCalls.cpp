#include "tools/demo-server/routes/DemoClassSpaceCalls.h"

#include "base/vqJson.h"
#include "tools/demo-server/DemoRouter.h"

namespace demo::DemoClassSpaceCalls {

void Refuse(vqJson& reply, const char* message) {
    reply.setInt("c", kRefused);
    reply.setString("msg", message);
}

bool IsMember(DemoContext& context, int64_t classId) {
    return classId > 0 &&
           !context.db
                .selectOne(
                    "SELECT 1 FROM users WHERE id = ? AND class_id = ? "
                    "UNION SELECT 1 FROM teaching WHERE teacher_id = ? AND class_id = ? "
                    "UNION SELECT 1 FROM parents p JOIN users c ON c.id = p.child_id "
                    "WHERE p.parent_id = ? AND c.class_id = ?",
                    {context.userId, classId, context.userId, classId, context.userId, classId})
                .empty();
}

}  // namespace demo::DemoClassSpaceCalls
