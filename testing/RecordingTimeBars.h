#pragma once

#include "engine/core/CCLayer.h"
#include "testing/ScopedService.h"
#include "ui/common/vqTimeBarServices.h"

#include <vector>

namespace vqtest {

// A media time bar of a fixed height that records what its control asks of it.
class RecordingTimeBar : public cocos2d::CCLayer, public vqTimeBar {
public:
    static constexpr float kHeight = 30;

    CVQEvent& GetEvent() override { return event; }
    void SetPlayState(int stateId) override { playStates.push_back(stateId); }
    int GetPlayState() const override { return playStates.empty() ? layout.playStateId : playStates.back(); }
    void SetCurrentTime(float seconds) override { times.push_back(seconds); }
    void ArmExtraButton() override { ++armed; }

    vqTimeBarLayout layout;
    CVQEvent event;
    std::vector<int> playStates;
    std::vector<float> times;
    int armed = 0;
};

// Makes recording bars and keeps the specs they were made for.
class RecordingTimeBars : public vqTimeBarServices {
public:
    cocos2d::CCNode* CreateTimeBar(const vqTimeBarLayout& layout) override {
        auto* bar = new RecordingTimeBar();
        bar->init();
        bar->autorelease();
        bar->layout = layout;
        bar->setContentSize(cocos2d::CCSize(layout.width, RecordingTimeBar::kHeight));
        made.push_back(bar);
        return bar;
    }

    std::vector<RecordingTimeBar*> made;  // autoreleased: valid while their control holds them

private:
    ScopedService<vqTimeBarServices> registration_{this};
};

}  // namespace vqtest
