#pragma once

#include "app/public/vqAppEntry.h"
#include "app/public/vqFeatureRegistration.h"

// The surveys while they are registered: the survey list of app 1026.
class vqSurveysRegistration : public vqFeatureRegistration {
public:
    vqSurveysRegistration();

private:
    vqAppEntryRegistration m_surveys;
};
