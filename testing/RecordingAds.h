#pragma once

#include "engine/core/CCLayerColor.h"
#include "ui/scene/vqAdServices.h"

#include <map>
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
    // A slot of a page position listed in slotPlaces shows a coloured view; its zone asks for that place.
    cocos2d::CCNode* CreateSlotView(int, int, int, int pagePosition, cocos2d::CCNode* parent) override {
        if (!slotPlaces.count(pagePosition) || !parent)
            return nullptr;
        cocos2d::CCLayerColor* view = cocos2d::CCLayerColor::create(cocos2d::ccc4(200, 80, 40, 255));
        parent->addChild(view);
        return view;
    }
    int GetSlotPosition(int, int, int, int pagePosition) override {
        auto found = slotPlaces.find(pagePosition);
        return found == slotPlaces.end() ? -1 : found->second;
    }
    float GetSlotSwitchDelay(cocos2d::CCNode*) override { return switchDelay; }

    std::vector<bool> starts;
    float tickSeconds = 0;
    std::vector<std::string> told;
    std::map<int, int> slotPlaces;
    float switchDelay = 0;
};

}  // namespace vqtest
