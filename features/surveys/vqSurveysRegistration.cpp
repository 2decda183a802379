#include "features/surveys/vqSurveysRegistration.h"

#include "features/surveys/NewResearchListScene.h"

vqSurveysRegistration::vqSurveysRegistration()
    : vqFeatureRegistration("surveys"),
      m_surveys(NewResearchListScene::kAppId, NewResearchListScene::sceneForEntry) {}
