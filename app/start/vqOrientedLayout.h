#pragma once

#include "app/AppDelegateBase.h"
#include "ui/scene/vqLayoutVariant.h"

#include <string>

// The layout file a screen of the client shows for path: its landscape design while the application runs
// in landscape (OrientedLayoutPath), else path. For screens whose layout is read without variants.
inline std::string vqOrientedLayout(const char* path) {
    AppDelegateBase* app = GetAppDelegateBase();
    return OrientedLayoutPath(path,
                              app && app->GetWindowShape().IsLandscape() ? vqOrientation::Landscape : vqOrientation::Portrait);
}
