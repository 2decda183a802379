/*
 * Reads one task from JSON into clamped and cut fields and builds the line that names its award.
 * The result of initFromJson tells whether the task can be listed, and AwardLine works from the
 * fields it filled.
 */
#include "features/rewards/tasks/CTaskInfo.h"

#include "base/vqJson.h"
#include "base/vqText.h"
#include "runtime/vqTextTables.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

namespace {

std::string Bounded(const char* text) {
    return vq_utf8_cut_bytes(text ? text : "", CTaskInfo::kMaxTextBytes);
}

int HeldInt(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

const char* CurrencyKey(int type) {
    switch (type) {
    case CTaskInfo::kRmb:
        return "@currency_rmb_name";
    case CTaskInfo::kVexCoin:
        return "@currency_vexcoin_name";
    case CTaskInfo::kGoldCoin:
        return "@currency_goldcoin_name";
    case CTaskInfo::kExperience:
        return "@currency_exper_name";
    default:
        return nullptr;
    }
}

}  // namespace

bool CTaskInfo::initFromJson(vqJson* json) {
    if (json == nullptr)
        return false;
    taskId = HeldInt(json->getInt64("task_id", 0));
    icon = Bounded(json->getString("ico", ""));
    // A brace marks the icon as nested JSON. If that text does not parse, the icon ends up empty
    // instead of passing JSON on as a picture reference.
    if (icon.find('{') != std::string::npos) {
        vqJson inner;
        icon = inner.parse(icon.c_str()) ? Bounded(inner.getString("ico", "")) : std::string();
    }
    name = Bounded(json->getString("task_name", ""));
    note = Bounded(json->getString("note", ""));
    awardType = HeldInt(json->getInt64("award_type", kGoldCoin));
    awardCount = HeldInt(json->getInt64("award_count", 0));
    awardText = Bounded(json->getString("award_text", ""));
    detail = Bounded(json->getString("detail", ""));
    // A missing status counts as collected, so such a task offers nothing to collect; a status
    // sent as 0 stays kUnknown.
    status = HeldInt(json->getInt64("status", kCollected));
    return taskId != 0 && !name.empty() && !detail.empty();
}

bool CTaskInfo::IsKnownStatus(int value) {
    return value == kUnknown || value == kNotFinished || value == kUncollected || value == kCollected;
}

std::string CTaskInfo::AwardLine() const {
    std::string line = std::string(GetRscString("@common_award", "")) + ": ";
    // The platform's own text replaces amount and currency. Otherwise 5 gold coins give the label,
    // ": 5 " and the currency's name, while an unlisted type ends after the number.
    if (!awardText.empty())
        return line + awardText;
    line += std::to_string(awardCount);
    if (const char* key = CurrencyKey(awardType))
        line += std::string(" ") + GetRscString(key, "");
    return line;
}
