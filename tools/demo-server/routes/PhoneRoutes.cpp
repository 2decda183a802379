// The phone-plan notice shown once after a login, and its confirmation.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

namespace demo {
namespace {

// "no" names the account; only its own session may ask about it.
bool ownAccount(const DemoRequest& request, DemoContext& context) {
    const std::string loginName =
        context.db.selectOne("SELECT login_name FROM users WHERE id = ?", {context.userId});
    return !loginName.empty() && request.param("no") == loginName;
}

// A pending notice is answered as a refusal carrying its text: the client keeps it to show.
DemoReply phoneNotice(const DemoRequest& request, DemoContext& context) {
    if (!ownAccount(request, context))
        return ErrorReply(kResultNotAllowed, "no does not name the signed-in account.");
    const std::string notice = context.db.selectOne(
        "SELECT msg FROM phone_notices WHERE user_id = ? AND marked = 0", {context.userId});
    return notice.empty() ? OkReply() : ErrorReply(1, notice);
}

DemoReply markPhoneNotice(const DemoRequest& request, DemoContext& context) {
    if (!ownAccount(request, context))
        return ErrorReply(kResultNotAllowed, "no does not name the signed-in account.");
    context.db.run("UPDATE phone_notices SET marked = 1 WHERE user_id = ?", {context.userId});
    return OkReply();
}

}  // namespace

void AddPhoneRoutes(DemoRouter& router) {
    router.add("GET", "/rest/phone/hbunicom.ashx", DemoAccess::Session, phoneNotice);
    router.add("GET", "/rest/phone/markhb.ashx", DemoAccess::Session, markPhoneNotice);
}

}  // namespace demo
