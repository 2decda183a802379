/*
 * Builds the text as its base class does, then puts the arrow on top; a missing picture leaves a
 * plain line.
 */
#include "features/blogs/show/CBlogContentsLine.h"

#include "engine/core/CCSprite.h"

#include <algorithm>

using namespace cocos2d;

bool CBlogContentsLine::BuildContent() {
    if (!CLCText::BuildContent())
        return false;
    const float height = getContentSize().height;
    CCSprite* arrow = CCSprite::create(kArrowPicture);
    if (!arrow || arrow->getContentSize().height <= 0 || height <= 0)
        return true;
    arrow->setScale(std::min(1.0f, height / arrow->getContentSize().height));
    arrow->setAnchorPoint(ccp(1, 0.5f));
    arrow->setPosition(ccp(rightEdge, height / 2));
    addChild(arrow);
    return true;
}
