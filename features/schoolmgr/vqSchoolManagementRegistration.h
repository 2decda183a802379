#pragma once

#include "app/public/vqAppEntry.h"
#include "app/public/vqFeatureRegistration.h"
#include "features/schoolmgr/rights/vqSchoolMgrRights.h"
#include "features/schoolmgr/vqSchoolLayoutTools.h"
#include "runtime/vqServiceSlot.h"

// The school management while it is registered: the school manager home of app 1130, its layout helpers and
// the management rights rule.
class vqSchoolManagementRegistration : public vqFeatureRegistration {
public:
    vqSchoolManagementRegistration();

private:
    vqRegisteredProvider<vqSchoolLayoutTools, vqSchoolManagementServices> m_layoutTools;
    vqRegisteredProvider<vqSchoolMgrRights, vqSchoolMgrRightsServices> m_rights;
    vqAppEntryRegistration m_home;
};
