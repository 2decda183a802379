/*
 * Builds nodes out of a picture and a line of text. Each builder gets its label from FaceLabel and
 * its picture from Picture, measures them, places them inside a parent node and returns that. Sums
 * use ScaledSize because a node's content size does not follow its scale. In MakeIconTextNode the
 * label decides how large the picture gets; in the other two the picture sets the height.
 */
#include "ui/widgets/controls/vqItemFaces.h"

#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCSprite.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCBase.h"

#include <algorithm>

using namespace cocos2d;

namespace {

constexpr const char* kSearchPicture = "images/btn/search.png";
constexpr int kIconTag = 1;
constexpr int kLabelTag = 2;

CCLabelTTF* FaceLabel(const char* text, float fontSize, const ccColor3B& colour) {
    CCLabelTTF* label = CCLabelTTF::create(GetRscString(text ? text : ""), CLCBase::kControlFont, fontSize, false,
                                           false, CLCBase::kControlFontWeight);
    label->setColor(colour);
    // With the anchor at the bottom left, the positions worked out below are those of the label's
    // lower left corner.
    label->setAnchorPoint(CCPointZero);
    label->setTag(kLabelTag);
    return label;
}

// A null node counts as 0 by 0, so the sums still work when a picture is missing.
CCSize ScaledSize(CCNode* node) {
    return node ? CCSize(node->getContentSize().width * node->getScaleX(),
                         node->getContentSize().height * node->getScaleY())
                : CCSize(0, 0);
}

CCSprite* Picture(const char* path) {
    CCSprite* sprite = path && *path ? CCSprite::create(path) : nullptr;
    if (sprite) {
        sprite->setAnchorPoint(CCPointZero);
        sprite->setTag(kIconTag);
    }
    return sprite;
}

float FaceGap() {
    return 20 * GetScreenStateServices().GetDesignScale();
}

}  // namespace

CCLayerColor* MakeIconTextNode(const ccColor3B& textColour, const char* iconPath, const char* text, float fontSize) {
    CCLayerColor* face = CCLayerColor::create(ccc4(0, 0, 0, 0));
    CCLabelTTF* label = FaceLabel(text, fontSize, textColour);
    const CCSize labelSize = label->getContentSize();
    CCSprite* icon = Picture(iconPath);
    if (icon) {
        const float own = icon->getContentSize().height;
        // With a label 50 high and a picture 120 high the scale is 1.2 * 50 / 120 = 0.5, which
        // shows the picture 60 high. A picture without height gets scale 0 instead of a division
        // by zero.
        icon->setScale(own > 0 ? 1.2f * labelSize.height / own : 0);
    }
    const CCSize iconSize = ScaledSize(icon);
    // An icon 60 wide, a gap of 20 and a label 200 wide make 280, so the label below starts at 280
    // - 200 = 80. Without an icon the gap remains.
    const CCSize size(iconSize.width + labelSize.width + FaceGap(), std::max(iconSize.height, labelSize.height));
    if (icon) {
        icon->setPosition(ccp(0, (size.height - iconSize.height) / 2));
        face->addChild(icon);
    }
    label->setPosition(ccp(size.width - labelSize.width, (size.height - labelSize.height) / 2));
    face->addChild(label);
    face->setContentSize(size);
    return face;
}

CCLayerColor* MakeSearchTextNode(const ccColor3B& iconColour, const ccColor3B& textColour, const char* text,
                                 float fontSize) {
    CCLayerColor* face = CCLayerColor::create(ccc4(0, 0, 0, 0));
    CCLabelTTF* label = FaceLabel(text, fontSize, textColour);
    const CCSize labelSize = label->getContentSize();
    CCSprite* icon = Picture(kSearchPicture);
    if (icon) {
        icon->setColor(iconColour);
        icon->setPosition(CCPointZero);
        face->addChild(icon);
    }
    const CCSize iconSize = ScaledSize(icon);
    // The picture keeps its own size here. If it is 60 high and the label 40, the label's bottom
    // sits at 10.
    label->setPosition(ccp(iconSize.width + FaceGap(), (iconSize.height - labelSize.height) / 2));
    face->addChild(label);
    face->setContentSize(CCSize(iconSize.width + FaceGap() + labelSize.width, iconSize.height));
    return face;
}

CCLayer* MakeImageTextNode(const ccColor3B& textColour, const char* imagePath, const char* text, float scale) {
    if (scale <= 0)
        scale = GetScreenStateServices().GetDesignScale();
    // Loaded before the face is made, so a failure returns with nothing half built.
    CCSprite* image = Picture(imagePath);
    if (!image)
        return nullptr;
    image->setScale(scale);
    const CCSize size = ScaledSize(image);
    CCLayer* face = CCLayer::create();
    // A CCLayer ignores its anchor point when it is positioned; with this off, a caller's
    // setPosition places the anchor point instead of the lower left corner.
    face->ignoreAnchorPointForPosition(false);
    face->setContentSize(size);
    // Replaces the corner anchor that Picture set, so that image and label share one centre.
    image->setAnchorPoint(ccp(0.5f, 0.5f));
    image->setPosition(ccp(size.width / 2, size.height / 2));
    face->addChild(image);
    // The font follows the shown height, not the file's: a picture 100 high at scale 0.8 gives a
    // font size of 40.
    CCLabelTTF* label = FaceLabel(text, size.height / 2, textColour);
    label->setAnchorPoint(ccp(0.5f, 0.5f));
    label->setPosition(ccp(size.width / 2, size.height / 2));
    face->addChild(label);
    return face;
}
