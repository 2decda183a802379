/*
 * Builds small display nodes: wrapped labels, pictures clipped to a rectangle or disc, star rows
 * and tinted arrows. The clip functions reposition the node they are given and make it a child of
 * the returned clip node, so the caller adds the clip node in its place. A rating is first turned
 * into five star kinds, which CreateStarRow lays out through CreateStarSprite. Missing pictures
 * lead to a null or false result, or to a gap in a star row.
 */
#include "ui/common/vqDisplayNodes.h"

#include "engine/core/CCClippingNode.h"
#include "engine/core/CCDrawNode.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCSprite.h"

#include <algorithm>
#include <string>

namespace {

constexpr const char* kStarPictures[] = {"images/star/star_red.png", "images/star/star_halfred.png",
                                         "images/star/star_gray.png", "images/star/star_lightgray.png",
                                         "images/star/star_darkgray.png"};
constexpr const char* kArrowPicture = "images/ico/arrow.png";
constexpr const char* kDiscPicture = "images/btn/circleclip.png";
constexpr int kStarCount = 5;
// At 1 or above the stencil is its shape, whatever its alpha.
constexpr float kRectClipThreshold = 100;
// The weight every control's labels are made in.
constexpr int kControlLabelWeight = 700;

}  // namespace

cocos2d::CCLabelTTF* CreateWrappedLabel(const std::string& text, const char* font, float fontSize, float width,
                                        cocos2d::CCTextAlignment align, const cocos2d::ccColor3B& colour) {
    // A negative width is raised to 0, which means no wrapping; the height of 0 lets the label
    // grow with its lines.
    cocos2d::CCLabelTTF* label = cocos2d::CCLabelTTF::create(text.c_str(), font, fontSize,
                                                             cocos2d::CCSize(std::max(0.0f, width), 0), align, false,
                                                             false, kControlLabelWeight);
    if (label) {
        label->setColor(colour);
        label->ignoreAnchorPointForPosition(false);
        label->setAnchorPoint(cocos2d::CCPointZero);
    }
    return label;
}

cocos2d::CCClippingNode* CreateRectClipNode(const cocos2d::CCSize& size, cocos2d::CCNode* node) {
    if (!node)
        return nullptr;
    cocos2d::CCDrawNode* stencil = cocos2d::CCDrawNode::create();
    cocos2d::CCPoint corners[4] = {{0, 0}, {size.width, 0}, {size.width, size.height}, {0, size.height}};
    const cocos2d::ccColor4F white{1, 1, 1, 1};
    stencil->drawPolygon(corners, 4, white, 1, white);
    cocos2d::CCClippingNode* clip = cocos2d::CCClippingNode::create(stencil);
    clip->setInverted(false);
    clip->setAlphaThreshold(kRectClipThreshold);
    clip->setContentSize(size);
    clip->setAnchorPoint(cocos2d::CCPoint(0, 0));
    const cocos2d::CCSize& content = node->getContentSize();
    // The larger ratio wins, so the node covers the rectangle and the excess is clipped. A 200 by
    // 50 node in a 100 by 100 rectangle gets scale 2 and becomes 400 by 100, placed at x = -150.
    // An empty dimension counts as ratio 1, which avoids a division by zero. Any scale the node
    // had before is replaced.
    const float scale = std::max(content.width > 0 ? size.width / content.width : 1,
                                 content.height > 0 ? size.height / content.height : 1);
    node->setScale(scale);
    node->setAnchorPoint(cocos2d::CCPoint(0, 0));
    node->setPosition(cocos2d::CCPoint((size.width - content.width * scale) / 2,
                                       (size.height - content.height * scale) / 2));
    clip->addChild(node);
    return clip;
}

