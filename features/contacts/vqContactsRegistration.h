#pragma once

#include "app/public/vqAppEntry.h"
#include "app/public/vqFeatureRegistration.h"
#include "features/contacts/vqContactsFeature.h"
#include "runtime/vqServiceSlot.h"

// The contacts while they are registered: the contacts tab and app 1009 (open a group).
class vqContactsRegistration : public vqFeatureRegistration {
public:
    static constexpr int kOpenGroupApp = 1009;

    vqContactsRegistration();

private:
    vqRegisteredProvider<vqContactsFeature, vqContactsServices> m_contacts;
    vqAppEntryRegistration m_openGroup;
};
