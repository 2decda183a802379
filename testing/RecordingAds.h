#pragma once

#include "ui/scene/vqAdServices.h"

#include <string>
#include <vector>

namespace vqtest {

// Stands in for the adverts: records each launch advert started, with its personalisation choice, the
// ticks it was given and, by name, what it was told.
class RecordingAds : public vqAdServices {
public:
    // The launch advert runs until the test ends it.
    bool StartLaunch(bool personalised) override {
        starts.push_back(personalised);
        return true;
    }
    void Tick(float seconds) override { tickSeconds += seconds; }
    void NoteInteraction() override { told.push_back("interaction"); }
    void NoteBackground() override { told.push_back("background"); }
    void NoteForeground() override { told.push_back("foreground"); }
    void OnReturnToForeground() override { told.push_back("return"); }

    std::vector<bool> starts;
    float tickSeconds = 0;
    std::vector<std::string> told;
};

}  // namespace vqtest
