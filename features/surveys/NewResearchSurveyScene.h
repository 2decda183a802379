#pragma once

#include "ui/scene/CEasyScene.h"

class NewResearchInfo;

// A screen that works on the survey being composed, handed over in "NewResearchInfo" and held while the
// screen lives.
class NewResearchSurveyScene : public CEasyScene {
public:
    ~NewResearchSurveyScene() override;

protected:
    // False without the survey or the layout.
    bool InitOnSurvey(const char* layout);

    NewResearchInfo* survey = nullptr;  // retained
};
