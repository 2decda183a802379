/*
 * Wraps nodes and texts in a tinted frame, and pairs an icon with a text beside it.
 * MakeFramedLabel resolves its text, builds a label and hands it to MakeFramedNode, which does the
 * layout. Each result is a layer whose content size is set explicitly, so callers can place it by
 * that size.
 */
#include "ui/common/vqFramedNodes.h"

#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCSprite.h"
#include "engine/core/CCTexture2D.h"
#include "engine/core/extensions/CCScale9Sprite.h"
#include "runtime/vqTextTables.h"
#include "ui/common/CVQLabelTTF.h"

namespace {

constexpr const char* kFontName = "宋体";
constexpr int kBoldWeight = 700;
constexpr const char* kFramePicture = "images/btn/thinframe.png";
constexpr float kPaddingShare = 2.5f;

}  // namespace

cocos2d::CCLayer* MakeFramedNode(cocos2d::CCNode* node, const cocos2d::ccColor3B& color) {
    if (!node)
        return nullptr;
    node->ignoreAnchorPointForPosition(false);
    node->setAnchorPoint(cocos2d::CCPoint(0, 0));
    // Sizes include the node's own scale, which stays in force. A node 100 by 25 gets padding 10
    // and a layer of 120 by 45.
    const float width = node->getContentSize().width * node->getScaleX();
    const float height = node->getContentSize().height * node->getScaleY();
    const float padding = height / kPaddingShare;
    cocos2d::CCLayer* layer = cocos2d::CCLayer::create();
    const cocos2d::CCSize size(width + 2 * padding, height + 2 * padding);
    layer->setContentSize(size);
    cocos2d::extension::CCScale9Sprite* frame =
        cocos2d::extension::CCScale9Sprite::create(cocos2d::CCRect(3, 3, 26, 26), kFramePicture);
    // Without the frame picture the node is still returned, with the same size and padding. The
    // frame is added before the node so that it is drawn behind it.
    if (frame) {
        frame->setPreferredSize(size);
        frame->setPosition(cocos2d::CCPoint(size.width / 2, size.height / 2));
        frame->setColor(color);
        layer->addChild(frame);
    }
    node->setPosition(cocos2d::CCPoint(padding, padding));
    layer->addChild(node);
    return layer;
}

cocos2d::CCLayer* MakeFramedLabel(const char* text, float fontSize, const cocos2d::ccColor3B& color) {
    CVQLabelTTF* label = CVQLabelTTF::create(GetRscString(text), kFontName, fontSize, cocos2d::CCSize(0, 0),
                                             cocos2d::kCCTextAlignmentLeft,
                                             cocos2d::kCCVerticalTextAlignmentTop, true, false, kBoldWeight);
    if (!label)
        return nullptr;
    label->setColor(color);
    // Aliased sampling takes the nearest texel, so the small text is not blurred by smoothing.
    if (label->getTexture())
        label->getTexture()->setAliasTexParameters();
    return MakeFramedNode(label, color);
}

cocos2d::CCLayer* MakeIconTextNode(const char* iconPath, const char* text, float iconWidth, float fontSize,
                                   const cocos2d::ccColor3B& color, float gap, int textPlacement) {
    cocos2d::CCSprite* icon = iconPath ? cocos2d::CCSprite::create(iconPath) : nullptr;
    // The width check also protects the division that follows. Without an icon the result is null,
    // whereas a missing text or label still gives the icon alone.
    if (!icon || icon->getContentSize().width <= 0)
        return nullptr;
    icon->setScale(iconWidth / icon->getContentSize().width);
    const float iconHeight = icon->getContentSize().height * icon->getScale();
    cocos2d::CCLayer* layer = cocos2d::CCLayer::create();
    layer->setContentSize(cocos2d::CCSize(iconWidth, iconHeight));
    icon->setPosition(cocos2d::CCPoint(iconWidth / 2, iconHeight / 2));
    layer->addChild(icon);
    if (!text || !*text)
        return layer;
    cocos2d::CCLabelTTF* label = cocos2d::CCLabelTTF::create(text, kFontName, fontSize);
    if (!label)
        return layer;
    label->setColor(color);
    const cocos2d::CCSize labelSize = label->getContentSize();
    // For an icon 40 high and a text 20 high, placement 0 centres the text at 30, flush with the
    // icon's top, 1 at 20, and other values at 10, flush with its bottom.
    const float centreY = textPlacement == 0   ? (iconHeight + labelSize.height) / 2
                          : textPlacement == 1 ? iconHeight / 2
                                               : (iconHeight - labelSize.height) / 2;
    label->setPosition(cocos2d::CCPoint(iconWidth + gap + labelSize.width / 2, centreY));
    // Only the width grows to take in the text; a text taller than the icon extends beyond the
    // layer's height.
    layer->setContentSize(cocos2d::CCSize(iconWidth + gap + labelSize.width, iconHeight));
    layer->addChild(label);
    return layer;
}
