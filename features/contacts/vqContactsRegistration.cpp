#include "features/contacts/vqContactsRegistration.h"

vqContactsRegistration::vqContactsRegistration()
    : vqFeatureRegistration("contacts"),
      m_openGroup(kOpenGroupApp, &vqContactsFeature::OpenGroupEntry),
      m_personPage(vqPersonPageProvider::kPersonPageApp, &vqPersonPageProvider::PersonPageEntry) {}
