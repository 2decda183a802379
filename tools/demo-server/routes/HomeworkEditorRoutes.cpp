// The homework editor's calls: the teacher's SMS allowance, the grades of the teacher's school (the
// whole-school receivers) and a teacher's report of a wrong question of the resource library. Teachers only;
// a teacher reads only the own school's grades, and the reports a teacher may file are capped.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <string>

namespace demo {
namespace {

constexpr int64_t kTeacherRole = 3;
constexpr int64_t kMaxId = 2147483647;
constexpr int64_t kMaxQuestionIndex = 10000;
// The client cuts a remark to 70 characters; in UTF-8 that is at most four bytes each.
constexpr size_t kMaxRemarkBytes = 70 * 4;
constexpr int64_t kMaxReportsPerTeacher = 200;
// Urgent messages a demo teacher may send; each homework published with an urgent message uses one.
constexpr int kUrgentSmsPerMonth = 10;

bool IsTeacher(DemoContext& context) {
    return DemoDatabase::toInt(context.db.selectOne("SELECT role FROM users WHERE id = ?", {context.userId},
                                                    "0")) == kTeacherRole;
}

DemoReply smsAllowance(const DemoRequest&, DemoContext& context) {
    if (!IsTeacher(context))
        return ErrorReply(kResultNotAllowed, "Only teachers send homework messages.");
    const int64_t sent = DemoDatabase::toInt(context.db.selectOne(
        "SELECT COUNT(*) FROM homework WHERE owner_id = ? AND (tag_behf & 64) != 0", {context.userId}, "0"));
    vqJson reply;
    vqJson* data = reply.getObject("data", true);
    data->setInt("Times", kUrgentSmsPerMonth);
    data->setInt64("Current", sent >= kUrgentSmsPerMonth ? 0 : kUrgentSmsPerMonth - sent);
    return JsonReply(reply);
}

DemoReply schoolGrades(const DemoRequest& request, DemoContext& context) {
    if (!IsTeacher(context))
        return ErrorReply(kResultNotAllowed, "Only teachers send homework to grades.");
    const auto school = BoundedNumber(request.param("Schid"), 1, kMaxId);
    if (!school)
        return ErrorReply(kResultBadRequest, "Schid names the school.");
    const int64_t own = DemoDatabase::toInt(
        context.db.selectOne("SELECT school_id FROM users WHERE id = ?", {context.userId}, "0"));
    if (*school != own)
        return ErrorReply(kResultNotAllowed, "This is not your school.");
    vqJson reply;
    AppendRows(&reply, "data",
               context.db.select(
                   "SELECT grade_id, grade_name FROM school_grades WHERE school_id = ? ORDER BY grade_id",
                   {*school}),
               {{"grade", DemoColumn::Int}, {"gradeName", DemoColumn::Text}});
    return JsonReply(reply);
}

DemoReply reportQuestion(const DemoRequest& request, DemoContext& context) {
    if (!IsTeacher(context))
        return ErrorReply(kResultNotAllowed, "Only teachers report questions.");
    const auto resource = BoundedNumber(request.param("resid"), 1, kMaxId);
    const auto index = BoundedNumber(request.param("resindex"), 0, kMaxQuestionIndex);
    const std::string remark = request.param("remark");
    if (!resource || !index || remark.empty() || remark.size() > kMaxRemarkBytes)
        return ErrorReply(kResultBadRequest,
                          "A report names the question and says what is wrong in a few words.");
    const int64_t filed = DemoDatabase::toInt(context.db.selectOne(
        "SELECT COUNT(*) FROM question_reports WHERE user_id = ?", {context.userId}, "0"));
    if (filed >= kMaxReportsPerTeacher)
        return ErrorReply(kResultTooManyAttempts, "You have reported many questions; the editors are on it.");
    context.db.run("INSERT INTO question_reports(user_id, res_id, res_index, remark) VALUES(?, ?, ?, ?)",
                   {context.userId, *resource, *index, remark});
    return OkReply();
}

}  // namespace

void AddHomeworkEditorRoutes(DemoRouter& router) {
    router.add("GET", "/hw3/rest/hw/get_UserSMSLimited", DemoAccess::Session, smsAllowance);
    router.add("GET", "/hw3/rest/hw/get_schgrades", DemoAccess::Session, schoolGrades);
    router.add("POST", "/hw3/rest/hw/submitResInfo", DemoAccess::Session, reportQuestion);
}

}  // namespace demo
