/*
 * Looks up a comment service address by method name in the app's comment configuration and posts a
 * form there. The lookup answers with an empty address when anything is absent, and the post
 * treats that as a refusal.
 */
#include "features/news/public/vqNewsCommentMethods.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqJson.h"

#include <vector>

std::string vqNewsCommentMethodUrl(int appId, const char* method) {
    vqJson* config = GetSessionDataServices().GetCommentConfig(appId);
    const std::vector<vqJsonNode*>* methods = config ? config->getArray("method") : nullptr;
    if (!methods)
        return {};
    // The first entry whose name matches exactly decides, even if its url is empty.
    for (vqJsonNode* node : *methods) {
        vqJson* entry = node && node->kind == vqJsonNode::kObject ? node->value.object : nullptr;
        if (entry && std::string(entry->getString("method", "")) == method)
            return entry->getString("url", "");
    }
    return {};
}

bool vqNewsPostToComments(int appId, const char* method, vqHttpParams* form, cocos2d::CCObject* target,
                          SEL_HttpResponse callback, void* userData) {
    const std::string url = vqNewsCommentMethodUrl(appId, method);
    vqApiSvr* server = vqApp::GetApiSvr();
    CVQHttpClient* client = server ? server->GetApiSocket() : nullptr;
    // The address comes from configuration, so it must also be a platform address; on this return
    // the client has received neither the form nor the callback.
    if (url.empty() || !client || !vqApp::IsPlatformAddress(url))
        return false;
    return client->PostForm(url.c_str(), target, callback, userData, true, form);
}
