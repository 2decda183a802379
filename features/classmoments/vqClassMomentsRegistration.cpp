#include "features/classmoments/vqClassMomentsRegistration.h"

#include "features/classmoments/share/vqClassMomentsShareScene.h"
#include "features/classmoments/vqClassMomentsFactories.h"
#include "features/classmoments/vqClassMomentsScene.h"

vqClassMomentsRegistration::vqClassMomentsRegistration()
    : vqFeatureRegistration("classmoments"),
      m_classMoments(vqClassMomentsScene::kAppId, vqClassMomentsScene::sceneForEntry) {
    vqClassMomentsFactories::Get().sharedPostScene = vqClassMomentsShareScene::scene;
}

vqClassMomentsRegistration::~vqClassMomentsRegistration() {
    vqClassMomentsFactories::Get().sharedPostScene = nullptr;
}
