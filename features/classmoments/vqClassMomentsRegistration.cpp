#include "features/classmoments/vqClassMomentsRegistration.h"

#include "features/classmoments/vqClassMomentsScene.h"

vqClassMomentsRegistration::vqClassMomentsRegistration()
    : vqFeatureRegistration("classmoments"),
      m_classMoments(vqClassMomentsScene::kAppId, vqClassMomentsScene::sceneForEntry) {}
