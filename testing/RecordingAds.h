#pragma once

#include "app/vqAdServices.h"

#include <vector>

namespace vqtest {

// Stands in for the adverts: records each launch advert started, with its personalisation choice.
class RecordingAds : public vqAdServices {
public:
    void StartLaunch(bool personalised) override { starts.push_back(personalised); }
    std::vector<bool> starts;
};

}  // namespace vqtest
