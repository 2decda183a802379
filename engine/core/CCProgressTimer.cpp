#include "engine/core/CCProgressTimer.h"

#include <algorithm>

namespace cocos2d {

CCProgressTimer* CCProgressTimer::create(CCSprite* sprite) {
    auto* timer = new CCProgressTimer();
    if (!timer->initWithSprite(sprite)) {
        delete timer;
        return nullptr;
    }
    timer->autorelease();
    return timer;
}

CCProgressTimer::~CCProgressTimer() { CC_SAFE_RELEASE(m_pSprite); }

bool CCProgressTimer::initWithSprite(CCSprite* sprite) {
    if (!CCNodeRGBA::init()) return false;
    setAnchorPoint(CCPoint(0.5f, 0.5f));
    setSprite(sprite);
    m_fPercentage = 0;
    return true;
}

void CCProgressTimer::setSprite(CCSprite* sprite) {
    if (sprite == m_pSprite) return;
    CC_SAFE_RETAIN(sprite);
    CC_SAFE_RELEASE(m_pSprite);
    m_pSprite = sprite;
    setContentSize(sprite != nullptr ? sprite->getContentSize() : CCSizeZero);
}

void CCProgressTimer::setPercentage(float percentage) { m_fPercentage = std::clamp(percentage, 0.0f, 100.0f); }

}  // namespace cocos2d
