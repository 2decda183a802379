#pragma once

#include "browser/vqExportJSBaseObject.h"

// The page module "AudioRecord": the web view's one voice recording, which its worker runs. Every answer
// after the start goes to the callback of startAudioRecord; the methods answer at once only when the
// recorder refused ({"result":1,"msg":"invalid params"}), and nothing without a recording.
class vqExportJSAudioRecord : public vqExportJSBaseObject {
public:
    using vqExportJSBaseObject::vqExportJSBaseObject;
    const vqJSMethodMap& GetJSMap() const override;

    vqJson* startAudioRecord(vqJson* params, const char* callback);
    vqJson* pauseAudioRecord(vqJson* params, const char* callback);
    vqJson* resumeAudioRecord(vqJson* params, const char* callback);
    vqJson* stopAudioRecord(vqJson* params, const char* callback);
    vqJson* cancelRecord(vqJson* params, const char* callback);
    vqJson* resetAudioRecord(vqJson* params, const char* callback);
    vqJson* setAudioPosition(vqJson* params, const char* callback);
};
