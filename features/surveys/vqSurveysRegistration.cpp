#include "features/surveys/vqSurveysRegistration.h"

#include "features/surveys/NewResearchEdit.h"
#include "features/surveys/NewResearchEditProblem.h"
#include "features/surveys/NewResearchListScene.h"
#include "features/surveys/NewResearchScreens.h"
#include "runtime/vqGlobalParams.h"

vqSurveysRegistration::vqSurveysRegistration()
    : vqFeatureRegistration("surveys"),
      m_surveys(NewResearchListScene::kAppId, NewResearchListScene::sceneForEntry) {
    NewResearchScreens::Editor() = [] { return NewResearchEdit::scene(); };
    NewResearchScreens::QuestionEditor() = [] {
        auto* insertAt = static_cast<int*>(GetGlobalParam("NewResearchInsertAt"));
        return NewResearchEditProblem::scene(insertAt ? *insertAt : 0);
    };
}

vqSurveysRegistration::~vqSurveysRegistration() {
    NewResearchScreens::Editor() = nullptr;
    NewResearchScreens::QuestionEditor() = nullptr;
}
