#include "browser/modules/vqExportJSSpeechInfo.h"

#include "base/vqJson.h"
#include "browser/bridge/vqAppJsCallObject.h"
#include "browser/vqPageSpeechServices.h"
#include "browser/vqWebViewContext.h"

namespace {

vqJson* invalid(const char* key) {
    auto* result = new vqJson();
    result->setInt(key, 1);
    result->setString("msg", "invalid params");
    return result;
}

}  // namespace

const vqJSMethodMap& vqExportJSSpeechInfo::GetJSMap() const {
    static const vqJSMethodMap map{
        "speechInfo",
        {{"initEvalute", vqJSMethod<vqExportJSSpeechInfo, &vqExportJSSpeechInfo::initEvalute>},
         {"startEvalute", vqJSMethod<vqExportJSSpeechInfo, &vqExportJSSpeechInfo::startEvalute>},
         {"endEvalute", vqJSMethod<vqExportJSSpeechInfo, &vqExportJSSpeechInfo::endEvalute>},
         {"startRecognise", vqJSMethod<vqExportJSSpeechInfo, &vqExportJSSpeechInfo::startRecognise>},
         {"endRecognise", vqJSMethod<vqExportJSSpeechInfo, &vqExportJSSpeechInfo::endRecognise>},
         {"getTranslationFromWord", vqJSMethod<vqExportJSSpeechInfo, &vqExportJSSpeechInfo::getTranslationFromWord>}}};
    return map;
}

vqJson* vqExportJSSpeechInfo::initEvalute(vqJson* params, const char* callback) {
    if (params && GetContext())
        GetContext()->GetAppJsCallObject()->InitEvaluate(callback ? callback : "");
    return nullptr;
}

vqJson* vqExportJSSpeechInfo::startEvalute(vqJson* params, const char*) {
    std::string request;
    if (params && GetContext() && params->toString(&request))
        GetContext()->GetAppJsCallObject()->StartEvaluate(request);
    return nullptr;
}

vqJson* vqExportJSSpeechInfo::endEvalute(vqJson* params, const char*) {
    if (!params)
        return nullptr;
    vqPageSpeechServices& speech = GetPageSpeechServices();
    if (speech.HasEvaluationProvider() && speech.HasEvaluationStarted() && speech.StopEvaluation())
        return nullptr;
    return invalid("code");
}

vqJson* vqExportJSSpeechInfo::startRecognise(vqJson* params, const char* callback) {
    if (!params || !GetContext())
        return nullptr;
    return GetContext()->GetAppJsCallObject()->StartRecognise(params, callback ? callback : "") ? nullptr
                                                                                               : invalid("result");
}

vqJson* vqExportJSSpeechInfo::endRecognise(vqJson* params, const char*) {
    if (!params || !GetContext())
        return nullptr;
    return GetContext()->GetAppJsCallObject()->StopRecognise() ? nullptr : invalid("result");
}

vqJson* vqExportJSSpeechInfo::getTranslationFromWord(vqJson* params, const char* callback) {
    if (!GetContext())
        return nullptr;
    const std::string word = params ? params->getString("word", "") : "";
    if (word.empty())
        return invalid("result");
    return GetContext()->GetAppJsCallObject()->GetTranslationFromWord(word, callback ? callback : "");
}
