#include "browser/modules/vqExportJSSpeechSynthesizer.h"

#include "browser/bridge/vqAppJsCallObject.h"
#include "browser/bridge/vqSpeechSynthesizerDelayCallObject.h"
#include "browser/vqWebViewContext.h"

namespace {

vqJson* queue(vqExportJSBaseObject* module, vqSpeechSynthesizerDelayCallObject::Kind kind, vqJson* params,
              const char* callback) {
    if (params && module->GetContext()) {
        vqAppJsCallObject* worker = module->GetContext()->GetAppJsCallObject();
        worker->AddDelayCall(
            vqSpeechSynthesizerDelayCallObject::create(kind, params, callback ? callback : "", worker));
    }
    return nullptr;
}

}  // namespace

const vqJSMethodMap& vqExportJSSpeechSynthesizer::GetJSMap() const {
    static const vqJSMethodMap map{
        "SpeechSynthesizer",
        {{"init", vqJSMethod<vqExportJSSpeechSynthesizer, &vqExportJSSpeechSynthesizer::init>},
         {"settings", vqJSMethod<vqExportJSSpeechSynthesizer, &vqExportJSSpeechSynthesizer::settings>},
         {"speek", vqJSMethod<vqExportJSSpeechSynthesizer, &vqExportJSSpeechSynthesizer::speek>},
         {"close", vqJSMethod<vqExportJSSpeechSynthesizer, &vqExportJSSpeechSynthesizer::close>}}};
    return map;
}

vqJson* vqExportJSSpeechSynthesizer::init(vqJson* params, const char* callback) {
    return queue(this, vqSpeechSynthesizerDelayCallObject::kInit, params, callback);
}

vqJson* vqExportJSSpeechSynthesizer::settings(vqJson* params, const char* callback) {
    return queue(this, vqSpeechSynthesizerDelayCallObject::kSettings, params, callback);
}

vqJson* vqExportJSSpeechSynthesizer::speek(vqJson* params, const char* callback) {
    return queue(this, vqSpeechSynthesizerDelayCallObject::kSpeak, params, callback);
}

vqJson* vqExportJSSpeechSynthesizer::close(vqJson* params, const char* callback) {
    return queue(this, vqSpeechSynthesizerDelayCallObject::kClose, params, callback);
}
