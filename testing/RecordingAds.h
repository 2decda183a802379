#pragma once

#include "ui/scene/vqAdServices.h"

#include <vector>

namespace vqtest {

// Stands in for the adverts: records each launch advert started, with its personalisation choice.
class RecordingAds : public vqAdServices {
public:
    // The launch advert runs until the test ends it.
    bool StartLaunch(bool personalised) override {
        starts.push_back(personalised);
        return true;
    }
    std::vector<bool> starts;
};

}  // namespace vqtest
