#include "app/shell/vqAppBadges.h"

#include "app/public/CAppInfo.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"

void vqAppBadges::RestoreAppBadges(const std::vector<CAppInfo*>& apps, const std::string& shareDir,
                                   int64_t now, int64_t keepSeconds) {
    vqJson store;
    if (shareDir.empty() || !store.loadFromFile((shareDir + "noticecount.json").c_str()))
        return;
    for (CAppInfo* app : apps) {
        const std::string key = std::to_string(app->m_nAppId);
        if (store.getInt(key.c_str(), 0) == 0)
            continue;
        if (now - store.getInt64((key + "_time").c_str(), 0) < keepSeconds)
            app->SetCount(1);
    }
}

void vqAppBadges::CheckNotice(const std::string& shareDir, const std::function<void(vqJson*)>& handler) {
    cocos2d::CCLogDetail("AppDelegate::CheckNotice begin !!");
    const std::string path = shareDir + "notice.json";
    vqJson document;
    if (shareDir.empty() || !document.loadFromFile(path.c_str()))
        return;
    vqJsonNode* list = document.findNode("list", false);
    if (!list)
        return;
    if (list->kind == vqJsonNode::kArray) {
        for (vqJsonNode* item : *document.getArray("list"))
            if (item && item->kind == vqJsonNode::kObject)
                handler(item->getObject());
    } else if (list->kind == vqJsonNode::kObject) {
        handler(list->getObject());
    }
    document.remove("list", true);
    document.saveToFile(path.c_str());
}
