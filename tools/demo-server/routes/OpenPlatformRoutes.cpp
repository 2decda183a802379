// The open platform's sign-in for partner apps: a signed-in user's token buys a one-time authorisation code
// for one app, which the partner's page takes in its address.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/DemoSessions.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <cstdlib>
#include <string>

namespace demo {
namespace {

// The open platform answers in its own envelope: "code" 0 and "data", or a "code" and a "message".
DemoReply refuse(int code, const char* message) {
    vqJson body;
    body.setInt("code", code);
    body.setString("message", message);
    return JsonReply(body);
}

DemoReply authorize(const DemoRequest& request, DemoContext& context) {
    char* end = nullptr;
    const std::string app = request.param("app_id");
    const int64_t appId = std::strtoll(app.c_str(), &end, 10);
    if (app.empty() || *end != '\0' || appId <= 0)
        return refuse(1, "app_id is not a number.");
    const int64_t userId = context.sessions.userOf(request.param("token"));
    if (userId == 0)
        return refuse(2, "The sign-in has ended. Please sign in again.");
    if (context.db.selectOne("SELECT id FROM apps WHERE id = ?", {appId}).empty())
        return refuse(3, "The app is not on the open platform.");
    const std::string code = DemoSessions::NewToken();
    context.db.run("INSERT INTO authorizations(code, app_id, user_id) VALUES(?, ?, ?)", {code, appId, userId});
    vqJson body;
    body.setInt("code", 0);
    body.getObject("data", true)->setStdString("Code", code);
    return JsonReply(body);
}

}  // namespace

void AddOpenPlatformRoutes(DemoRouter& router) {
    // The token is in the form: the partner's sign-in needs no session cookie.
    router.add("POST", "/authorize", DemoAccess::Public, authorize);
}

}  // namespace demo
