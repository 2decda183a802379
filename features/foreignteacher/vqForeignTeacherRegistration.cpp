/*
 * Hooks the foreign-teacher feature into the app by tying its home page's app id to sceneForEntry.
 */
#include "features/foreignteacher/vqForeignTeacherRegistration.h"

#include "features/foreignteacher/screens/vqForeignTeacherHomePageScene.h"

vqForeignTeacherRegistration::vqForeignTeacherRegistration()
    : vqFeatureRegistration("foreignteacher"),
      m_entry(vqForeignTeacherHomePageScene::kAppId, vqForeignTeacherHomePageScene::sceneForEntry) {}
