#pragma once

#include "app/public/vqAppEntry.h"
#include "app/public/vqFeatureRegistration.h"

// The school news while it is registered: the portal of app 1104.
class vqNewsRegistration : public vqFeatureRegistration {
public:
    vqNewsRegistration();

private:
    vqAppEntryRegistration m_portal;
};
