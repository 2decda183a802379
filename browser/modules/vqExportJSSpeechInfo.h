#pragma once

#include "browser/vqExportJSBaseObject.h"

// The page module "speechInfo": reading scored by the speech-evaluation provider, speech recognised by
// the cloud recognition, English words translated from the server's store. It checks parameters and
// hands the work to the web view's worker. Evaluation answers carry "code", recognition and
// translation answers "result"; a call without parameters gets no answer.
class vqExportJSSpeechInfo : public vqExportJSBaseObject {
public:
    using vqExportJSBaseObject::vqExportJSBaseObject;
    const vqJSMethodMap& GetJSMap() const override;

    vqJson* initEvalute(vqJson* params, const char* callback);
    vqJson* startEvalute(vqJson* params, const char* callback);
    vqJson* endEvalute(vqJson* params, const char* callback);
    vqJson* startRecognise(vqJson* params, const char* callback);
    vqJson* endRecognise(vqJson* params, const char* callback);
    vqJson* getTranslationFromWord(vqJson* params, const char* callback);
};
