#pragma once

#include "browser/vqExportJSBaseObject.h"

// The page module "MathProblem": photographs a written math exercise with the platform's math camera,
// or has an exercise picture checked; both answer later through the web view's worker.
class vqExportJSMathProblem : public vqExportJSBaseObject {
public:
    using vqExportJSBaseObject::vqExportJSBaseObject;
    const vqJSMethodMap& GetJSMap() const override;

    vqJson* takeMathPhoto(vqJson* params, const char* callback);
    // {"image"}: {"result":1,"msg":"invalid params"} at once without one.
    vqJson* judgeMathProblem(vqJson* params, const char* callback);
};
