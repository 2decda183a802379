#pragma once

#include "app/public/vqAppEntry.h"
#include "app/public/vqFeatureRegistration.h"

// The bureau management while it is registered: the bureau manager home of app 1138 and the older
// management views' home of app 1031.
class vqBureauManagementRegistration : public vqFeatureRegistration {
public:
    vqBureauManagementRegistration();

private:
    vqAppEntryRegistration m_home;
    vqAppEntryRegistration m_olderHome;
};
