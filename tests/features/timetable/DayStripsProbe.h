#pragma once

#include "engine/core/CCNode.h"
#include "engine/core/extensions/CCScrollView.h"
#include "testing/EngineHarness.h"

#include <vector>

namespace vqtest {

// The sideways day strips of a timetable (tag 1000 in the header and in each row), as a test sees them.
struct DayStripsProbe {
    std::vector<cocos2d::extension::CCScrollView*> strips;

    void add(cocos2d::CCNode* holder) {
        if (auto* strip = dynamic_cast<cocos2d::extension::CCScrollView*>(holder->getChildByTag(1000)))
            strips.push_back(strip);
    }
    // As in a window too narrow for the day columns.
    void narrow(float width) const {
        for (auto* strip : strips)
            strip->setViewSize(cocos2d::CCSize(width, strip->getViewSize().height));
    }
    std::vector<float> offsets() const {
        std::vector<float> found;
        for (auto* strip : strips)
            found.push_back(strip->getContentOffset().x);
        return found;
    }
    float lowest() const { return strips.front()->minContainerOffset().x; }
};

// A fast swipe to the left from the point, released while still moving.
inline void SwipeLeft(EngineHarness& harness, cocos2d::CCPoint from, float step = 40) {
    harness.touchBegin(from);
    for (int i = 1; i <= 4; ++i) {
        harness.touchMove(cocos2d::CCPoint(from.x - step * i, from.y));
        harness.step();
    }
    harness.touchEnd(cocos2d::CCPoint(from.x - step * 4, from.y));
}

inline float WorldX(cocos2d::CCNode* node) {
    return node->convertToWorldSpace(cocos2d::CCPointZero).x;
}

constexpr const char* kDayHeaderNames[] = {"CheckBox_monday",   "CheckBox_tuesday", "CheckBox_wednesday",
                                           "CheckBox_thursday", "CheckBox_friday",  "CheckBox_saturday",
                                           "CheckBox_sunday"};

inline cocos2d::CCPoint CentreOf(cocos2d::CCNode* node) {
    return node->convertToWorldSpace(
        cocos2d::CCPoint(node->getContentSize().width / 2, node->getContentSize().height / 2));
}

}  // namespace vqtest
