#include "features/classroom/logs/CHWItemInfo.h"

#include "base/vqJson.h"

CHWItemInfo* CHWItemInfo::create() {
    auto* item = new CHWItemInfo();
    item->autorelease();
    return item;
}

bool CHWItemInfo::ReadJson(vqJson* json) {
    if (json == nullptr)
        return false;
    hwId = json->getInt("hw_id", 0);
    itemId = json->getString("item_id", "");
    itemType = json->getInt("item_type", 0);
    itemMd5 = json->getString("item_md5", "");
    itemContext = json->getString("item_context", "");
    optionsCount = json->getInt("options_count", 0);
    correctAnswer = json->getString("correct_answer", "");
    explain = json->getString("explain", "");
    return !itemId.empty();
}
