/*
 * Builds two kinds of row by hand: a centred heading between mirrored ornaments, and wrapping text
 * beside an icon. Init only stores what to show; BuildContent measures the scaled pieces, places
 * them by their centres in a new layer and publishes that layer as contentNode. Nothing is
 * attached to the control until the required pieces exist, so a failed build adds no child.
 */
#include "ui/widgets/controls/CLCTitleWithIcon.h"

#include "engine/core/CCLayer.h"
#include "engine/core/CCSprite.h"
#include "runtime/vqTextTables.h"
#include "ui/common/CVQLabelTTF.h"

#include <algorithm>

using namespace cocos2d;

namespace {

constexpr float kOrnamentGap = 60;
constexpr float kTitleFontSize = 40;
constexpr ccColor3B kTitleColour = {70, 70, 70};
// The ornaments may reach this share of the heading's height.
constexpr float kOrnamentShare = 0.9f;
constexpr float kIconWidthInFonts = 1.4f;

float ShownWidth(CCNode* node) { return node ? node->getContentSize().width * node->getScaleX() : 0; }
float ShownHeight(CCNode* node) { return node ? node->getContentSize().height * node->getScaleY() : 0; }

// An icon scaled to the heading's height; null without a path or a picture.
CCSprite* HeadingIcon(const std::string& path, float height) {
    CCSprite* icon = path.empty() ? nullptr : CCSprite::create(path.c_str());
    if (icon && icon->getContentSize().height > 0)
        icon->setScale(height / icon->getContentSize().height);
    return icon;
}

// Takes the centre of the node, not its corner. Null is skipped, so optional icons can be passed
// without a test.
void PlaceAt(CCNode* node, CCNode* parent, float centreX, float centreY) {
    if (!node)
        return;
    node->setPosition(ccp(centreX, centreY));
    parent->addChild(node);
}

}  // namespace

CLCTitleWithIcon::CLCTitleWithIcon() {
    gap = borderGap = lrBorderGap = kOrnamentGap * designScale;
    tbBorderGap = borderRatio * kOrnamentGap * designScale;
}

bool CLCTitleWithIcon::Init(const char* text, const char* ornament, float width) {
    setOpacity(255);
    if (width != 0)
        layoutWidth = width;
    title = GetRscString(text);
    ornamentPath = ornament ? ornament : "";
    return true;
}

bool CLCTitleWithIcon::BuildContent() {
    // A node can have only one parent, so each side needs its own sprite. The right one is tried
    // only once the left has loaded, which lets the single test of right cover both.
    CCSprite* left = ornamentPath.empty() ? nullptr : CCSprite::create(ornamentPath.c_str());
    CCSprite* right = left ? CCSprite::create(ornamentPath.c_str()) : nullptr;
    if (!right)
        return false;
    right->setFlipX(true);
    CVQLabelTTF* label = CVQLabelTTF::create(title.c_str(), kControlFont, kTitleFontSize * designScale, CCSizeZero,
                                             kCCTextAlignmentCenter, kCCVerticalTextAlignmentTop, true, false,
                                             kControlFontWeight);
    if (!label)
        return false;
    label->setColor(kTitleColour);
    const float lw = label->getContentSize().width, lh = label->getContentSize().height;
    CCSprite* leading = HeadingIcon(leadingIconPath, lh);
    CCSprite* trailing = HeadingIcon(trailingIconPath, lh);
    // Ornaments are shrunk but never enlarged. With a heading 50 high, an ornament 90 high gets 45
    // / 90 = 0.5, while one 30 high would get 1.5 and so keeps its own size.
    const float share = left->getContentSize().height > 0 ? lh * kOrnamentShare / left->getContentSize().height : 1;
    if (share < 1) {
        left->setScale(share);
        right->setScale(share);
    }
    const float g = gap, ow = ShownWidth(left), wb = ShownWidth(leading), wa = ShownWidth(trailing);
    // Must add up the same steps that x takes below, or the row is off centre. With g 60,
    // ornaments 100, a leading icon 40 and a label 200 wide, the total is 590; in a content width
    // of 690 x starts at 50 and the right ornament ends at 640. A total above the content width
    // makes x negative, and the row overhangs both sides equally.
    const float total =
        g + ow + (leading ? wb + g / 2 : 0) + lw + (trailing ? g / 2 + wa : 0) + g + ow;
    CCLayer* row = CCLayer::create();
    row->setContentSize(CCSize(contentWidth, lh));
    const float middle = lh / 2;
    float x = (contentWidth - total) / 2;
    PlaceAt(left, row, x + ow / 2, middle);
    x += ow + g;
    // Taken before x moves past the icon, because the icon itself is added only after the label
    // and ornaments.
    const float leadingCentre = x + wb / 2;
    if (leading)
        x += wb + g / 2;
    PlaceAt(label, row, x + lw / 2, middle);
    x += lw;
    float trailingCentre = 0;
    if (trailing) {
        trailingCentre = x + g / 2 + wa / 2;
        x += g / 2 + wa;
    }
    PlaceAt(right, row, x + g + ow / 2, middle);
    PlaceAt(leading, row, leadingCentre, middle);
    PlaceAt(trailing, row, trailingCentre, middle);
    addChild(row);
    contentNode = row;
    setOpacity(0);
    return true;
}

CLCIconText::CLCIconText() { fontSize = 35 * designScale; }

bool CLCIconText::Init(const char* newText, const char* icon, float width) {
    setOpacity(255);
    if (width != 0)
        layoutWidth = width;
    text = GetRscString(newText);
    if (icon)
        iconPath = icon;
    return true;
}

bool CLCIconText::BuildContent() {
    CCSprite* icon = iconPath.empty() ? nullptr : CCSprite::create(iconPath.c_str());
    float x = textIndent;
    if (icon && icon->getContentSize().width > 0) {
        // Scaled by width, not height: a font size of 35 gives an icon 49 wide, and with a gap of
        // 20 the text starts at 59. That start replaces textIndent instead of adding to it, so
        // repeated builds don't push the text further right.
        icon->setScale(kIconWidthInFonts * fontSize / icon->getContentSize().width);
        x = ShownWidth(icon) + gap / 2;
    }
    // The text wraps in what the icon leaves of the width, held at 0 or more. Its resulting height
    // is read back below, so the row fits the taller of icon and text.
    CVQLabelTTF* label =
        CVQLabelTTF::create(text.c_str(), kControlFont, fontSize, CCSize(std::max(0.0f, contentWidth - x), 0),
                            kCCTextAlignmentLeft, kCCVerticalTextAlignmentTop, false, false, kControlFontWeight);
    if (!label)
        return false;
    label->setColor(textColor);
    const float rowHeight = std::max(ShownHeight(icon), label->getContentSize().height);
    CCLayer* row = CCLayer::create();
    row->setContentSize(CCSize(contentWidth, rowHeight));
    PlaceAt(icon, row, ShownWidth(icon) / 2, rowHeight / 2);
    textIndent = x;
    PlaceAt(label, row, x + label->getContentSize().width / 2, rowHeight / 2);
    addChild(row);
    contentNode = row;
    return true;
}
