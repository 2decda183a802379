#include "browser/modules/vqExportJSGifObject.h"

#include "base/vqJson.h"
#include "browser/modules/vqJSGifObject.h"
#include "browser/modules/vqJSGifObjectManager.h"
#include "browser/vqWebViewContext.h"

#include <string>

namespace {

vqJson* answer(int code, const char* message) {
    auto* result = new vqJson();
    result->setInt("result", code);
    result->setString("msg", message);
    return result;
}

int64_t browserOf(vqExportJSBaseObject* module) {
    return module->GetContext() ? module->GetContext()->GetBrowserId() : 0;
}

// Runs the action on the page's picture of the id it named; "invalid params!" without an id.
template <class Action>
vqJson* onPicture(vqExportJSBaseObject* module, vqJson* params, Action action) {
    const std::string id = params ? params->getString("id", "") : "";
    if (id.empty()) {
        return answer(1, "invalid params!");
    }
    if (vqJSGifObject* picture = GetJSGifObjectManager()->Find(browserOf(module), id)) {
        action(*picture);
    }
    return nullptr;
}

}  // namespace

const vqJSMethodMap& vqExportJSGifObject::GetJSMap() const {
    using M = vqExportJSGifObject;
    static const vqJSMethodMap map{"GifObject",
                                   {{"open", vqJSMethod<M, &M::open>},
                                    {"close", vqJSMethod<M, &M::close>},
                                    {"getFrameCount", vqJSMethod<M, &M::getFrameCount>},
                                    {"getGifDimension", vqJSMethod<M, &M::getGifDimension>},
                                    {"getGifFrameImage", vqJSMethod<M, &M::getGifFrameImage>}}};
    return map;
}

vqJson* vqExportJSGifObject::open(vqJson* params, const char* callback) {
    const std::string resource = params ? params->getString("res", "") : "";
    if (resource.empty()) {
        return answer(1, "invalid params!");
    }
    const int64_t browserId = browserOf(this);
    if (browserId == 0 || GetJSGifObjectManager()->Open(browserId, resource, callback ? callback : "").empty()) {
        return answer(3, "open error!");
    }
    return nullptr;
}

vqJson* vqExportJSGifObject::close(vqJson* params, const char*) {
    const std::string id = params ? params->getString("id", "") : "";
    if (id.empty()) {
        return answer(1, "invalid params!");
    }
    GetJSGifObjectManager()->Close(browserOf(this), id);
    return nullptr;
}

vqJson* vqExportJSGifObject::getFrameCount(vqJson* params, const char*) {
    return onPicture(this, params, [](vqJSGifObject& picture) { picture.ReportFrameCount(); });
}

vqJson* vqExportJSGifObject::getGifDimension(vqJson* params, const char*) {
    return onPicture(this, params, [](vqJSGifObject& picture) { picture.ReportDimension(); });
}

vqJson* vqExportJSGifObject::getGifFrameImage(vqJson* params, const char*) {
    const int index = params ? params->getInt("index", 0) : 0;
    return onPicture(this, params, [index](vqJSGifObject& picture) { picture.WriteFrameImage(index); });
}
