// The apps a signed-in user's client lists: every app of the demo school. The device kind, client
// version and client type ride in the path and change nothing here.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

namespace demo {
namespace {

DemoReply subscribedApps(const DemoRequest&, DemoContext& context) {
    vqJson body;
    DbRows rows = context.db.select("SELECT id, name, kind FROM apps ORDER BY id", {});
    AppendRows(&body, "data", rows, {{"app_id", DemoColumn::Int}, {"name"}, {"kind"}});
    return JsonReply(body);
}

}  // namespace

void AddSubscribedAppRoutes(DemoRouter& router) {
    router.addPrefix("GET", "/rest/user/subscribeapp/", DemoAccess::Session, subscribedApps);
}

}  // namespace demo
