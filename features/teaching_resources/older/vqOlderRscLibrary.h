#pragma once

#include "app/public/vqOlderResourceServices.h"

// The older library as the first-design surveys and campaigns reach it: its resource list of one family
// of templates, and what a survey template brings.
class vqOlderRscLibrary : public vqOlderResourceServices {
public:
    cocos2d::CCScene* CreateResourceList(int rscType) override;
    // The record's title and note, and its content when that holds a question "list".
    bool ReadSurveyTemplate(void* rscInfo, vqSurveyTemplate* out) override;
};
