// Whether a phone is an account's login name. Callers who are not signed in (the registration) learn only
// that, a bounded number of times per address; a school's administrator adding a teacher by number also
// learns the account's id.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoImportAccounts.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <cstdint>
#include <string>

namespace demo {
namespace {

// The platform's answer for a phone that already is an account.
constexpr int kResultPhoneRegistered = 110;
constexpr size_t kMaxPhoneBytes = 20;
constexpr int64_t kWindowSeconds = 900;
constexpr int64_t kChecksPerWindow = 30;

bool IsSchoolAdministrator(DemoContext& context, int64_t userId) {
    return userId != 0 && !context.db
                               .selectOne("SELECT 1 FROM users WHERE id = ? AND role = 3 AND school_admin = 1 "
                                          "AND school_id > 0",
                                          {userId})
                               .empty();
}

// Counts the check of a caller who is not signed in; false once the address has had its share.
bool TakeAnonymousCheck(const DemoRequest& request, DemoContext& context) {
    const int64_t now = context.sessions.now();
    context.db.run("DELETE FROM phone_checks WHERE time <= ?", {now - kWindowSeconds});
    if (DemoDatabase::toInt(context.db.selectOne("SELECT COUNT(*) FROM phone_checks WHERE address = ?",
                                                 {request.remoteAddress}, "0")) >= kChecksPerWindow)
        return false;
    context.db.run("INSERT INTO phone_checks(address, time) VALUES(?, ?)", {request.remoteAddress, now});
    return true;
}

DemoReply checkPhone(const DemoRequest& request, DemoContext& context) {
    const std::string phone = DemoImports::Trimmed(request.param("phone"));
    if (phone.empty() || phone.size() > kMaxPhoneBytes)
        return ErrorReply(kResultBadRequest, "The check needs a phone of up to 20 characters.");
    const bool administrator = IsSchoolAdministrator(context, context.sessions.userOf(request.cookie("sc1")));
    if (!administrator && !TakeAnonymousCheck(request, context))
        return ErrorReply(kResultTooManyAttempts, "Too many checks: try again in a quarter of an hour.");
    const std::string digits = DemoImports::MobileDigits(phone);
    const std::string account =
        context.db.selectOne("SELECT id FROM users WHERE login_name = ? OR login_name = ?", {phone, digits});
    if (account.empty())
        return OkReply();
    vqJson body;
    body.setInt("result", kResultPhoneRegistered);
    body.setString("msg", "This phone is already registered.");
    if (administrator)
        body.setInt64("data", DemoDatabase::toInt(account));
    return JsonReply(body);
}

}  // namespace

void AddPhoneCheckRoute(DemoRouter& router) {
    router.add("POST", "/platform/register/checkphoneexist", DemoAccess::Public, checkPhone);
}

}  // namespace demo
