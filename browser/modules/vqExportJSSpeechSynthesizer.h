#pragma once

#include "browser/vqExportJSBaseObject.h"

// The page module "SpeechSynthesizer": reads texts aloud with the application's voice. Every method
// needs parameters, answers nothing at once and runs on the next frame, in the order called.
class vqExportJSSpeechSynthesizer : public vqExportJSBaseObject {
public:
    using vqExportJSBaseObject::vqExportJSBaseObject;
    const vqJSMethodMap& GetJSMap() const override;

    vqJson* init(vqJson* params, const char* callback);
    vqJson* settings(vqJson* params, const char* callback);
    // {"info":{"text"}}: the parts of the text between "|" are read in turn.
    vqJson* speek(vqJson* params, const char* callback);
    vqJson* close(vqJson* params, const char* callback);
};
