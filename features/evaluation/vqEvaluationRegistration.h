#pragma once

#include "app/public/vqAppEntry.h"
#include "app/public/vqFeatureRegistration.h"
#include "features/evaluation/first/vqEvaluationFirstScreens.h"

// The student evaluation while it is registered: the first design's entry of app 1162.
class vqEvaluationRegistration : public vqFeatureRegistration {
public:
    static constexpr int kFirstDesignAppId = 1162;
    vqEvaluationRegistration();

private:
    vqAppEntryRegistration m_firstDesign;
    // The first design's children list, history, statistics, question editor and administration.
    vqEvaluationFirstScreens m_firstScreens;
};
