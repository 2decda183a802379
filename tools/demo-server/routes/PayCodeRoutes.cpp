// The signed-in user sets, changes or resets the payment password, each confirmed by an SMS code sent to the
// account's own phone or, for a pupil, a parent's. A payment password is 1 to 6 digits; a change needs the
// old one, and a first setting is refused where one is already set (the forgotten one is reset instead).

#include "tools/demo-server/DemoAccountCodes.h"
#include "tools/demo-server/DemoPayPasswords.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <sodium.h>

#include <string>

namespace demo {
namespace {

constexpr size_t kMostDigits = 6;

bool payPassword(const std::string& text) {
    return !text.empty() && text.size() <= kMostDigits && text.find_first_not_of("0123456789") == std::string::npos;
}

bool sameDigest(const std::string& a, const std::string& b) {
    return !a.empty() && a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

// The new password replaces the old one, and its wrong tries are forgotten.
DemoReply store(DemoContext& context, const std::string& password) {
    const bool stored = context.db.transaction([&] {
        return context.db.run("INSERT OR REPLACE INTO pay_passwords (user_id, digest) VALUES (?, ?)",
                              {context.userId, DemoPayPasswords::Digest(context.userId, password)}) &&
               context.db.run("DELETE FROM pay_password_checks WHERE user_id = ?", {context.userId});
    });
    return stored ? OkReply() : ErrorReply(kResultBadRequest, "The payment password could not be stored; try again.");
}

DemoReply setPayCode(const DemoRequest& request, DemoContext& context) {
    const std::string newPassword = request.param("newpwd");
    const std::string oldPassword = request.param("oldpwd");
    if (!payPassword(newPassword))
        return ErrorReply(kResultBadRequest, "A payment password has 1 to 6 digits.");
    const std::string stored =
        context.db.selectOne("SELECT digest FROM pay_passwords WHERE user_id = ?", {context.userId});
    if (!stored.empty() && oldPassword.empty())
        return ErrorReply(kResultNotAllowed, "A payment password is set already; change it or reset it.");
    if (!DemoAccountCodes::Take(context, request.param("vcode")))
        return ErrorReply(kResultWrongCode, "The SMS code is wrong.");
    if (!stored.empty() && !(oldPassword.size() <= kMostDigits &&
                             sameDigest(stored, DemoPayPasswords::Digest(context.userId, oldPassword))))
        return ErrorReply(kResultWrongPassword, "The old payment password is wrong.");
    return store(context, newPassword);
}

DemoReply resetPayCode(const DemoRequest& request, DemoContext& context) {
    const std::string password = request.param("pwd");
    if (!payPassword(password))
        return ErrorReply(kResultBadRequest, "A payment password has 1 to 6 digits.");
    if (!DemoAccountCodes::Take(context, request.param("vcode")))
        return ErrorReply(kResultWrongCode, "The SMS code is wrong.");
    return store(context, password);
}

}  // namespace

void AddPayCodeRoutes(DemoRouter& router) {
    router.add("POST", "/rest/pay/setpaycode.ashx", DemoAccess::Session, setPayCode);
    router.add("POST", "/rest/pay/resetpwd.ashx", DemoAccess::Session, resetPayCode);
}

}  // namespace demo
