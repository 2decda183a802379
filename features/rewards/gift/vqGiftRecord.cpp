#include "features/rewards/gift/vqGiftRecord.h"

#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "base/vqText.h"
#include "runtime/vqTextTables.h"

#include <cstdlib>
#include <limits>

namespace {

int ClampToInt(int64_t value) {
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

std::string Bounded(const char* text) {
    return vq_utf8_cut_bytes(text ? text : "", vqGiftRecord::kMaxTextBytes);
}

void ReplaceAll(std::string* text, const std::string& from, const std::string& to) {
    if (from.empty())
        return;
    for (size_t at = text->find(from); at != std::string::npos; at = text->find(from, at + to.size()))
        text->replace(at, from.size(), to);
}

}  // namespace

bool vqGiftRecord::FromJson(vqJson* item, vqGiftRecord* out) {
    if (item == nullptr || out == nullptr)
        return false;
    out->id = ClampToInt(item->getInt64("id", 0));
    out->destUser = ClampToInt(item->getInt64("dest_user", 0));
    out->srcUser = ClampToInt(item->getInt64("src_user", 0));
    out->giftType = ClampToInt(item->getInt64("gift_type", 0));
    out->giftId = ClampToInt(item->getInt64("gift_id", 0));
    out->signedCount = ClampToInt(item->getInt64("gift_num", 0));
    // In 64 bits: the absolute value of the lowest int does not fit an int.
    out->count = ClampToInt(std::llabs(static_cast<int64_t>(out->signedCount)));
    // A text that does not start with its year is no time: the row shows time 0's label.
    const char* added = item->getString("add_time", "");
    out->addTime = added[0] >= '0' && added[0] <= '9' ? vq_parse_date_time(added) : 0;
    out->reason = Bounded(item->getString("reason", ""));
    ReplaceAll(&out->reason, GetRscString("@currency_jiangli_name", ""), GetRscString("@currency_huode_name", ""));
    out->remark = Bounded(item->getString("remark", ""));
    return true;
}

std::vector<vqGiftRecord> vqGiftRecord::ListFromJson(vqJson* value, const char* key, size_t max) {
    std::vector<vqGiftRecord> records;
    std::vector<vqJsonNode*>* items = value ? value->getArray(key) : nullptr;
    for (vqJsonNode* node : items ? *items : std::vector<vqJsonNode*>()) {
        if (records.size() >= max)
            break;
        vqGiftRecord record;
        if (node && node->kind == vqJsonNode::kObject && FromJson(node->getObject(), &record))
            records.push_back(std::move(record));
    }
    return records;
}
