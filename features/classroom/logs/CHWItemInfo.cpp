#include "features/classroom/logs/CHWItemInfo.h"

#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/CLCContentOrigin.h"
#include "ui/widgets/controls/CLCText.h"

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

int CHWItemInfo::CreateShowControls(cocos2d::CCArray* out) const {
    vqJson content;
    if (itemContext.empty() || !content.parse(itemContext.c_str()))
        return 0;
    std::vector<vqJsonNode*>* list = content.getArray("list");
    if (list == nullptr)
        return 0;
    CLCContentOriginScope outside(vqContentOrigin::Outside);
    int made = 0;
    for (vqJsonNode* element : *list) {
        vqJson* item = element && element->kind == vqJsonNode::kObject ? element->getObject() : nullptr;
        CLCBase* control = item ? CLCBase::CreateFromJson(item, 0) : nullptr;
        if (control == nullptr)
            continue;
        auto* text = dynamic_cast<CLCText*>(control);
        if (text != nullptr && fontSize > 0 && item->getInt("fontsize", 0) <= 0)
            text->fontSize = fontSize;
        out->addObject(control);
        ++made;
    }
    return made;
}
