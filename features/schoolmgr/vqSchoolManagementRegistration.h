#pragma once

#include "app/public/vqFeatureRegistration.h"
#include "features/schoolmgr/rights/vqSchoolMgrRights.h"
#include "features/schoolmgr/vqSchoolLayoutTools.h"
#include "runtime/vqServiceSlot.h"

// The school management while it is registered: its layout helpers and the management rights rule.
class vqSchoolManagementRegistration : public vqFeatureRegistration {
public:
    vqSchoolManagementRegistration() : vqFeatureRegistration("schoolmgr") {}

private:
    vqRegisteredProvider<vqSchoolLayoutTools, vqSchoolManagementServices> m_layoutTools;
    vqRegisteredProvider<vqSchoolMgrRights, vqSchoolMgrRightsServices> m_rights;
};
