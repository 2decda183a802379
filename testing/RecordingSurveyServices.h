#pragma once

#include "app/public/vqSurveyServices.h"

#include <functional>
#include <utility>
#include <vector>

namespace vqtest {

// The surveys' audience selector as a test sees it: every opening with the selection it was given, and the
// answer the test chooses through answer().
class RecordingSurveyServices : public vqSurveyServices {
public:
    struct Opening {
        SelectorRange current;
        int appId = 0;
        int rangeMask = 0;
        bool splitClasses = false;
    };

    bool OpenAudienceSelector(const SelectorRange& current, cocos2d::CCObject*,
                              std::function<void(const SelectorRange&)> done, int appId, int rangeMask,
                              bool splitClasses) override {
        openings.push_back({current, appId, rangeMask, splitClasses});
        pending = std::move(done);
        return opens;
    }
    // The user confirms the range in the selector last opened.
    void answer(const SelectorRange& range) {
        if (pending)
            pending(range);
    }

    std::vector<Opening> openings;
    std::function<void(const SelectorRange&)> pending;
    bool opens = true;
};

}  // namespace vqtest
