#pragma once

#include "app/public/vqAppEntry.h"
#include "app/public/vqFeatureRegistration.h"
#include "features/evaluation/first/vqEvaluationFirstScreens.h"

// The student evaluation while it is registered: the first design's entry of app 1162 and the second
// design's of apps 1230 and 1231.
class vqEvaluationRegistration : public vqFeatureRegistration {
public:
    static constexpr int kFirstDesignAppId = 1162;
    static constexpr int kSecondDesignAppIds[] = {1230, 1231};
    vqEvaluationRegistration();

private:
    vqAppEntryRegistration m_firstDesign;
    vqAppEntryRegistration m_secondDesign;
    vqAppEntryRegistration m_secondDesignCap;
    // The first design's children list, history, statistics, question editor and administration.
    vqEvaluationFirstScreens m_firstScreens;
};
