#pragma once

#include "app/public/vqAppEntry.h"
#include "app/public/vqFeatureRegistration.h"

// The personal settings while they are registered: the settings home of app 14, which is also the page
// of the "me" home tab.
class vqMySetupRegistration : public vqFeatureRegistration {
public:
    vqMySetupRegistration();

private:
    vqAppEntryRegistration m_settingsHome;
};
