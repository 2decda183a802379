#pragma once

#include "runtime/vqServiceSlot.h"
#include "ui/common/vqDynaTextServices.h"
#include "ui/scene/vqSceneFrameworkServices.h"
#include "ui/scene/viewers/vqImageViewerScreens.h"
#include "ui/widgets/media/vqTimeBarProvider.h"
#include "ui/widgets/nodes/vqDownloadImageNodeProvider.h"
#include "ui/widgets/popups/vqUiDialogServices.h"

// The screen framework's providers while they are registered: dialogs, the scene services, the image
// viewers, the dynamic texts, time bars, downloading picture nodes and the shared edit screens.
class vqUiRegistration {
public:
    vqUiRegistration();

private:
    vqRegisteredProvider<vqUiDialogServices, vqDialogServices> m_dialogs;
    vqRegisteredProvider<vqSceneFrameworkServices, vqSceneServices> m_sceneFramework;
    vqRegisteredProvider<vqImageViewerScreens, vqImageViewerServices> m_imageViewers;
    vqServiceRegistration<vqDynaTextServices> m_dynaTexts;
    vqRegisteredProvider<vqTimeBarProvider, vqTimeBarServices> m_timeBars;
    vqRegisteredProvider<vqDownloadImageNodeProvider, vqDownloadImageNodeServices> m_pictureNodes;
};
