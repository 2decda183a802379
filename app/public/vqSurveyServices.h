#pragma once

#include "app/public/SelectorRange.h"
#include "runtime/vqServiceSlot.h"

#include <functional>
#include <string>

namespace cocos2d {
class CCObject;
}

// The surveys feature's audience selector, which other features borrow to pick receivers. Until the
// feature registers it nothing can be picked.
class vqSurveyServices {
public:
    static constexpr const char* kServiceName = "vqSurveyServices";
    virtual ~vqSurveyServices() = default;

    // Shows the selector prefilled with current for the app (lists: 0 areas, 1 schools, 2 other zones, 3
    // classes when splitClasses, else users, 4 bureau codes); rangeMask 0 lets the app's powers decide the
    // categories. done hears the range chosen. The owner is held while the selector is open and done is not
    // called once nobody else holds it. False when no selector is shown.
    virtual bool OpenAudienceSelector(const SelectorRange& /*current*/, cocos2d::CCObject* /*owner*/,
                                      std::function<void(const SelectorRange&)> /*done*/, int /*appId*/,
                                      int /*rangeMask*/, bool /*splitClasses*/) {
        return false;
    }
    // The names of a chosen range's items joined by the separator; classesSplit as the range was chosen.
    virtual std::string DescribeSelection(const SelectorRange& /*range*/, const char* /*separator*/,
                                          bool /*classesSplit*/) {
        return std::string();
    }
};

inline vqSurveyServices& GetSurveyServices() {
    return vqServiceSlot<vqSurveyServices>::get();
}
