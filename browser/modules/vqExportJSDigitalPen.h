#pragma once

#include "browser/vqExportJSBaseObject.h"

// The page module "DigitalPen": drives the process-wide pen state and answers at once with fixed texts
// that say only that the command was queued; the pen's data reaches the page of the newest
// InitDigitalPen under that call's callback id.
class vqExportJSDigitalPen : public vqExportJSBaseObject {
public:
    using vqExportJSBaseObject::vqExportJSBaseObject;
    const vqJSMethodMap& GetJSMap() const override;

    // {"CompanyType"}: the parameters go to the pen library as its opening data.
    vqJson* InitDigitalPen(vqJson* params, const char* callback);
    vqJson* Start(vqJson* params, const char* callback);
    vqJson* Stop(vqJson* params, const char* callback);
    vqJson* CloseDigitalPen(vqJson* params, const char* callback);
    // {"type", "mac" or "penSerial"}.
    vqJson* SetDigitalPenStatus(vqJson* params, const char* callback);
};
