#pragma once

#include "app/public/vqAppEntry.h"
#include "app/public/vqFeatureRegistration.h"

// The live lessons while they are registered: the entries of app 1068 (the first design's entry keeps the
// placeholder screen).
class vqLiveRegistration : public vqFeatureRegistration {
public:
    vqLiveRegistration();

private:
    vqAppEntryRegistration m_entry;
};
