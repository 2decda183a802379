#include "features/schoolmgr/vqSchoolManagementRegistration.h"

#include "features/schoolmgr/home/vqSchoolManagerScene.h"

vqSchoolManagementRegistration::vqSchoolManagementRegistration()
    : vqFeatureRegistration("schoolmgr"),
      m_home(vqSchoolManagerScene::kAppId, vqSchoolManagerScene::sceneForEntry) {}
