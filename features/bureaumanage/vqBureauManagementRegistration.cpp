/*
 * Registers the bureau manager home and the older home at construction, each pairing its page's
 * app id with the function opening it.
 */
#include "features/bureaumanage/vqBureauManagementRegistration.h"

#include "features/bureaumanage/home/vqBureauManagerScene.h"
#include "features/bureaumanage/older/CSchoolManager.h"

vqBureauManagementRegistration::vqBureauManagementRegistration()
    : vqFeatureRegistration("bureaumanage"),
      m_home(vqBureauManagerScene::kAppId, vqBureauManagerScene::sceneForEntry),
      m_olderHome(CSchoolManager::kAppId, CSchoolManager::sceneForEntry) {}
