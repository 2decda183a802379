// A school's second-design evaluation configuration: its action flags and the months in which its parents
// and teachers evaluate, read and changed by the school's administrators only, every value bound and bounded.

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "tools/demo-server/DemoEvaluationAccess.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace demo {
namespace {

// Reads and replaces one school's settings: three flags and a list of months for roles 2 and 3.
// Months are stored without a year; the read joins them to the year of the configuration's current
// value, and the write drops whatever year the client sent. Both handlers check that the caller
// administers the school before they touch its rows, and a write replaces the whole list in one
// transaction.
constexpr size_t kMaxBodyBytes = 8000;
// Two roles of twelve months each make 24, which is also the LIMIT of the read.
constexpr size_t kMaxDates = 24;

DemoReply Refused() {
    return ErrorReply(kResultNotAllowed, "Only the school's administrators set its evaluation.");
}

bool Administers(DemoContext& context, int64_t school) {
    return DemoEvaluationAccess(context.db, context.userId).AdministersSchool(school);
}

DemoReply schoolConfig(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> school = BoundedNumber(request.param("schoolid"), 1, INT_MAX);
    if (!school || !Administers(context, *school))
        return Refused();
    DemoDatabase& db = context.db;
    vqJson body;
    vqJson* data = body.getObject("data", true);
    vqJson* action = data->getObject("action", true);
    const DbRows flags = db.select(
        "SELECT can_stu_editcomment, can_par_invalid, can_tec_invalid, current FROM eval2_config WHERE school_id = ?",
        {*school});
    // The column can_stu_editcomment travels under the key can_stu_invalid, here and in
    // setConfigs, so the two must be changed together. Values come back as text, hence the
    // comparison with "1". A school without a row reads as false for all three.
    action->setBool("can_stu_invalid", !flags.empty() && flags[0][0] == "1");
    action->setBool("can_par_invalid", !flags.empty() && flags[0][1] == "1");
    action->setBool("can_tec_invalid", !flags.empty() && flags[0][2] == "1");
    // The value holds year and month in one number: 202403 / 100 gives 2024. Without a row the
    // year is 0.
    const int64_t year = flags.empty() ? 0 : DemoDatabase::toInt(flags[0][3]) / 100;
    data->setEmptyArray("date");
    for (const DbRow& row : db.select("SELECT role, month FROM eval2_role_months WHERE school_id = ? "
                                      "ORDER BY role, month LIMIT 24",
                                      {*school})) {
        auto* date = new vqJson();
        date->setInt64("role", DemoDatabase::toInt(row[0]));
        // Puts the number together again: year 2024 and month 9 give 202409.
        date->setInt64("appraise_date", year * 100 + DemoDatabase::toInt(row[1]));
        data->appendObjectToArray("date", date, true);
    }
    return JsonReply(body);
}

struct RoleMonth {
    int64_t role = 0;
    int64_t month = 0;
};

DemoReply setConfigs(const DemoRequest& request, DemoContext& context) {
    vqJson body;
    if (request.body.size() > kMaxBodyBytes || !body.parse(request.body.c_str()))
        return ErrorReply(kResultBadRequest, "The settings are not a JSON object.");
    vqJson* action = body.getObject("action", false);
    // Without an action object the school is 0, and the next test refuses before action is used.
    const int64_t school = action ? action->getInt64("school_id", 0) : 0;
    if (!action || !Administers(context, school))
        return Refused();
    std::vector<RoleMonth> months;
    std::vector<vqJsonNode*>* dates = body.getArray("date");
    // A missing date list is treated as an empty one, and the save then clears the school's
    // months. The loop runs over a copy of the pointers; the nodes still belong to body.
    for (vqJsonNode* node : dates ? *dates : std::vector<vqJsonNode*>{}) {
        vqJson* date = node && node->kind == vqJsonNode::kObject ? node->getObject() : nullptr;
        const int64_t code = date ? date->getInt64("appraise_date", 0) : 0;
        const int64_t role = date ? date->getInt64("role", 0) : 0;
        // The size is tested before adding, so the 25th date is the one refused. The remainder is
        // the month: 202413 gives 13 and is refused, and so is a missing or negative code.
        if (!date || months.size() == kMaxDates || (role != 2 && role != 3) || code % 100 < 1 || code % 100 > 12)
            return ErrorReply(kResultBadRequest, "Each date is a month of role 2 or 3, at most 24.");
        months.push_back({role, code % 100});
    }
    DemoDatabase& db = context.db;
    // Nothing has been written up to here, so one bad date leaves the stored settings untouched.
    const bool saved = db.transaction([&] {
        if (!db.run("UPDATE eval2_config SET can_stu_editcomment = ?, can_par_invalid = ?, can_tec_invalid = ? "
                    "WHERE school_id = ?",
                    {int64_t{action->getBool("can_stu_invalid", false)}, int64_t{action->getBool("can_par_invalid", false)},
                     int64_t{action->getBool("can_tec_invalid", false)}, school}) ||
            !db.run("DELETE FROM eval2_role_months WHERE school_id = ?", {school}))
            return false;
        // Since the year is dropped, 202309 and 202409 for one role become the same month; OR
        // IGNORE lets a row that conflicts with a stored one pass without failing the save.
        for (const RoleMonth& month : months)
            if (!db.run("INSERT OR IGNORE INTO eval2_role_months VALUES (?, ?, ?)", {school, month.role, month.month}))
                return false;
        return true;
    });
    if (!saved)
        return ErrorReply(kResultBadRequest, "The settings could not be saved.");
    vqJson reply;
    reply.setInt("result", 0);
    return JsonReply(reply);
}

}  // namespace

void AddEvaluationSecondConfigRoutes(DemoRouter& router) {
    router.add("GET", "/evaluation2/Config/GetSchoolConfig", DemoAccess::Session, schoolConfig);
    router.add("POST", "/evaluation2/Config/SetConfigs", DemoAccess::Session, setConfigs);
}

}  // namespace demo
