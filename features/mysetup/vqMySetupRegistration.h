#pragma once

#include "app/public/vqAppEntry.h"
#include "app/public/vqFeatureRegistration.h"
#include "features/mysetup/vqMySetupScreens.h"
#include "runtime/vqServiceSlot.h"

// The personal settings while they are registered: the settings home of app 14, which is also the page
// of the "me" home tab, and the pages other features open (the message centre).
class vqMySetupRegistration : public vqFeatureRegistration {
public:
    vqMySetupRegistration();

private:
    vqAppEntryRegistration m_settingsHome;
    // App 1147 runs the messenger binding with nobody waiting for its result.
    vqAppEntryRegistration m_messengerBinding;
    vqMySetupScreens m_screens;
    vqServiceRegistration<vqMySetupServices> m_screensRegistered{m_screens};
};
