#pragma once

#include "app/public/vqSurveyServices.h"

// The surveys' audience selector lent to other features: opens NewResearchSelectorOpt for them and
// describes their ranges.
class vqSurveyAudienceSelector : public vqSurveyServices {
public:
    bool OpenAudienceSelector(const SelectorRange& current, cocos2d::CCObject* owner,
                              std::function<void(const SelectorRange&)> done, int appId, int rangeMask,
                              bool splitClasses) override;
    std::string DescribeSelection(const SelectorRange& range, const char* separator, bool classesSplit) override;
};
