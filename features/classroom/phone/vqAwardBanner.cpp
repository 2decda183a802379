/*
 * Builds the banner from the bottom up: the text at the foot, a gap, then the row of avatars
 * centred over it. All sizes follow from the work area's width and the number of students.
 */
#include "features/classroom/phone/vqAwardBanner.h"

#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayer.h"
#include "ui/widgets/content/CLCImage.h"

#include <algorithm>

using namespace cocos2d;

namespace {

constexpr float kTextShare = 1.4f;

CCLabelTTF* MakeText(const std::string& text, float fontSize, float width, const ccColor3B& colour) {
    // Height 0 leaves the label free to grow with its wrapped lines.
    CCLabelTTF* label =
        CCLabelTTF::create(text.c_str(), "", fontSize, CCSize(width, 0), kCCTextAlignmentCenter);
    if (label) {
        label->setAnchorPoint(CCPointZero);
        label->setColor(colour);
    }
    return label;
}

}  // namespace

CCLayer* MakeAwardBanner(const std::vector<int>& shownIds, const std::string& text, float workWidth) {
    const size_t n = shownIds.size();
    // The avatars share 0.7 of the width, but none takes more than a quarter. For a width of 1000,
    // two students get cells of 250, so gap 50, side 200 and a row of 450; seven get cells of 100.
    // With no students the division is avoided, and the side still sizes the text.
    const float cell = n ? std::min(0.7f * workWidth / n, 0.25f * workWidth) : 0.25f * workWidth;
    const float gap = cell / 5;
    const float side = cell - gap;
    const float rowWidth = n ? n * (side + gap) - gap : side;
    CCLayer* row = CCLayer::create();
    row->setContentSize(CCSize(rowWidth, n ? side : 0));
    float x = 0;
    for (int id : shownIds) {
        CLCImage* avatar = CLCImage::create();
        avatar->InitWithRect(CCSize(side, side), ccp(x, 0), ccc3(255, 255, 255));
        avatar->SetUserLogo(id, false);
        row->addChild(avatar);
        x += side + gap;
    }
    // For the row of 450 the text may be 630 wide, which puts the row 90 in from the left.
    const float textWidth = kTextShare * rowWidth;
    CCLabelTTF* shadow = MakeText(text, side / 5, textWidth, ccc3(33, 33, 33));
    CCLabelTTF* label = MakeText(text, side / 5, textWidth, ccc3(255, 255, 255));
    const float textHeight = label ? label->getContentSize().height : 0;
    CCLayer* banner = CCLayer::create();
    banner->setContentSize(CCSize(textWidth, gap + row->getContentSize().height + textHeight));
    if (shadow) {
        // Two units right and down, and added before the white text so that it lies beneath.
        shadow->setPosition(ccp(2, -2));
        banner->addChild(shadow);
    }
    if (label)
        banner->addChild(label);
    row->setPosition(ccp((textWidth - rowWidth) / 2, textHeight + gap));
    banner->addChild(row);
    return banner;
}
