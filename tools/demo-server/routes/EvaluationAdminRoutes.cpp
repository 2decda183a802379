// The first-design evaluation service for parents and school administrators: a parent's children with their
// state in the current period, a school's grades, and how often the school evaluates, changed only by the
// school's administrator with the SMS code sent to his phone.

#include "base/vqJson.h"
#include "tools/demo-server/DemoEvaluationAccess.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/DemoSmsCodes.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <cstdint>
#include <string>

namespace demo {
namespace {

using Access = DemoEvaluationAccess;

// sendSms records a code under this purpose and setMode takes it under the same one; the two must
// agree or no code would match.
constexpr const char* kModePurpose = "evaluation-mode";
// This and kEachSemester are the ends of the accepted range, so 2 is valid too.
constexpr int64_t kEachMonth = 1;
// Also the frequency that getMode reports for a school without a stored mode.
constexpr int64_t kEachSemester = 3;
// Longer codes are refused before they reach DemoSmsCodes.
constexpr size_t kMaxCodeBytes = 16;

DemoReply NotAdministrator() {
    return ErrorReply(kResultNotAllowed, "Only the school's administrator manages its evaluation.");
}

// The children of the asking parent, each with the sum of his own answers in his school's current period.
DemoReply children(const DemoRequest&, DemoContext& context) {
    // The LEFT JOIN keeps a child whose school has no period. Its year and month are then NULL and
    // match no evaluation, so the score and the days are 0 and all three flags are false. The
    // parent's id is used twice, hence the numbered ?1.
    const DbRows rows = context.db.select(
        "SELECT u.id, COALESCE(p.is_begin, 0), COALESCE(p.left_days, 0), "
        "(SELECT COALESCE(SUM(a.score), 0) FROM eval_evaluations e JOIN eval_answers a ON a.evaluation_id = e.id "
        " WHERE e.student_id = u.id AND e.role = 1 AND e.year = p.year AND e.month = p.month), "
        "EXISTS (SELECT 1 FROM eval_evaluations e WHERE e.student_id = u.id AND e.role = 1 AND e.year = p.year "
        " AND e.month = p.month), "
        "EXISTS (SELECT 1 FROM eval_evaluations e WHERE e.student_id = u.id AND e.role = 2 AND e.valuator_id = ?1 "
        " AND e.year = p.year AND e.month = p.month) "
        "FROM parents r JOIN users u ON u.id = r.child_id LEFT JOIN eval_periods p ON p.school_id = u.school_id "
        "WHERE r.parent_id = ?1 ORDER BY u.id",
        {context.userId});
    vqJson body;
    // A parent without children gets a reply with no data member at all, not an empty array.
    if (rows.empty())
        return JsonReply(body);
    body.setEmptyArray("data");
    for (const DbRow& row : rows) {
        auto* child = new vqJson();
        // The indexes follow the SELECT, not the order of the members here: 1 is is_begin, 2
        // left_days, 3 the score, 4 the child's own evaluation and 5 the one by this parent.
        child->setInt64("id", DemoDatabase::toInt(row[0]));
        child->setInt64("score", DemoDatabase::toInt(row[3]));
        child->setBool("isbegin", DemoDatabase::toInt(row[1]) != 0);
        child->setBool("selfevaluated", DemoDatabase::toInt(row[4]) != 0);
        child->setBool("evaluated", DemoDatabase::toInt(row[5]) != 0);
        child->setInt64("leftdays", DemoDatabase::toInt(row[2]));
        // The child is handed over to body and must not be deleted or used afterwards.
        body.appendObjectToArray("data", child, true);
    }
    return JsonReply(body);
}

DemoReply gradeList(const DemoRequest& request, DemoContext& context) {
    const int64_t schoolId = request.intParam("schoolid");
    // The school comes from the request, so the right to it is checked before anything about it is
    // read.
    if (!Access(context.db, context.userId).AdministersSchool(schoolId))
        return NotAdministrator();
    vqJson body;
    body.setEmptyArray("data");
    // Names are paired with columns by position, so the grade number goes out as id.
    AppendRows(&body, "data",
               context.db.select("SELECT grade, name FROM eval_school_grades WHERE school_id = ? ORDER BY grade",
                                 {schoolId}),
               {{"id", DemoColumn::Int}, {"name"}});
    return JsonReply(body);
}

DemoReply getMode(const DemoRequest& request, DemoContext& context) {
    const int64_t schoolId = request.intParam("schoolid");
    if (!Access(context.db, context.userId).AdministersSchool(schoolId))
        return NotAdministrator();
    const DbRows rows =
        context.db.select("SELECT frequency, section FROM eval_school_modes WHERE school_id = ?", {schoolId});
    vqJson body;
    vqJson* data = body.getObject("data", true);
    // A school without a stored mode is shown frequency 3 and section 1. Reading does not store
    // these defaults; a row appears only when setMode succeeds.
    data->setInt64("frequency", rows.empty() ? kEachSemester : DemoDatabase::toInt(rows[0][0]));
    data->setInt64("section", rows.empty() ? 1 : DemoDatabase::toInt(rows[0][1]));
    return JsonReply(body);
}

// The phone of an administrator of a school; empty for anyone else.
std::string AdministratorPhone(DemoContext& context) {
    // An administrator with no phone stored also gives an empty result, and sendSms then answers
    // him as if he were no administrator.
    return context.db.selectOne("SELECT phone FROM users WHERE id = ? AND school_admin = 1 AND school_id > 0",
                                {context.userId});
}

// The number comes from the user's own record and not from the request, so a caller cannot have
// the code sent to another phone.
DemoReply sendSms(const DemoRequest&, DemoContext& context) {
    const std::string phone = AdministratorPhone(context);
    if (phone.empty())
        return NotAdministrator();
    if (!DemoSmsCodes::Record(context, phone, kModePurpose))
        return ErrorReply(kResultTooManyAttempts,
                          "Too many wrong codes were tried. Please ask for a new code in ten minutes.");
    return OkReply();
}

DemoReply setMode(const DemoRequest& request, DemoContext& context) {
    const int64_t schoolId = request.intParam("schoolid");
    const int64_t frequency = request.intParam("frequency");
    const int64_t section = request.intParam("section");
    const std::string code = request.param("code");
    // The right to the school is checked first, so anyone else gets the same refusal whatever mode
    // or code he sends.
    if (!Access(context.db, context.userId).AdministersSchool(schoolId))
        return NotAdministrator();
    // Frequency 2 with section 0 passes; frequency 4 or section 2 is refused.
    if (frequency < kEachMonth || frequency > kEachSemester || section < 0 || section > 1 ||
        code.size() > kMaxCodeBytes)
        return ErrorReply(kResultBadRequest, "The frequency is not one the platform knows.");
    // The code is checked last, so a request with a bad school, frequency or section ends before
    // Take is called. Phone and purpose must be the ones sendSms used.
    if (!DemoSmsCodes::Take(context, AdministratorPhone(context), kModePurpose, code))
        return ErrorReply(kResultWrongCode, "The verification code is not right or has expired.");
    // The first change inserts the school's row and later ones overwrite it. ON CONFLICT needs a
    // unique constraint on school_id, which also gives getMode a single row to read.
    context.db.run("INSERT INTO eval_school_modes(school_id, frequency, section) VALUES(?1, ?2, ?3) "
                   "ON CONFLICT(school_id) DO UPDATE SET frequency = ?2, section = ?3",
                   {schoolId, frequency, section});
    return OkReply();
}

}  // namespace

void AddEvaluationAdminRoutes(DemoRouter& router) {
    router.add("GET", "/evaluation/child/list", DemoAccess::Session, children);
    router.add("GET", "/evaluation/school/gradelist", DemoAccess::Session, gradeList);
    router.add("GET", "/evaluation/school/getmode", DemoAccess::Session, getMode);
    router.add("GET", "/evaluation/school/sendsms", DemoAccess::Session, sendSms);
    router.add("GET", "/evaluation/school/setmode", DemoAccess::Session, setMode);
}

}  // namespace demo
