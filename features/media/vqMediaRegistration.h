#pragma once

#include "app/public/vqFeatureRegistration.h"
#include "features/media/vqMediaTools.h"
#include "runtime/vqServiceSlot.h"

// The media tools while they are registered: the video player over the media libraries.
class vqMediaRegistration : public vqFeatureRegistration {
public:
    vqMediaRegistration() : vqFeatureRegistration("media") {}

private:
    vqRegisteredProvider<vqMediaTools, vqMediaToolsServices> m_tools;
};
