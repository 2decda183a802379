// The codes a signed-in teacher shows for others to scan: invitation codes to register as a teacher of
// the teacher's school, valid for a number of hours, and temporary pupil accounts to sign in with, which end
// with the next calendar day as the reply says: their sessions end then, whenever they were opened.

#include "base/vqJson.h"
#include "tools/demo-server/DemoDatabase.h"
#include "tools/demo-server/DemoPasswords.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <ctime>
#include <string>

namespace demo {
namespace {

constexpr int64_t kDefaultHours = 24;
constexpr int64_t kMaxHours = 24 * 366;
constexpr int kResultNoCodes = 101;
constexpr const char* kTrialPassword = "trial123";

// A code for the teacher's school, valid for the hours given ("addhh", 24 without).
DemoReply issueCode(const DemoRequest& request, DemoContext& context) {
    const std::string school =
        context.db.selectOne("SELECT school_id FROM users WHERE id = ? AND role = 3", {context.userId}, "0");
    if (school == "0")
        return ErrorReply(kResultNoCodes, "Only teachers of a school invite teachers.");
    const int64_t hours = request.has("addhh") ? request.intParam("addhh") : kDefaultHours;
    if (hours < 1 || hours > kMaxHours)
        return ErrorReply(kResultBadRequest, "addhh is a number of hours within a year.");
    const int64_t validUntil = static_cast<int64_t>(std::time(nullptr)) + hours * 3600;
    const int64_t code = DemoDatabase::toInt(context.db.selectOne(
        "SELECT COALESCE(MAX(CAST(code AS INTEGER)), 80000) + 1 FROM teacher_invitations", {}, "80001"));
    context.db.run("INSERT INTO teacher_invitations(code, school_id, valid_until) VALUES(?, ?, ?)",
                   {std::to_string(code), DemoDatabase::toInt(school), validUntil});
    vqJson body;
    vqJson* data = body.getObject("data", true);
    data->setInt64("authoriz_code", code);
    data->setStdString("valid_time", "/Date(" + std::to_string(validUntil * 1000) + "+0800)/");
    return JsonReply(body);
}

// The start of the day after tomorrow, local time: the end of the day the client shows as the last one.
int64_t trialEnd(int64_t now) {
    const std::time_t at = static_cast<std::time_t>(now);
    std::tm day{};
    localtime_r(&at, &day);
    day.tm_mday += 2;
    day.tm_hour = 0;
    day.tm_min = 0;
    day.tm_sec = 0;
    day.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&day));
}

// A pupil account of the teacher's school until the end of tomorrow.
DemoReply trialAccount(const DemoRequest&, DemoContext& context) {
    const std::string school =
        context.db.selectOne("SELECT school_id FROM users WHERE id = ? AND role = 3", {context.userId}, "0");
    if (school == "0")
        return ErrorReply(kResultNotAllowed, "Only teachers of a school make trial accounts.");
    const int64_t validUntil = trialEnd(static_cast<int64_t>(std::time(nullptr)));
    std::string login;
    const bool made = context.db.transaction([&] {
        const std::string number = context.db.selectOne("SELECT COALESCE(MAX(id), 0) + 1 FROM users", {}, "1");
        login = "trial" + number;
        return context.db.run(
                   "INSERT INTO users(id, login_name, name, role, school_id, password_hash) VALUES(?, ?, ?, 1, ?, ?)",
                   {DemoDatabase::toInt(number), login, "Trial " + number, DemoDatabase::toInt(school),
                    DemoPasswords::HashTyped(kTrialPassword)}) &&
               context.db.run("INSERT INTO trial_accounts(user_id, valid_until) VALUES(?, ?)",
                              {DemoDatabase::toInt(number), validUntil});
    });
    if (!made)
        return ErrorReply(kResultBadRequest, "No trial account could be made; try again.");
    vqJson body;
    vqJson* data = body.getObject("data", true);
    data->setStdString("lg", login);
    data->setStdString("pwd", kTrialPassword);
    data->setStdString("valid_time", "/Date(" + std::to_string(validUntil * 1000) + "+0800)/");
    return JsonReply(body);
}

}  // namespace

void AddRegistrationCodeRoutes(DemoRouter& router) {
    // A trial account's sessions end with the account, however long a session would live otherwise. A
    // database built by an earlier demo lacks these.
    router.database().runScript(
        "CREATE TABLE IF NOT EXISTS trial_accounts (user_id INTEGER PRIMARY KEY, valid_until INTEGER NOT NULL);"
        "CREATE TRIGGER IF NOT EXISTS trial_sessions_opened AFTER INSERT ON sessions BEGIN UPDATE sessions SET "
        "expires = (SELECT MIN(NEW.expires, t.valid_until) FROM trial_accounts t WHERE t.user_id = NEW.user_id) "
        "WHERE token = NEW.token AND NEW.user_id IN (SELECT user_id FROM trial_accounts); END;"
        "CREATE TRIGGER IF NOT EXISTS trial_sessions_renewed AFTER UPDATE OF expires ON sessions WHEN NEW.expires > "
        "(SELECT valid_until FROM trial_accounts WHERE user_id = NEW.user_id) BEGIN UPDATE sessions SET expires = "
        "(SELECT valid_until FROM trial_accounts WHERE user_id = NEW.user_id) WHERE token = NEW.token; END;");
    router.add("POST", "/rest/authorizcode/getAuthorizCode.ashx", DemoAccess::Session, issueCode);
    router.add("POST", "/rest/authorizcode/refAuthorizCode.ashx", DemoAccess::Session, issueCode);
    router.add("POST", "/rest/userinfo/trialapply.ashx", DemoAccess::Session, trialAccount);
}

}  // namespace demo
