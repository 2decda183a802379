/*
 * Lays out a title row from a label and, when asked for, a back arrow scaled to the text. SetTitle
 * has to run before the build, as it supplies the text, the arrow flag, the gap and the width that
 * BuildContent reads. A touch that ends on the arrow is passed on as kEventBack.
 */
#include "features/mooc/stats/CMoocStatTitle.h"

#include "engine/core/CCLayerColor.h"
#include "engine/core/CCSprite.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/common/CVQLabelTTF.h"

#include <algorithm>

using namespace cocos2d;

namespace {

constexpr ccColor3B kText = {33, 33, 33};
constexpr int kTouchEnded = 2;
constexpr size_t kMaxTitle = 200;

}  // namespace

void CMoocStatTitle::SetTitle(const std::string& title, bool back, float width) {
    text = title.substr(0, kMaxTitle);
    withBack = back;
    // A gap set earlier by the caller is kept; the default fills in when there is none.
    if (gap <= 0)
        gap = 20 * GetScreenStateServices().GetDesignScale();
    if (width > 0)
        SetLayoutWidth(width);
}

bool CMoocStatTitle::BuildContent() {
    CVQLabelTTF* label = CVQLabelTTF::create(
        text.c_str(), kControlFont, 40 * GetScreenStateServices().GetFontScale(), CCSizeZero,
        kCCTextAlignmentLeft, kCCVerticalTextAlignmentCenter, true, false, kControlFontWeight);
    if (!label)
        return false;
    label->setColor(kText);
    const float width = contentWidth > 0 ? contentWidth : layoutWidth;
    const float textHeight = label->getContentSize().height;
    CCSprite* arrow = withBack ? CCSprite::create("images/ico/back.png") : nullptr;
    float arrowWidth = 0;
    float height = textHeight + 2 * gap;
    // The height test also guards the division below. For text 40 high and an image 30 high the
    // scale is 2, so the arrow is 60 high; with a gap of 20 the row stays at 80.
    if (arrow && arrow->getContentSize().height > 0) {
        arrow->setScale(1.5f * textHeight / arrow->getContentSize().height);
        arrow->setColor(kText);
        arrowWidth = arrow->getContentSize().width * arrow->getScale();
        height = std::max(height, arrow->getContentSize().height * arrow->getScale());
    }
    CCLayerColor* row = CCLayerColor::create(ccc4(255, 255, 255, 255), width, height);
    // Cleared first, so a build without an arrow does not keep a pointer to an earlier one.
    backArrow = nullptr;
    if (arrow) {
        arrow->setAnchorPoint(ccp(0, 0.5f));
        arrow->setPosition(ccp(gap, height / 2));
        row->addChild(arrow);
        backArrow = arrow;
        AddTouchNode(arrow, this, touchnode_selector(CMoocStatTitle::OnBackTouch), false);
    }
    label->setAnchorPoint(ccp(0, 0.5f));
    // With a gap of 20 and an arrow 36 wide the text starts at 76, without an arrow at 20.
    label->setPosition(ccp(gap + (arrow ? arrowWidth + gap : 0), height / 2));
    row->addChild(label);
    addChild(row);
    contentNode = row;
    return true;
}

void CMoocStatTitle::OnBackTouch(CCNode*, int phase) {
    if (phase == kTouchEnded)
        event.Fire(kEventBack, this, nullptr);
}
