#include "browser/bridge/vqAuthPermissionCallObject.h"

#include "base/vqJson.h"
#include "browser/bridge/vqAppJsCallObject.h"
#include "browser/vqNativeAuthPermission.h"
#include "browser/vqWebViewContext.h"
#include "browser/vqWebViewManager.h"

#include <memory>

namespace {

struct PermissionRequest {
    int64_t webId = 0;
    std::string callback;
    std::string name;
    bool onlyCheck = false;
};

bool readRequest(const std::string& text, PermissionRequest* out) {
    vqJson parsed;
    if (text.empty() || !parsed.parse(text.c_str())) {
        return false;
    }
    out->webId = parsed.getInt64("webID", 0);
    out->callback = parsed.getString("callback", "");
    vqJson* param = parsed.getObject("param", false);
    out->name = param ? param->getString("name", "") : "";
    out->onlyCheck = param && param->getBool("onlycheck", false);
    return true;
}

void answerPage(const PermissionRequest& request, bool granted) {
    vqWebViewManager* manager = GetWebViewManager();
    vqWebViewContext* context = manager ? manager->FindContext(request.webId) : nullptr;
    if (!context) {
        return;
    }
    std::unique_ptr<vqJson> answer(new vqJson());
    answer->setInt("code", 0);
    answer->setString("msg", "success");
    answer->setStdString("name", request.name);
    answer->setBool("grant", granted);
    context->GetAppJsCallObject()->ReturnResult(request.callback, answer.get());
}

}  // namespace

vqAuthPermissionCallObject* vqAuthPermissionCallObject::create(const vqJson* request) {
    auto* call = new vqAuthPermissionCallObject(request);
    call->autorelease();
    return call;
}

vqAuthPermissionCallObject::vqAuthPermissionCallObject(const vqJson* request) {
    if (request) {
        request->toString(&m_strRequest);
    }
}

bool vqAuthPermissionCallObject::Run() {
    PermissionRequest request;
    if (!readRequest(m_strRequest, &request)) {
        return true;
    }
    vqNativeAuthPermission* permissions = GetNativeAuthPermission();
    const bool granted = permissions->IsAllowed(request.name);
    if (request.onlyCheck || granted) {
        answerPage(request, granted);
        return true;
    }
    // Only the newest check waits for the user; the one it replaces hears nothing.
    permissions->Cancel();
    permissions->Request(
        request.name, this,
        [](cocos2d::CCObject* target, const std::string&, int answer, int) {
            static_cast<vqAuthPermissionCallObject*>(target)->OnPermissionAnswer(answer != 0);
        },
        0, true, true);
    return true;
}

void vqAuthPermissionCallObject::OnPermissionAnswer(bool granted) {
    PermissionRequest request;
    if (readRequest(m_strRequest, &request)) {
        answerPage(request, granted);
    }
}
