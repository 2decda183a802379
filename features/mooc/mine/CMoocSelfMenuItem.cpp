/*
 * Builds a white row with an optional icon and a text, sized from the text's height. SetItem must
 * run before the row is built, because BuildContent reads the text, icon path, gap and width it
 * stores. The tap event passes the row itself, so a handler can read its text.
 */
#include "features/mooc/mine/CMoocSelfMenuItem.h"

#include "engine/core/CCLayerColor.h"
#include "engine/core/CCSprite.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/CVQLabelTTF.h"

#include <algorithm>

using namespace cocos2d;

namespace {

constexpr ccColor3B kText = {33, 33, 33};
constexpr int kTouchEnded = 2;

}  // namespace

bool CMoocSelfMenuItem::SetItem(float width, const char* label, const char* iconPath) {
    text = label ? GetRscString(label) : "";
    icon = iconPath ? iconPath : "";
    if (gap <= 0)
        gap = 30 * GetScreenStateServices().GetDesignScale();
    if (width > 0)
        SetLayoutWidth(width);
    return true;
}

bool CMoocSelfMenuItem::BuildContent() {
    CVQLabelTTF* label = CVQLabelTTF::create(
        text.c_str(), kControlFont, 45 * GetScreenStateServices().GetFontScale(), CCSizeZero,
        kCCTextAlignmentLeft, kCCVerticalTextAlignmentCenter, true, false, kControlFontWeight);
    if (!label)
        return false;
    label->setColor(kText);
    const float width = contentWidth > 0 ? contentWidth : layoutWidth;
    const float textHeight = label->getContentSize().height;
    CCSprite* picture = icon.empty() ? nullptr : CCSprite::create(icon.c_str());
    float iconWidth = 0;
    // The check keeps the division below from a zero height. The icon is scaled to the text's
    // height: for a text 40 high, a 100 x 80 icon gets scale 0.5 and is 50 wide.
    if (picture && picture->getContentSize().height > 0) {
        picture->setScale(textHeight / picture->getContentSize().height);
        iconWidth = picture->getContentSize().width * picture->getScale();
    }
    const float height = textHeight + 2 * gap;
    CCLayerColor* row = CCLayerColor::create(ccc4(255, 255, 255, 255), width, height);
    if (picture) {
        picture->setAnchorPoint(ccp(0, 0.5f));
        picture->setPosition(ccp(gap, height / 2));
        row->addChild(picture);
    }
    label->setAnchorPoint(ccp(0, 0.5f));
    // With a gap of 30 and an icon 50 wide the text starts at 110, without an icon at 30.
    label->setPosition(ccp(gap + (picture ? iconWidth + gap : 0), height / 2));
    row->addChild(label);
    addChild(row);
    contentNode = row;
    AddTouchNode(row, this, touchnode_selector(CMoocSelfMenuItem::OnRowTouch), false);
    return true;
}

void CMoocSelfMenuItem::OnRowTouch(CCNode*, int phase) {
    if (phase == kTouchEnded)
        event.Fire(kEventItemTouch, this, nullptr);
}
