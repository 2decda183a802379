#include "features/mall/payment/vqVorinRowTouches.h"

#include "engine/core/CCNode.h"
#include "engine/core/CCTouch.h"

using namespace cocos2d;

bool vqVorinRowTouches::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    if (!m_pArea)
        return false;
    const CCPoint local = m_pArea->convertToNodeSpace(touch->getLocation());
    const CCSize size = m_pArea->getContentSize();
    if (local.x < 0 || local.y < 0 || local.x > size.width || local.y > size.height)
        return false;
    return CTouchLayerColor::ccTouchBegan(touch, event);
}
