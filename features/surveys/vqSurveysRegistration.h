#pragma once

#include "app/public/vqAppEntry.h"
#include "app/public/vqFeatureRegistration.h"
#include "features/surveys/first/vqSurveyQuestionLibrary.h"
#include "features/surveys/vqSurveyAudienceSelector.h"
#include "runtime/vqServiceSlot.h"

// The surveys while they are registered: the survey list of app 1026, the survey view, the template view,
// the survey editor and the question editor the list and the answering screen open, and the first-design
// questions the resource library edits, and the audience selector other features borrow.
class vqSurveysRegistration : public vqFeatureRegistration {
public:
    vqSurveysRegistration();
    ~vqSurveysRegistration() override;

private:
    vqAppEntryRegistration m_surveys;
    vqRegisteredProvider<vqSurveyQuestionLibrary, vqSurveyQuestionServices> m_questions;
    vqRegisteredProvider<vqSurveyAudienceSelector, vqSurveyServices> m_audience;
};
