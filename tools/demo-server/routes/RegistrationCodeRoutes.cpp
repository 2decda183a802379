// The codes a signed-in teacher shows for others to scan: invitation codes to register as a teacher of
// the teacher's school, valid for a number of hours, and temporary accounts to sign in with.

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

// A pupil account of the teacher's school that lives for a day.
DemoReply trialAccount(const DemoRequest&, DemoContext& context) {
    const std::string school =
        context.db.selectOne("SELECT school_id FROM users WHERE id = ?", {context.userId}, "0");
    const int64_t number =
        DemoDatabase::toInt(context.db.selectOne("SELECT COUNT(*) FROM users", {}, "0")) + 1;
    const std::string login = "trial" + std::to_string(number);
    context.db.run(
        "INSERT INTO users(login_name, name, role, school_id, password_hash) VALUES(?, ?, 1, ?, ?)",
        {login, "Trial " + std::to_string(number), DemoDatabase::toInt(school),
         DemoPasswords::HashTyped(kTrialPassword)});
    vqJson body;
    vqJson* data = body.getObject("data", true);
    data->setStdString("lg", login);
    data->setStdString("pwd", kTrialPassword);
    return JsonReply(body);
}

}  // namespace

void AddRegistrationCodeRoutes(DemoRouter& router) {
    router.add("POST", "/rest/authorizcode/getAuthorizCode.ashx", DemoAccess::Session, issueCode);
    router.add("POST", "/rest/authorizcode/refAuthorizCode.ashx", DemoAccess::Session, issueCode);
    router.add("POST", "/rest/userinfo/trialapply.ashx", DemoAccess::Session, trialAccount);
}

}  // namespace demo
