#pragma once

#include "app/public/vqAppSettings.h"
#include "ui/scene/vqLayoutVariant.h"

#include <string>

// The layout file a screen of the client shows for path: its landscape design while the application runs
// in landscape (OrientedLayoutPath), else path. For screens whose layout is read without variants.
inline std::string vqOrientedLayout(const char* path) {
    return OrientedLayoutPath(path,
                              vqApp::IsLandscape() ? vqOrientation::Landscape : vqOrientation::Portrait);
}
