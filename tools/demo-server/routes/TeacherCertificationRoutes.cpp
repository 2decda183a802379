// The state of a teacher's certification, which the settings home shows: 1 being checked, 2 certified,
// 3 not accepted; a teacher without a record has not applied.

#include "base/vqJson.h"
#include "tools/demo-server/DemoDatabase.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <string>

namespace demo {
namespace {

DemoReply certificationInfo(const DemoRequest&, DemoContext& context) {
    const std::string role = context.db.selectOne("SELECT role FROM users WHERE id = ?", {context.userId}, "0");
    if (role == "1" || role == "2")
        return ErrorReply(kResultNotAllowed, "Pupils and parents have no teacher certification.");
    const std::string status = context.db.selectOne(
        "SELECT auth_status FROM teacher_certifications WHERE user_id = ?", {context.userId}, "");
    vqJson body;
    vqJson* data = body.getObject("data", true);
    if (!status.empty())
        data->getObject("auth_info", true)->setInt("auth_status", static_cast<int>(DemoDatabase::toInt(status)));
    return JsonReply(body);
}

}  // namespace

void AddTeacherCertificationRoutes(DemoRouter& router) {
    router.add("POST", "/platform/teacherauth/getteacherauthinfo", DemoAccess::Session, certificationInfo);
}

}  // namespace demo
