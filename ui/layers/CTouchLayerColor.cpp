#include "ui/layers/CTouchLayerColor.h"

#include "ui/layers/vqTouchState.h"

void CTouchLayerColor::EnsureTouchPriority(int priority) {
    if (m_bSwallow && getTouchPriority() == priority)
        return;
    m_bSwallow = true;
    setTouchPriority(priority);
    setTouchMode(cocos2d::kCCTouchesOneByOne);
    setTouchEnabled(true);
}

void CTouchLayerColor::EnableTouchWithPriority(int priority) {
    setTouchPriority(priority);
    setTouchMode(cocos2d::kCCTouchesOneByOne);
    setTouchEnabled(true);
}

void CTouchLayerColor::StoreTouchLocation(const cocos2d::CCPoint& location) {
    g_lastTouchLocation = location;
}
