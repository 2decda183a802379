#pragma once

#include "app/public/vqAppEntry.h"
#include "app/public/vqFeatureRegistration.h"
#include "features/contacts/person/vqPersonPageProvider.h"
#include "features/contacts/vqContactsFeature.h"
#include "runtime/vqServiceSlot.h"

// The contacts while they are registered: the contacts tab, app 1009 (open a group), and the person page
// (app 1011 and every screen's user taps).
class vqContactsRegistration : public vqFeatureRegistration {
public:
    static constexpr int kOpenGroupApp = 1009;

    vqContactsRegistration();

private:
    vqRegisteredProvider<vqContactsFeature, vqContactsServices> m_contacts;
    vqAppEntryRegistration m_openGroup;
    vqRegisteredProvider<vqPersonPageProvider, vqPersonInfoServices> m_personPages;
    vqAppEntryRegistration m_personPage;
};
