#pragma once

#include "testing/FakeDownloadImageNodes.h"
#include "testing/ScopedService.h"
#include "ui/scene/viewers/vqImageViewerScreens.h"
#include "ui/scene/vqWidgetControlServices.h"

namespace vqtest {

// The real picture viewer for a test: its layout becomes controls, and server pictures are fake nodes
// that arrive when the test says so.
struct ViewerScreens {
    vqWidgetControlServices controls;
    ScopedService<vqControlServices> controlsRegistered{controls};
    vqImageViewerScreens viewers;
    ScopedService<vqImageViewerServices> viewersRegistered{viewers};
    FakeDownloadImageNodes nodes;
};

}  // namespace vqtest
