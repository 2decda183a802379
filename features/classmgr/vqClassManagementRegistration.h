#pragma once

#include "app/public/vqAppEntry.h"
#include "app/public/vqFeatureRegistration.h"
#include "features/classmgr/vqClassManagementFeature.h"
#include "features/classmgr/vqClassMgrScreens.h"
#include "runtime/vqServiceSlot.h"

// The class management while it is registered: app 1121, the reading of class share links, the class
// groups other features ask for, and the factories of its later screens (none built yet).
class vqClassManagementRegistration : public vqFeatureRegistration {
public:
    vqClassManagementRegistration();

private:
    vqRegisteredProvider<vqClassManagementFeature, vqClassManagementServices> m_services;
    vqRegisteredProvider<vqClassMgrScreens, vqClassMgrScreens> m_screens;
    vqAppEntryRegistration m_entry;
};
