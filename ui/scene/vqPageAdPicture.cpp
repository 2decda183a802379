#include "ui/scene/vqPageAdPicture.h"

#include "engine/core/CCSprite.h"
#include "ui/scene/CEasyScene.h"
#include "ui/scene/vqAdServices.h"

using namespace cocos2d;

vqPageAdPicture* vqPageAdPicture::create(const char* picture, CCSize size, CEasyScene* screen) {
    CCSprite* sprite = picture ? CCSprite::create(picture) : nullptr;
    if (!sprite)
        return nullptr;
    auto* layer = new vqPageAdPicture();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    layer->m_pScreen = screen;
    layer->setOpacity(0);
    layer->setContentSize(size);
    layer->ignoreAnchorPointForPosition(false);
    layer->setAnchorPoint(CCPoint(0.5f, 0.5f));
    const CCSize& natural = sprite->getContentSize();
    if (natural.width > 0 && natural.height > 0)
        sprite->setScale(size.width / natural.width, size.height / natural.height);
    sprite->setOpacity(255);
    sprite->setPosition(CCPoint(size.width / 2, size.height / 2));
    layer->addChild(sprite);
    layer->AddTouchNode(layer, layer, touchnode_selector(vqPageAdPicture::OnTap), false);
    layer->EnableTouchWithPriority(kPriority);
    return layer;
}

void vqPageAdPicture::OnTap(CCNode*, int phase) {
    if (phase == kTouchNodeTapped && m_pScreen)
        GetAdServices().OnPageAdClicked(m_pScreen);
}

CCPoint vqPageAdPicture::Centre(int type, float x, float y, const CCSize& parent) {
    const float w = parent.width;
    const float h = parent.height;
    switch (type) {
        case 0:
            return CCPoint(x, h - y);
        case 1:
            return CCPoint(w / 2 + x, h - y);
        case 2:
            return CCPoint(w + x, h - y);
        case 3:
            return CCPoint(w + x, h / 2 - y);
        case 4:
            return CCPoint(w + x, -y);
        case 5:
            return CCPoint(w / 2 + x, -y);
        case 6:
            return CCPoint(x, -y);
        default:
            return CCPoint(x, h / 2 - y);
    }
}
