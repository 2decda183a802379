#pragma once

#include "app/public/vqFeatureRegistration.h"
#include "features/classmgr/vqClassShareLink.h"
#include "runtime/vqServiceSlot.h"

// The class management while it is registered: the reading of class share links.
class vqClassManagementRegistration : public vqFeatureRegistration {
public:
    vqClassManagementRegistration() : vqFeatureRegistration("classmgr") {}

private:
    vqRegisteredProvider<vqClassShareLink, vqClassManagementServices> m_shareLinks;
};
