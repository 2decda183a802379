#pragma once

#include "app/public/vqAppEntry.h"
#include "app/public/vqFeatureRegistration.h"

// The live lessons while they are registered: the entries of app 1068 in either design.
class vqLiveRegistration : public vqFeatureRegistration {
public:
    vqLiveRegistration();

private:
    vqAppEntryRegistration m_entry;
};
