#pragma once

#include "engine/core/CCCommon.h"
#include "os/DynamicLibrary.h"

#include <optional>
#include <string>

// Loads a receiver maker's library once and binds its calls; false (logged) when the library or a call is
// missing, so that the family's probe fails and the next family is tried.
template <class Api>
bool LoadVendorLibrary(std::optional<os::DynamicLibrary>& library, Api& api, const std::string& path) {
    if (library)
        return true;
    std::string error;
    library = os::DynamicLibrary::open(path, &error);
    if (!library || !api.Bind(*library, &error)) {
        cocos2d::CCLog("keypad receiver library %s: %s", path.c_str(), error.c_str());
        library.reset();
        return false;
    }
    return true;
}
