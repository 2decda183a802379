/*
 * Shows a horizontal slider, with an optional caption below it, and turns touches into a
 * percentage from 0 to 100. Init builds the track and makes the fill and knob its children, so
 * both are placed in track coordinates. Touches then go through OnSliderTouch to MoveKnobTo, which
 * moves both, stores the percentage, passes it on as the media volume if this object owns the
 * media, and fires the event. The colours must be set before Init, which reads them.
 */
#include "ui/widgets/content/CAdjustVolumeRate.h"

#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCSprite.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCBase.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;

namespace {

constexpr const char* kKnobPicture = "images/multicontent/bgmdrag.png";
constexpr float kCaptionFontSize = 25;

}  // namespace

bool CAdjustVolumeRate::Init(float width, float inset, float startPercent, const char* caption) {
    const float scale = GetScreenStateServices().GetDesignScale();
    // Cut to a whole number: a scale of 1.25 gives 12, not 12.5.
    const float height = static_cast<float>(static_cast<int>(scale * 10));
    const float trackWidth = std::max(0.0f, width - 2 * inset);
    percent = std::clamp(startPercent, 0.0f, 100.0f);
    CCLayer* slider = CCLayer::create();
    // The slider layer takes the touches and is larger than the bar: an inset of 20 around a
    // height of 10 makes it 50 tall, so a finger need not hit the thin track itself.
    slider->setContentSize(CCSize(width, 2 * inset + height));
    track = CCLayerColor::create(ccc4(trackColor.r, trackColor.g, trackColor.b, 255), trackWidth, height);
    track->setPosition(ccp(inset, inset));
    slider->addChild(track);
    fill = CCLayerColor::create(ccc4(fillColor.r, fillColor.g, fillColor.b, 255), trackWidth * percent / 100,
                                height);
    track->addChild(fill);
    knob = CCSprite::create(kKnobPicture);
    // Without its picture the slider still works, showing just the fill.
    if (knob) {
        knob->setScale(scale);
        knob->setPosition(ccp(trackWidth * percent / 100, height / 2));
        track->addChild(knob, 1);
    }
    float raise = 0;
    if (caption) {
        const float fontSize = kCaptionFontSize * GetScreenStateServices().GetFontScale();
        CCLabelTTF* label = CCLabelTTF::create(GetRscString(caption), CLCBase::kControlFont, fontSize, false,
                                               false, CLCBase::kControlFontWeight);
        label->setColor(labelColor);
        label->setAnchorPoint(CCPointZero);
        label->setPosition(CCPointZero);
        addChild(label);
        // Lets the slider's empty lower inset overlap the caption by a third: a label 30 high with
        // an inset of 15 raises it by 25.
        raise = label->getContentSize().height - inset / 3;
    }
    slider->setPosition(ccp(0, raise));
    addChild(slider);
    setContentSize(CCSize(width, raise + slider->getContentSize().height));
    AddTouchNode(slider, this, touchnode_selector(CAdjustVolumeRate::OnSliderTouch), false);
    return true;
}

void CAdjustVolumeRate::OnSliderTouch(CCNode* /*node*/, int phase) {
    // Moves outside the node count too, so a drag that strays off the slider keeps control of the
    // knob.
    if (phase == kTouchNodeBegan || phase == kTouchNodeMovedInside || phase == kTouchNodeMovedOutside)
        MoveKnobTo(GetLastTouchLocation());
}

void CAdjustVolumeRate::MoveKnobTo(const CCPoint& worldPoint) {
    const float trackWidth = track->getContentSize().width;
    // A track without width has no positions to choose from and would divide by zero below.
    if (trackWidth <= 0)
        return;
    // Touches past an end stick to it: on a track 200 wide, x = 250 becomes 200 and gives 100
    // percent, while x = 50 gives 25.
    const float x = std::clamp(track->convertToNodeSpace(worldPoint).x, 0.0f, trackWidth);
    if (knob)
        knob->setPositionX(x);
    fill->setContentSize(CCSize(x, track->getContentSize().height));
    percent = x * 100 / trackWidth;
    if (GetPlatformInterface().IsMediaOwner(this))
        GetPlatformInterface().SetMediaVolume(percent / 100);
    // The event carries whole percents in its pointer argument, so 37.8 arrives as 37; the percent
    // field keeps the fraction.
    event.Fire(kEventRateChanged, this, reinterpret_cast<void*>(static_cast<intptr_t>(percent)));
}
