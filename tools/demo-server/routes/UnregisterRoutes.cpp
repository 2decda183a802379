// The signed-in user closes the account for good, confirmed by an SMS code sent to the account's own phone
// or, for a pupil, a parent's. A closed account signs in no more; its other sessions end at once, and the
// closing one when its client signs out (it still shows the user that the account is closed).

#include "tools/demo-server/DemoAccountCodes.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/DemoSessions.h"
#include "tools/demo-server/routes/DemoRoutes.h"

namespace demo {
namespace {

DemoReply unregister(const DemoRequest& request, DemoContext& context) {
    if (!DemoAccountCodes::Take(context, request.param("sms_code")))
        return ErrorReply(kResultWrongCode, "The SMS code is wrong.");
    if (!context.db.run("INSERT OR IGNORE INTO closed_accounts (user_id, closed_at) VALUES (?, ?)",
                        {context.userId, context.sessions.now()}))
        return ErrorReply(kResultBadRequest, "The account could not be closed; try again.");
    context.sessions.closeOthers(context.userId, context.token);
    return OkReply();
}

}  // namespace

void AddUnregisterRoutes(DemoRouter& router) {
    router.add("POST", "/platform/accountmanage/unregister", DemoAccess::Session, unregister);
}

}  // namespace demo
