#pragma once

#include "browser/vqExportJSBaseObject.h"

// The page module "AudioPlayer": sounds opened by the page and named by their ids, each reporting its
// progress to the callback of its open call; calls naming no sound of this web view do nothing.
class vqExportJSAudioPlayer : public vqExportJSBaseObject {
public:
    using vqExportJSBaseObject::vqExportJSBaseObject;
    const vqJSMethodMap& GetJSMap() const override;

    vqJson* open(vqJson* params, const char* callback);
    vqJson* close(vqJson* params, const char* callback);
    vqJson* pause(vqJson* params, const char* callback);
    vqJson* resume(vqJson* params, const char* callback);
    vqJson* getPos(vqJson* params, const char* callback);
    vqJson* setPos(vqJson* params, const char* callback);
    vqJson* duration(vqJson* params, const char* callback);
};
