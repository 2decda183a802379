/*
 * Takes the survey from the "NewResearchInfo" global and retains it before the later steps that
 * can fail, so the destructor's release has its match when the layout does not load.
 */
#include "features/surveys/NewResearchSurveyScene.h"

#include "features/surveys/NewResearchInfo.h"
#include "runtime/vqGlobalParams.h"

NewResearchSurveyScene::~NewResearchSurveyScene() {
    if (survey)
        survey->release();
}

bool NewResearchSurveyScene::InitOnSurvey(const char* layout) {
    survey = static_cast<NewResearchInfo*>(GetGlobalParam("NewResearchInfo"));
    if (!survey)
        return false;
    survey->retain();
    return CEasyScene::init() && LoadLayoutAsControls(layout);
}
