#pragma once

#include "browser/vqExportJSBaseObject.h"

// The thirteen module classes that pages call by module name. Each is registered under its class name
// before the program starts and made once per web view with its bridge; their methods come with the
// subsystems they reach.
template <const char* kModuleName>
class vqExportJSModule : public vqExportJSBaseObject {
public:
    using vqExportJSBaseObject::vqExportJSBaseObject;
    const vqJSMethodMap& GetJSMap() const override {
        static const vqJSMethodMap map{kModuleName, {}};
        return map;
    }
};

inline constexpr char kADInfoModule[] = "ADInfo";
inline constexpr char kDepartmentInfoModule[] = "DepartmentInfo";
inline constexpr char kUserInfoModule[] = "UserInfo";


// Registers the thirteen classes once; true when they are registered.
bool vqRegisterModuleClasses();
