#include "browser/modules/vqExportJSTaobaoObject.h"

#include "base/vqJson.h"
#include "browser/bridge/vqAppJsCallObject.h"
#include "browser/vqWebViewContext.h"

namespace {

vqJson* invalid() {
    auto* result = new vqJson();
    result->setInt("code", 1);
    result->setString("msg", "invalid params!");
    return result;
}

}  // namespace

const vqJSMethodMap& vqExportJSTaobaoObject::GetJSMap() const {
    static const vqJSMethodMap map{
        "vqTaobao",
        {{"login", vqJSMethod<vqExportJSTaobaoObject, &vqExportJSTaobaoObject::login>},
         {"logout", vqJSMethod<vqExportJSTaobaoObject, &vqExportJSTaobaoObject::logout>},
         {"openTrade", vqJSMethod<vqExportJSTaobaoObject, &vqExportJSTaobaoObject::openTrade>}}};
    return map;
}

vqJson* vqExportJSTaobaoObject::login(vqJson*, const char* callback) {
    if (!callback || !*callback || !GetContext())
        return invalid();
    return GetContext()->GetAppJsCallObject()->ShopLogin(callback);
}

vqJson* vqExportJSTaobaoObject::logout(vqJson*, const char* callback) {
    if (!callback || !*callback || !GetContext())
        return invalid();
    return GetContext()->GetAppJsCallObject()->ShopLogout(callback);
}

vqJson* vqExportJSTaobaoObject::openTrade(vqJson* params, const char* callback) {
    const std::string url = params ? params->getString("url", "") : "";
    if (!callback || !*callback || url.empty() || !GetContext())
        return invalid();
    return GetContext()->GetAppJsCallObject()->ShopOpenTrade(url, callback);
}