cocos2d::CCClippingNode* CreateCircleClipNode(cocos2d::CCNode* node) {
    if (!node)
        return nullptr;
    cocos2d::CCSprite* disc = cocos2d::CCSprite::create(kDiscPicture);
    // The picture is checked before the node is touched, so on failure the node keeps its anchor,
    // position and parent.
    if (!disc)
        return nullptr;
    // The node keeps its own scale here, and the disc is stretched to that scaled size; a node
    // that is not square is therefore clipped to an ellipse.
    const cocos2d::CCSize size(node->getContentSize().width * node->getScaleX(),
                               node->getContentSize().height * node->getScaleY());
    disc->setScaleX(size.width / disc->getContentSize().width);
    disc->setScaleY(size.height / disc->getContentSize().height);
    disc->setAnchorPoint(cocos2d::CCPoint(0, 0));
    disc->setPosition(cocos2d::CCPoint(0, 0));
    cocos2d::CCClippingNode* clip = cocos2d::CCClippingNode::create(disc);
    clip->setInverted(false);
    // With a threshold of 0, only the pixels of the disc picture that are not fully transparent
    // let the node show through.
    clip->setAlphaThreshold(0);
    clip->setContentSize(size);
    node->ignoreAnchorPointForPosition(false);
    node->setAnchorPoint(cocos2d::CCPoint(0, 0));
    node->setPosition(cocos2d::CCPoint(0, 0));
    clip->addChild(node);
    return clip;
}

cocos2d::CCSprite* CreateStarSprite(int kind) {
    if (kind < 0 || kind >= static_cast<int>(std::size(kStarPictures)))
        return nullptr;
    return cocos2d::CCSprite::create(kStarPictures[kind]);
}

cocos2d::CCNode* CreateStarRatingNode(float rating, float height) {
    const int whole = static_cast<int>(rating);
    // The fraction is cut, not rounded: 3.5 and 3.9 both show three full stars, a half and an
    // empty one, while 3.4 shows no half. Ratings above 5 fill all five stars and negative ones
    // leave them all empty.
    const bool half = rating - whole >= 0.5f;
    int kinds[kStarCount];
    for (int i = 1; i <= kStarCount; ++i) {
        kinds[i - 1] = whole >= i ? kStarFull : (i == whole + 1 && half ? kStarHalf : kStarEmpty);
    }
    return CreateStarRow(kinds, height);
}

cocos2d::CCNode* CreateStarRow(const int kinds[5], float height) {
    cocos2d::CCLayer* row = cocos2d::CCLayer::create();
    const float gap = height / 4;
    // At height 40 the gap is 10, the row is 5 * 40 + 4 * 10 = 240 wide, and the stars start at 0,
    // 50, 100, 150 and 200.
    row->setContentSize(cocos2d::CCSize(kStarCount * height + (kStarCount - 1) * gap, height));
    for (int i = 0; i < kStarCount; ++i) {
        cocos2d::CCSprite* star = CreateStarSprite(kinds[i]);
        // A kind without a picture leaves its place blank; the other stars keep their positions.
        if (!star)
            continue;
        // Scaled by its width, so a square picture exactly fills its height by height cell.
        star->setScale(height / star->getContentSize().width);
        star->setAnchorPoint(cocos2d::CCPoint(0, 0));
        star->setPosition(cocos2d::CCPoint(i * (height + gap), 0));
        // The star's index is its tag, by which a single star can be found in the row.
        row->addChild(star, 0, i);
    }
    return row;
}

cocos2d::CCSprite* CreateArrowSprite(const cocos2d::ccColor3B& color, int direction, const char* image) {
    cocos2d::CCSprite* arrow = cocos2d::CCSprite::create(image ? image : kArrowPicture);
    if (!arrow)
        return nullptr;
    switch (direction) {
        case 0:
            arrow->setRotation(270);
            break;
        case 1:
            arrow->setRotation(90);
            break;
        case 3:
            arrow->setRotation(180);
            break;
        default:
            break;
    }
    arrow->setColor(color);
    return arrow;
}

bool AddArrowToLabel(cocos2d::CCLabelTTF* label, const cocos2d::ccColor3B& color) {
    // A null label and a missing arrow picture both end in the same false result.
    cocos2d::CCSprite* arrow = label ? CreateArrowSprite(color, 2, nullptr) : nullptr;
    if (!arrow)
        return false;
    const cocos2d::CCSize& labelSize = label->getContentSize();
    const cocos2d::CCSize& arrowSize = arrow->getContentSize();
    const float scale = labelSize.height / arrowSize.height;
    // The arrow is drawn at 1.8 times the label's height, but its position uses the unenlarged
    // scale. For a 200 by 20 label and a 40 by 40 picture, scale is 0.5, the arrow is drawn 36
    // high and its centre sits at x = 190, y = 10. The label's own size does not change.
    arrow->setScale(1.8f * scale);
    arrow->setPosition(cocos2d::CCPoint(labelSize.width - arrowSize.width * scale / 2, labelSize.height / 2));
    label->addChild(arrow);
    return true;
}
