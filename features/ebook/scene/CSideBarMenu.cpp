/*
 * Builds a bar over a stretched picture: the factory returns an autoreleased menu, and the set-up
 * step fails if the picture cannot be loaded or has no height.
 */
#include "features/ebook/scene/CSideBarMenu.h"

#include "engine/core/CCSprite.h"
#include "engine/core/CCTexture2D.h"

using namespace cocos2d;

CSideBarMenu* CSideBarMenu::create() {
    auto* menu = new CSideBarMenu();
    if (!menu->init()) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

bool CSideBarMenu::InitWithImage(float height, const char* image, bool mirrored) {
    CCSprite* background = image ? CCSprite::create(image) : nullptr;
    if (!background || background->getContentSize().height <= 0)
        return false;
    background->getTexture()->setAliasTexParameters();
    background->setFlipX(mirrored);
    // A 300-high picture in a 600-high bar gets scale 2; content size ignores scale, so the width
    // passed on below stays the picture's.
    background->setScaleY(height / background->getContentSize().height);
    background->setAnchorPoint(CCPointZero);
    background->setPosition(ccp(mirrored ? -1 : 1, 0));
    addChild(background, -1);
    return InitWithSize(CCSize(background->getContentSize().width, height), mirrored);
}
