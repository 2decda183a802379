#include "browser/modules/vqExportJSADInfo.h"

#include "base/vqJson.h"
#include "browser/bridge/vqAppJSADCallObject.h"
#include "browser/bridge/vqAppJsCallObject.h"
#include "browser/modules/vqExportJSModules.h"
#include "browser/vqWebViewContext.h"

namespace {

void copyInt(vqJson* request, vqJson* params, const char* key) {
    request->setInt(key, params ? params->getInt(key, 0) : 0);
}

void copyText(vqJson* request, vqJson* params, const char* key) {
    request->setString(key, params ? params->getString(key, "") : "");
}

}  // namespace

const vqJSMethodMap& vqExportJSADInfo::GetJSMap() const {
    static const vqJSMethodMap map{kADInfoModule,
                                   {
                                       {"createADObject", vqJSMethod<vqExportJSADInfo, &vqExportJSADInfo::createADObject>},
                                       {"closeADObject", vqJSMethod<vqExportJSADInfo, &vqExportJSADInfo::closeADObject>},
                                       {"reportADStatus", vqJSMethod<vqExportJSADInfo, &vqExportJSADInfo::reportADStatus>},
                                   }};
    return map;
}

void vqExportJSADInfo::Queue(vqJson* request, const char* callback) {
    vqWebViewContext* context = GetContext();
    if (!context) {
        return;
    }
    request->setString("callback", callback ? callback : "");
    request->setInt64("webID", context->GetBrowserId());
    context->GetAppJsCallObject()->AddDelayCall(vqAppJSADCallObject::create(request));
}

vqJson* vqExportJSADInfo::createADObject(vqJson* params, const char* callback) {
    vqJson request;
    request.setInt("method", vqAppJSADCallObject::kCreate);
    for (const char* key : {"appid", "subid", "page", "index"}) {
        copyInt(&request, params, key);
    }
    Queue(&request, callback);
    return nullptr;
}

vqJson* vqExportJSADInfo::closeADObject(vqJson* params, const char* callback) {
    vqJson request;
    request.setInt("method", vqAppJSADCallObject::kClose);
    copyText(&request, params, "object");
    Queue(&request, callback);
    return nullptr;
}

vqJson* vqExportJSADInfo::reportADStatus(vqJson* params, const char* callback) {
    vqJson request;
    request.setInt("method", vqAppJSADCallObject::kReport);
    copyText(&request, params, "object");
    copyText(&request, params, "adid");
    copyInt(&request, params, "type");
    Queue(&request, callback);
    return nullptr;
}
