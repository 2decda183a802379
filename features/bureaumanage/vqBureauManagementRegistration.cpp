#include "features/bureaumanage/vqBureauManagementRegistration.h"

#include "features/bureaumanage/home/vqBureauManagerScene.h"

vqBureauManagementRegistration::vqBureauManagementRegistration()
    : vqFeatureRegistration("bureaumanage"),
      m_home(vqBureauManagerScene::kAppId, vqBureauManagerScene::sceneForEntry) {}
