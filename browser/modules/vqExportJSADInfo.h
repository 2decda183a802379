#pragma once

#include "browser/vqExportJSBaseObject.h"

// The page module "ADInfo": a page shows the platform's ads itself. Each call runs on the next frame
// (vqAppJSADCallObject); a slot's web-page ad view bound to the page answers it from then on.
class vqExportJSADInfo : public vqExportJSBaseObject {
public:
    using vqExportJSBaseObject::vqExportJSBaseObject;
    const vqJSMethodMap& GetJSMap() const override;

    vqJson* createADObject(vqJson* params, const char* callback);
    vqJson* closeADObject(vqJson* params, const char* callback);
    vqJson* reportADStatus(vqJson* params, const char* callback);

private:
    // Queues the request with the page's callback and web view; nothing without a worker.
    void Queue(vqJson* request, const char* callback);
};
