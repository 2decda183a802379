#include "ui/layers/CTouchLayer.h"

void CTouchLayer::SetTouchSwallowAndPriority(bool swallow, int priority) {
    if (m_bSwallow == swallow && getTouchPriority() == priority)
        return;
    m_bSwallow = swallow;
    ApplyPriority(priority);
}

void CTouchLayer::EnableTouchWithPriority(int priority) {
    ApplyPriority(priority);
}

void CTouchLayer::ApplyPriority(int priority) {
    setTouchPriority(priority);
    setTouchMode(cocos2d::kCCTouchesOneByOne);
    setTouchEnabled(true);
    if (isRunning())
        registerWithTouchDispatcher();
}
