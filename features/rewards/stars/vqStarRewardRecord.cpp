/*
 * Turns a reply's JSON into bounded star reward records: ListFromJson walks the array and has
 * FromJson fill one record per object, clamping the numbers and cutting the texts.
 */
#include "features/rewards/stars/vqStarRewardRecord.h"

#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "base/vqText.h"

#include <algorithm>
#include <climits>

namespace {

// Clamping before the cast keeps a wide value from wrapping: 5000000000 becomes 2147483647, and
// with low 0 a count of -3 becomes 0.
int HeldInt(int64_t value, int64_t low) {
    return static_cast<int>(std::clamp<int64_t>(value, low, INT_MAX));
}

std::string Bounded(const char* text) {
    return vq_utf8_cut_bytes(text ? text : "", vqStarRewardRecord::kMaxTextBytes);
}

}  // namespace

bool vqStarRewardRecord::FromJson(vqJson* item, vqStarRewardRecord* out) {
    if (item == nullptr || out == nullptr)
        return false;
    out->stuUserId = HeldInt(item->getInt64("stu_user_id", 0), INT_MIN);
    out->rewardType = HeldInt(item->getInt64("reward_type", 0), INT_MIN);
    out->rewardNumber = HeldInt(item->getInt64("reward_number", 0), 0);
    const char* time = item->getString("reward_ymd", "");
    out->rewardTime = std::string(time).rfind("/Date(", 0) == 0 ? vq_parse_json_date(time) : 0;
    out->rewardName = Bounded(item->getString("reward_name", ""));
    out->reason = Bounded(item->getString("reason", ""));
    out->remark = Bounded(item->getString("remark", ""));
    out->subkey = Bounded(item->getString("subkey", ""));
    return true;
}

std::vector<vqStarRewardRecord> vqStarRewardRecord::ListFromJson(vqJson* data, size_t max) {
    std::vector<vqStarRewardRecord> records;
    std::vector<vqJsonNode*>* items = data ? data->getArray("detailed_inf") : nullptr;
    for (vqJsonNode* node : items ? *items : std::vector<vqJsonNode*>()) {
        // max counts the records kept, not the entries read, so a skipped entry takes no place:
        // with max 2, an array of null, object, object still yields both objects.
        if (records.size() >= max)
            break;
        vqStarRewardRecord record;
        if (node && node->kind == vqJsonNode::kObject && FromJson(node->getObject(), &record))
            records.push_back(std::move(record));
    }
    return records;
}
