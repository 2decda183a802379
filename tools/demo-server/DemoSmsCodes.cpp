/*
 * Keeps one row per phone and purpose with the time of sending and the wrong tries. Record writes
 * the row and Take checks it, then either counts a failure or deletes it. The code itself is not
 * in the row but comes from the database's meta values.
 */
#include "tools/demo-server/DemoSmsCodes.h"

#include "tools/demo-server/DemoRouter.h"

namespace demo {
namespace {

// The sign-in code and the check codes are two documented demo values.
std::string expectedCode(DemoContext& context, const std::string& purpose) {
    return context.db.meta(purpose == DemoSmsCodes::kSignInPurpose ? "sms_code" : "sms_check_code");
}

}  // namespace

bool DemoSmsCodes::Record(DemoContext& context, const std::string& phone, const std::string& purpose) {
    const int64_t now = context.sessions.now();
    // Both CASE branches see the row as it was before the update. Say a code sent at 1000 has five
    // failures: a request at 1300 leaves time and count alone, while one at 1600 finds it expired,
    // clears the count and stores 1600. With two failures, the request at 1300 stores the new time
    // but keeps the two.
    const int64_t expired = now - kLifetimeSeconds;
    // An expired code's failures are forgotten; a void one keeps its time, so that it expires all the same.
    context.db.run(
        "INSERT INTO sms_sent(phone, purpose, sent) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(phone, purpose) DO UPDATE SET "
        "failures = CASE WHEN sent <= ?4 THEN 0 ELSE failures END, "
        "sent = CASE WHEN sent > ?4 AND failures >= ?5 THEN sent ELSE ?3 END",
        {phone, purpose, now, expired, int64_t{kMaxFailures}});
    return context.db
        .selectOne("SELECT 1 FROM sms_sent WHERE phone = ? AND purpose = ? AND failures >= ?",
                   {phone, purpose, int64_t{kMaxFailures}})
        .empty();
}

bool DemoSmsCodes::Take(DemoContext& context, const std::string& phone, const std::string& purpose,
                        const std::string& code) {
    const DbValues sent{phone, purpose};
    const DbRows rows = context.db.select(
        "SELECT 1 FROM sms_sent WHERE phone = ? AND purpose = ? AND failures < ? AND sent > ?",
        {phone, purpose, int64_t{kMaxFailures}, context.sessions.now() - kLifetimeSeconds});
    // With no live code there is nothing to charge a failure to, so none is counted.
    if (rows.empty())
        return false;
    if (code.empty() || code != expectedCode(context, purpose)) {
        context.db.run("UPDATE sms_sent SET failures = failures + 1 WHERE phone = ? AND purpose = ?", sent);
        return false;
    }
    // Deleting the row is what makes a code good only once.
    context.db.run("DELETE FROM sms_sent WHERE phone = ? AND purpose = ?", sent);
    return true;
}

}  // namespace demo
