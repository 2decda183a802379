#include "ui/layers/LCSlideLayer.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCTouch.h"

#include <cmath>
#include <utility>

using namespace cocos2d;

bool LCSlideLayer::InitWithRect(const Rect& rect) {
    return LCScissorLayer::InitWithRect(rect);
}

void LCSlideLayer::onEnter() {
    LCScissorLayer::onEnter();
    setTouchPriority(0);
    setTouchMode(kCCTouchesOneByOne);
    setTouchEnabled(true);
}

void LCSlideLayer::SetSlideNode(CCNode* node, const CCSize* size) {
    if (node == m_pSlideNode)
        return;
    if (m_pSlideNode)
        m_pSlideNode->removeFromParent();
    m_pSlideNode = node;
    if (!node)
        return;
    m_nodeSize = size ? *size : node->getContentSize();
    addChild(node);
}

bool LCSlideLayer::SlideIn() {
    if (!m_pSlideNode)
        return false;
    const CCSize& l = getContentSize();
    const CCSize& s = m_nodeSize;
    switch (direction) {
        case kFromLeft:
            m_start = CCPoint(-s.width, l.height - s.height), m_end = CCPoint(0, l.height - s.height);
            break;
        case kFromRight:
            m_start = CCPoint(l.width, l.height - s.height),
            m_end = CCPoint(l.width - s.width, l.height - s.height);
            break;
        case kFromBottom:
            m_start = CCPoint(0, -s.height), m_end = CCPoint(0, 0);
            break;
        default:
            m_start = CCPoint(0, l.height), m_end = CCPoint(0, l.height - s.height);
            break;
    }
    const float distance = m_start.getDistance(m_end);
    if (fixedTime) {
        m_fDuration = fixedDuration;
        speed = m_fDuration > 0 ? distance / m_fDuration : speed;
    } else {
        m_fDuration = speed > 0 ? distance / speed : 0;
    }
    m_fElapsed = 0;
    PlaceNode();
    m_bReversed = false;
    return true;
}

bool LCSlideLayer::SlideOut() {
    if (!m_pSlideNode)
        return true;
    std::swap(m_start, m_end);
    m_fElapsed = m_fElapsed < m_fDuration ? m_fDuration - m_fElapsed : 0;
    m_bReversed = !m_bReversed;
    return true;
}

void LCSlideLayer::PlaceNode() {
    if (m_fDuration < 0.0001f || m_fElapsed < 0) {
        m_pSlideNode->setPosition(m_start);
        return;
    }
    const float t = m_fElapsed / m_fDuration;
    m_pSlideNode->setPosition(t > 1 ? m_end : m_start * (1 - t) + m_end * t);
}

void LCSlideLayer::visit() {
    if (!isVisible())
        return;
    if (m_pSlideNode && m_fElapsed < m_fDuration) {
        m_fElapsed += CCDirector::sharedDirector()->getDeltaTime();
        PlaceNode();
        if (m_fElapsed >= m_fDuration)
            OnSlideFinished(m_bReversed);
    }
    LCScissorLayer::visit();
}

void LCSlideLayer::OnSlideFinished(bool reversed) {
    if (!callbackTarget || !callback)
        return;
    m_bFinishedReversed = reversed;
    scheduleOnce(schedule_selector(LCSlideLayer::DeliverFinished), 0);
}

void LCSlideLayer::DeliverFinished(float) {
    Report(0, m_bFinishedReversed ? 1 : 0);
}

void LCSlideLayer::Report(int outsideTouch, int slidOut) {
    CCObject* target = callbackTarget;
    SEL_SlideCallback handler = callback;
    if (target && handler)
        (target->*handler)(this, outsideTouch, slidOut, callbackValue);
}

bool LCSlideLayer::KeepUnhandledTouch(CCTouch* touch) {
    if (GetScreenRect(this).containsPoint(touch->getLocation()))
        return false;
    if (callbackTarget && callback)
        scheduleOnce(schedule_selector(LCSlideLayer::DeliverOutsideTouch), 0);
    return LCScissorLayer::KeepUnhandledTouch(touch);
}

void LCSlideLayer::DeliverOutsideTouch(float) {
    Report(1, 0);
}
