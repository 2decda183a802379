#pragma once

#include "app/public/vqAppEntry.h"
#include "app/public/vqFeatureRegistration.h"

// The surveys while they are registered: the survey list of app 1026, the survey editor and the question
// editor the list and the answering screen open.
class vqSurveysRegistration : public vqFeatureRegistration {
public:
    vqSurveysRegistration();
    ~vqSurveysRegistration() override;

private:
    vqAppEntryRegistration m_surveys;
};
