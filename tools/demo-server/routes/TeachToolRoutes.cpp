// The teaching tools' calls: an authorisation code for the class's web page of the lesson, asked by a
// signed-in teacher for one app; the page takes it in its address.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/DemoSessions.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <cstdint>
#include <string>

namespace demo {
namespace {

// The class page's app: the only one this call hands codes for.
constexpr int64_t kClassPageAppId = 1289;
constexpr int64_t kCodeSeconds = 300;

DemoReply getAuthCode(const DemoRequest& request, DemoContext& context) {
    if (request.param("app_id") != std::to_string(kClassPageAppId))
        return ErrorReply(kResultBadRequest, "No authorisation code is given for this app.");
    if (context.db.selectOne("SELECT 1 FROM users WHERE id = ? AND role = 3", {context.userId}).empty())
        return ErrorReply(kResultNotAllowed, "Only teachers open the class page.");
    const std::string code = "class-" + DemoSessions::NewToken();
    if (!context.db.run("INSERT INTO auth_codes (code, user_id, expires) VALUES (?, ?, ?)",
                        {code, context.userId, context.sessions.now() + kCodeSeconds}))
        return ErrorReply(kResultBadRequest, "No code could be made.");
    vqJson body;
    body.setInt("result", 0);
    body.getObject("data", true)->setStdString("auth_code", code);
    return JsonReply(body);
}

}  // namespace

void AddTeachToolRoutes(DemoRouter& router) {
    router.add("GET", "/platform/login/getauthcode", DemoAccess::Session, getAuthCode);
}

}  // namespace demo
