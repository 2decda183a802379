#include "browser/modules/vqExportJSMathProblem.h"

#include "base/vqJson.h"
#include "browser/bridge/vqAppJsCallObject.h"
#include "browser/vqWebViewContext.h"

const vqJSMethodMap& vqExportJSMathProblem::GetJSMap() const {
    static const vqJSMethodMap map{
        "MathProblem",
        {{"takeMathPhoto", vqJSMethod<vqExportJSMathProblem, &vqExportJSMathProblem::takeMathPhoto>},
         {"judgeMathProblem", vqJSMethod<vqExportJSMathProblem, &vqExportJSMathProblem::judgeMathProblem>}}};
    return map;
}

vqJson* vqExportJSMathProblem::takeMathPhoto(vqJson*, const char* callback) {
    if (GetContext())
        GetContext()->GetAppJsCallObject()->TakeMathPhoto(callback ? callback : "");
    return nullptr;
}

vqJson* vqExportJSMathProblem::judgeMathProblem(vqJson* params, const char* callback) {
    const std::string image = params ? params->getString("image", "") : "";
    if (image.empty()) {
        auto* result = new vqJson();
        result->setInt("result", 1);
        result->setString("msg", "invalid params");
        return result;
    }
    if (GetContext())
        GetContext()->GetAppJsCallObject()->JudgeMathProblem(image, callback ? callback : "");
    return nullptr;
}
