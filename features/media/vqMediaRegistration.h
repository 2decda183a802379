#pragma once

#include "app/public/vqAppEntry.h"
#include "app/public/vqFeatureRegistration.h"
#include "features/media/cameras/vqVideoControlHomeScene.h"
#include "features/media/public/vqConnectivityProbes.h"
#include "features/media/vqMediaTools.h"
#include "runtime/vqServiceSlot.h"

// The media tools while they are registered: the video player over the media libraries, the network
// check's probes and the video-monitoring app (1242).
class vqMediaRegistration : public vqFeatureRegistration {
public:
    vqMediaRegistration()
        : vqFeatureRegistration("media"),
          m_cameras(media::vqVideoControlHomeScene::kAppId, media::vqVideoControlHomeScene::sceneForEntry) {}

private:
    vqRegisteredProvider<vqMediaTools, vqMediaToolsServices> m_tools;
    vqRegisteredProvider<vqConnectivityProbes, vqNetDiagnosisServices> m_probes;
    vqAppEntryRegistration m_cameras;
};
