/*
 * Registers class management as "classmgr", its app entry after its services and screens.
 */
#include "features/classmgr/vqClassManagementRegistration.h"

#include "features/classmgr/screens/vqClassMgrScene.h"

vqClassManagementRegistration::vqClassManagementRegistration()
    : vqFeatureRegistration("classmgr"), m_entry(vqClassMgrScene::kAppId, vqClassMgrScene::sceneForEntry) {}
