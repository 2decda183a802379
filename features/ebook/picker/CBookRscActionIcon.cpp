/*
 * Swaps the sprite of a small list mark to match its state and takes the layer's own size from
 * that sprite.
 */
#include "features/ebook/picker/CBookRscActionIcon.h"

#include "engine/core/CCSprite.h"
#include "runtime/vqScreenStateServices.h"

using namespace cocos2d;

CBookRscActionIcon* CBookRscActionIcon::create() {
    auto* icon = new CBookRscActionIcon();
    if (!icon->init()) {
        delete icon;
        return nullptr;
    }
    icon->autorelease();
    return icon;
}

bool CBookRscActionIcon::SetState(int state) {
    const char* file = state == kSelected      ? "images/checkbox/xlpress.png"
                       : state == kNotSelected ? "images/checkbox/xlnormal.png"
                       : state == kRemove      ? "images/ico/delicon1.png"
                                               : nullptr;
    // An unknown state leaves the former state, picture and size as they were.
    if (!file)
        return false;
    m_nState = state;
    if (m_pSprite)
        m_pSprite->removeFromParent();
    m_pSprite = nullptr;
    CCSprite* sprite = CCSprite::create(file);
    if (!sprite || sprite->getContentSize().height <= 0)
        return true;
    // The height follows the font: at font scale 1 it is 63, so a picture of 126 by 126 is drawn
    // at half size and the layer measures 63 by 63.
    const float height = 1.8f * 35 * GetScreenStateServices().GetFontScale();
    sprite->setScale(height / sprite->getContentSize().height);
    sprite->setAnchorPoint(CCPointZero);
    addChild(sprite);
    m_pSprite = sprite;
    setContentSize(CCSize(sprite->getContentSize().width * sprite->getScale(), height));
    return true;
}
