#pragma once

#include "app/public/vqAppEntry.h"
#include "app/public/vqFeatureRegistration.h"
#include "features/classmgr/vqClassManagementFeature.h"
#include "features/classmgr/vqClassMgrScreenFactories.h"
#include "runtime/vqServiceSlot.h"

// The class management while it is registered: app 1121, the reading of class share links, the class
// groups other features ask for, and the factories of its later screens.
class vqClassManagementRegistration : public vqFeatureRegistration {
public:
    vqClassManagementRegistration();

private:
    vqRegisteredProvider<vqClassManagementFeature, vqClassManagementServices> m_services;
    vqRegisteredProvider<vqClassMgrScreenFactories, vqClassMgrScreens> m_screens;
    vqAppEntryRegistration m_entry;
};
