#include "browser/modules/vqExportJSDepartmentInfo.h"

#include "base/vqJson.h"
#include "browser/bridge/vqAppJsCallObject.h"
#include "browser/modules/vqExportJSModules.h"
#include "browser/vqWebViewContext.h"

namespace {

vqJson* innerFailed() {
    auto* result = new vqJson();
    result->setInt("code", 3);
    result->setString("msg", "inner failed!");
    return result;
}

}  // namespace

const vqJSMethodMap& vqExportJSDepartmentInfo::GetJSMap() const {
    static const vqJSMethodMap map{
        kDepartmentInfoModule,
        {
            {"getDepartmentInfo", vqJSMethod<vqExportJSDepartmentInfo, &vqExportJSDepartmentInfo::getDepartmentInfo>},
            {"getDepartRoleList", vqJSMethod<vqExportJSDepartmentInfo, &vqExportJSDepartmentInfo::getDepartRoleList>},
        }};
    return map;
}

vqJson* vqExportJSDepartmentInfo::getDepartmentInfo(vqJson* params, const char* callback) {
    if (!GetContext()) {
        return innerFailed();
    }
    GetContext()->GetAppJsCallObject()->GetDepartmentInfo(params ? params->getInt("id", 0) : 0,
                                                          callback ? callback : "");
    return nullptr;
}

vqJson* vqExportJSDepartmentInfo::getDepartRoleList(vqJson*, const char* callback) {
    if (!GetContext()) {
        return innerFailed();
    }
    GetContext()->GetAppJsCallObject()->GetDepartRoleList(callback ? callback : "");
    return nullptr;
}
