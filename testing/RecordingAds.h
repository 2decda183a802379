#pragma once

#include "base/vqJson.h"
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
    cocos2d::CCNode* CreateSlotView(int appId, int subId, int, int pagePosition,
                                    cocos2d::CCNode* parent) override {
        slotsAsked.push_back({appId, subId, pagePosition});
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
    // The feed zones by sub id: their start offset and interval.
    bool GetSlotInterval(int, int subId, int, int, int* startOffset, int* interval) override {
        auto found = feedZones.find(subId);
        *startOffset = found == feedZones.end() ? 0 : found->second.first;
        *interval = found == feedZones.end() ? 0 : found->second.second;
        return found != feedZones.end();
    }
    // Every slot view shows the one zone, known when zone is not 0.
    unsigned GetViewZoneId(cocos2d::CCNode* view) override { return view ? zone : 0; }
    bool HasZone(unsigned zoneId) override { return zone != 0 && zoneId == zone; }
    unsigned FindAdZoneByKey(int key) override {
        auto found = keyedZones.find(key);
        return found == keyedZones.end() ? 0 : found->second;
    }
    void SetZoneStyle(unsigned zoneId, const vqJson& style) override {
        std::string& text = zoneStyles[zoneId];
        text.clear();
        style.toString(&text);
    }

    std::vector<bool> starts;
    float tickSeconds = 0;
    std::vector<std::string> told;
    std::map<int, int> slotPlaces;
    float switchDelay = 0;
    std::vector<std::vector<int>> slotsAsked;  // app id, sub id, page position
    std::map<int, std::pair<int, int>> feedZones;
    unsigned zone = 0;
    std::map<unsigned, std::string> zoneStyles;
    std::map<int, unsigned> keyedZones;
};

}  // namespace vqtest
