/*
 * Turns class-space replies into vqContributionRecord lists and helps pages build rows from them.
 * The three parsers share EachObject, which reads the user fields and lets each parser fill in the
 * rest. For display, a page asks NextStep which records come next, clones a template with
 * CloneForUser and writes its texts with SetLabel.
 */
#include "features/classmoments/contribution/vqContributionRows.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "runtime/vqGlobalParams.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCText.h"

#include <string>

namespace {

constexpr const char* kNameParam = "_UserNickName_Widget_UserID";
constexpr const char* kImageParam = "_userImage_Widget_UserID";

// Every object of the array; *length counts every element, objects or not.
template <class Fill>
std::vector<vqContributionRecord> EachObject(std::vector<vqJsonNode*>* array, int* length, Fill fill) {
    // The length can exceed the number of rows: five elements with one null among them give length
    // 5 and four rows.
    std::vector<vqContributionRecord> rows;
    *length = array ? static_cast<int>(array->size()) : 0;
    // A null array is walked as an empty one, giving no rows and length 0.
    for (vqJsonNode* node : array ? *array : std::vector<vqJsonNode*>()) {
        vqJson* item = node && node->kind == vqJsonNode::kObject ? node->getObject() : nullptr;
        if (item == nullptr)
            continue;
        vqContributionRecord record;
        record.userId = item->getInt("user_id", 0);
        record.userName = item->getString("user_name", "");
        // Runs after the user fields are read, so a parser can overwrite them.
        fill(item, &record);
        rows.push_back(std::move(record));
    }
    return rows;
}

}  // namespace

namespace vqContributionRows {

std::vector<vqContributionRecord> ParseActions(vqJson* v, int* length) {
    return EachObject(v ? v->getArray("v1") : nullptr, length, [](vqJson* item, vqContributionRecord* row) {
        row->time = CutTime(item->getString("in_time", ""));
        row->reason = item->getString("reason", "");
        row->addedValue = item->getInt("add_exp_value", 0);
    });
}

std::vector<vqContributionRecord> ParseMembers(vqJson* v, int* length) {
    return EachObject(v ? v->getArray("v3") : nullptr, length, [](vqJson* item, vqContributionRecord* row) {
        row->totalContribution = item->getInt("all_contribution", 0);
        row->todayContribution = item->getInt("today_contribution", 0);
    });
}

std::vector<vqContributionRecord> ParseDayValues(vqJson* reply, int* length) {
    return EachObject(reply ? reply->getArray("v") : nullptr, length,
                      [](vqJson* item, vqContributionRecord* row) {
                          // These values belong to the whole class, so any user id read by
                          // EachObject is dropped.
                          row->userId = 0;
                          row->time = item->getString("day_time", "");
                          row->reason = item->getString("action_name", "");
                          row->addedValue = item->getInt("add_value", 0);
                      });
}

std::string CutTime(const std::string& time) {
    // "07:08:09.123" becomes "07:08:09". Without a dot, find gives npos and the whole text is
    // kept.
    return time.substr(0, time.find('.'));
}

std::string SignedValue(int value) {
    // 5 gives "+5", 0 gives "+0", and -3 gives "-3" with the sign from to_string.
    return (value >= 0 ? "+" : "") + std::to_string(value);
}

void SetLabel(CLCBase* row, const char* name, const std::string& text, bool ellipsis) {
    if (auto* label = FindChildAs<CLCText>(row, name)) {
        if (ellipsis)
            label->SetOverflowEllipsis(true, "..");
        label->SetText(text.c_str());
    }
}

CLCBase* CloneForUser(const CLCBase* rowTemplate, int userId) {
    if (rowTemplate == nullptr)
        return nullptr;
    // Both parameters must be set before Clone and are removed right after it, so they do not
    // carry over to controls built later.
    SetGlobalParam(kNameParam, GlobalParamInt(userId));
    SetGlobalParam(kImageParam, GlobalParamInt(userId));
    CLCBase* row = CLCBase::Clone(rowTemplate);
    RemoveGlobalParam(kNameParam);
    RemoveGlobalParam(kImageParam);
    if (row)
        row->setVisible(true);
    return row;
}

std::vector<size_t> NextStep(const std::vector<vqContributionRecord>& rows, size_t from, bool skipZero,
                             size_t* next) {
    std::vector<size_t> step;
    // `from` is a copy, so a caller may pass the same variable as start and as *next. With 22 rows
    // whose last two are zero, the first loop stops at 20 and the second moves on to 22, the end.
    size_t at = from;
    for (; at < rows.size() && step.size() < static_cast<size_t>(kStep); ++at) {
        if (!skipZero || rows[at].addedValue != 0)
            step.push_back(at);
    }
    // Zero rows after the step would otherwise keep the list asking for a step that shows nothing.
    while (skipZero && at < rows.size() && rows[at].addedValue == 0)
        ++at;
    *next = at;
    return step;
}

}  // namespace vqContributionRows
