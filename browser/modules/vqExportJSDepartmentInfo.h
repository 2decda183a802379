#pragma once

#include "browser/vqExportJSBaseObject.h"

// The page module "DepartmentInfo": the organisation's departments and job titles, answered by the web
// view's worker once the department tree is there.
class vqExportJSDepartmentInfo : public vqExportJSBaseObject {
public:
    using vqExportJSBaseObject::vqExportJSBaseObject;
    const vqJSMethodMap& GetJSMap() const override;

    vqJson* getDepartmentInfo(vqJson* params, const char* callback);
    vqJson* getDepartRoleList(vqJson* params, const char* callback);
};
