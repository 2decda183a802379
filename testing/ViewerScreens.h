#pragma once

#include "testing/FakeDownloadImageNodes.h"
#include "testing/ScopedService.h"
#include "ui/scene/viewers/vqImageViewerScreens.h"

namespace vqtest {

// The real picture viewer for a test: its layout becomes controls, and server pictures are fake nodes
// that arrive when the test says so.
struct ViewerScreens {
    vqImageViewerScreens viewers;
    ScopedService<vqImageViewerServices> viewersRegistered{viewers};
    FakeDownloadImageNodes nodes;
};

}  // namespace vqtest
