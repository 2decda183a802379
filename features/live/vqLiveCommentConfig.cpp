#include "features/live/vqLiveCommentConfig.h"

#include "app/public/vqSessionDataServices.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"

vqLiveCommentConfig vqLiveCommentConfig::Read(int appId) {
    vqLiveCommentConfig read;
    if (vqJson* shared = GetSessionDataServices().GetCommentConfig(appId))
        read.copy.reset(shared->clone());
    if (vqJson* entry = read.copy.get()) {
        read.appConf = entry->getObject("appconf", false);
        read.config = entry->getObject("config", false);
        vqJsonNode* list = entry->findNode("method", false);
        read.methods = list && list->kind == vqJsonNode::kArray ? list : nullptr;
    }
    return read;
}
