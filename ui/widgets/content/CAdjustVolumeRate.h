#pragma once

#include "engine/core/ccTypes.h"
#include "runtime/CVQEvent.h"
#include "ui/layers/CTouchLayer.h"

namespace cocos2d {
class CCLayerColor;
class CCSprite;
}  // namespace cocos2d

// A 0 to 100 percent slider: a track with its filled part and a knob that a press or a drag moves, and
// an optional caption under it. Every move fires 2001 with the slider and the percent (truncated); while
// the slider owns the platform's player it also sets the player's volume.
class CAdjustVolumeRate : public CTouchLayer {
public:
    static constexpr int kEventRateChanged = 2001;

    CREATE_FUNC(CAdjustVolumeRate);

    // caption: null for none, "@key" for a "RscStrings" text.
    bool Init(float width, float inset, float percent, const char* caption);
    // Moves the knob to the touch at a point of the running scene.
    void MoveKnobTo(const cocos2d::CCPoint& worldPoint);

    CVQEvent event;
    float percent = 0;
    cocos2d::ccColor3B trackColor = {166, 166, 166};
    cocos2d::ccColor3B fillColor = {182, 54, 53};
    cocos2d::ccColor3B labelColor = {120, 120, 120};
    cocos2d::CCLayerColor* track = nullptr;
    cocos2d::CCLayerColor* fill = nullptr;
    cocos2d::CCSprite* knob = nullptr;

private:
    void OnSliderTouch(cocos2d::CCNode* node, int phase);
};
