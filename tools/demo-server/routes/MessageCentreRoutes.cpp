// The message centre's unread counts.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

namespace demo {
namespace {

// The user's unread notices; the message centre stores no messages of its own.
DemoReply newMessageCount(const DemoRequest&, DemoContext& context) {
    vqJson body;
    body.setChildInt("data", "notice_total",
                     static_cast<int>(DemoDatabase::toInt(context.db.selectOne(
                         "SELECT COUNT(*) FROM notice_receivers r JOIN notices n ON n.id = r.notice_id "
                         "WHERE r.user_id = ? AND r.read = 0 AND n.status & 1 = 0",
                         {context.userId}, "0"))));
    AppendRows(body.getObject("data", true), "unread_msg", {}, {});
    return JsonReply(body);
}

}  // namespace

void AddMessageCentreRoutes(DemoRouter& router) {
    router.add("GET", "/msgcenter/newmsgcount", DemoAccess::Session, newMessageCount);
    router.add("POST", "/msgcenter/newmsgcount", DemoAccess::Session, newMessageCount);
}

}  // namespace demo
