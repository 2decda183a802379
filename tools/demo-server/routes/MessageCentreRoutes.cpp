// The message centre's unread counts.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

namespace demo {
namespace {

// Nothing is unread until the message centre's own area stores messages.
DemoReply newMessageCount(const DemoRequest&, DemoContext&) {
    vqJson body;
    body.setChildInt("data", "notice_total", 0);
    AppendRows(body.getObject("data", true), "unread_msg", {}, {});
    return JsonReply(body);
}

}  // namespace

void AddMessageCentreRoutes(DemoRouter& router) {
    router.add("GET", "/msgcenter/newmsgcount", DemoAccess::Session, newMessageCount);
    router.add("POST", "/msgcenter/newmsgcount", DemoAccess::Session, newMessageCount);
}

}  // namespace demo
