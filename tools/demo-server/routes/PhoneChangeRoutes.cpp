// A signed-in user whose login name is a mobile number moves the account to a new number: a code sent to the
// current number gives a ticket, and the ticket with a code sent to the new number changes the login name.

#include "base/vqJson.h"
#include "tools/demo-server/DemoDatabase.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/DemoSessions.h"
#include "tools/demo-server/DemoSmsCodes.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <string>

namespace demo {
namespace {

// Moves an account in two calls that must come in order. First checkCode proves the current number
// and stores a ticket with its expiry in phone_change_tickets; changeLoginName then wants that
// ticket back as "sign", together with a code for the new number, before it writes to users. The
// table is keyed by user, so each user has one ticket at a time and a later proof replaces the
// earlier one.
constexpr int64_t kTicketSeconds = 600;

// Takes 11 digits starting with 1; a number written with +86 in front fails on its length.
bool mobileNumber(const std::string& phone) {
    if (phone.size() != 11 || phone[0] != '1')
        return false;
    for (char c : phone)
        if (c < '0' || c > '9')
            return false;
    return true;
}

DemoReply checkCode(const DemoRequest& request, DemoContext& context) {
    const std::string phone = request.param("phone");
    // The number may match the login name or the phone column. The empty case is ruled out first,
    // as it could match an account whose phone is empty.
    const bool own = !phone.empty() &&
                     !context.db.selectOne("SELECT 1 FROM users WHERE id = ? AND (login_name = ? OR phone = ?)",
                                           {context.userId, phone, phone}, "")
                          .empty();
    if (!own)
        return ErrorReply(kResultNotAllowed, "phone does not name the signed-in account.");
    if (!DemoSmsCodes::Take(context, phone, DemoSmsCodes::kPasswordResetPurpose, request.param("code")))
        return ErrorReply(kResultWrongCode, "The SMS code is wrong.");
    const std::string ticket = DemoSessions::NewToken();
    // A ticket made at second 1000 expires at 1600 and is last accepted at 1599, since
    // changeLoginName asks for an expiry later than now.
    context.db.run("INSERT OR REPLACE INTO phone_change_tickets (user_id, ticket, expires) VALUES (?, ?, ?)",
                   {context.userId, ticket, context.sessions.now() + kTicketSeconds});
    vqJson body;
    body.setInt("result", kResultOk);
    body.setStdString("data", ticket);
    return JsonReply(body);
}

DemoReply changeLoginName(const DemoRequest& request, DemoContext& context) {
    const std::string phone = request.param("phone");
    if (!mobileNumber(phone))
        return ErrorReply(kResultBadRequest, "The new number is not a mobile number.");
    // The ticket is looked up together with the user id, so it works only for the account that
    // proved its number.
    const bool ticketed = !request.param("sign").empty() &&
                          !context.db.selectOne("SELECT 1 FROM phone_change_tickets WHERE user_id = ? AND ticket = ? "
                                                "AND expires > ?",
                                                {context.userId, request.param("sign"), context.sessions.now()}, "")
                               .empty();
    if (!ticketed)
        return ErrorReply(kResultNotAllowed, "Prove the current number first.");
    if (!DemoSmsCodes::Take(context, phone, DemoSmsCodes::kPhoneChangePurpose, request.param("code")))
        return ErrorReply(kResultWrongCode, "The SMS code is wrong.");
    // Both columns are searched, because either can hold a number. The caller's own row is left
    // out, so entering one's present number is not taken for a clash.
    if (!context.db.selectOne("SELECT 1 FROM users WHERE (login_name = ? OR phone = ?) AND id != ?",
                              {phone, phone, context.userId}, "")
             .empty())
        return ErrorReply(kResultNotAllowed, "Another account has this number.");
    // The number and the ticket change together, so a ticket serves for one change. When the
    // update fails, the && skips the delete and the ticket remains for another try.
    const bool changed = context.db.transaction([&] {
        return context.db.run("UPDATE users SET login_name = ?, phone = ? WHERE id = ?", {phone, phone, context.userId}) &&
               context.db.run("DELETE FROM phone_change_tickets WHERE user_id = ?", {context.userId});
    });
    return changed ? OkReply() : ErrorReply(kResultBadRequest, "The number could not be changed; try again.");
}

}  // namespace

void AddPhoneChangeRoutes(DemoRouter& router) {
    // Both handlers need this table, so it is created before they are registered; IF NOT EXISTS
    // leaves an existing one and its tickets alone.
    router.database().runScript(
        "CREATE TABLE IF NOT EXISTS phone_change_tickets (user_id INTEGER PRIMARY KEY, ticket TEXT NOT NULL, "
        "expires INTEGER NOT NULL);");
    router.add("POST", "/platform/SMS/CheckSMSCode", DemoAccess::Session, checkCode);
    router.add("POST", "/platform/register/ChangeLoginName", DemoAccess::Session, changeLoginName);
}

}  // namespace demo
