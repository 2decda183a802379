/*
 * Stores a touch's current, previous and first positions as view points and converts them to
 * engine space when asked.
 */
#include "engine/core/CCTouch.h"

#include "engine/core/CCDirector.h"

namespace cocos2d {

CCPoint CCTouch::getLocation() const {
    return CCDirector::sharedDirector()->convertToGL(m_point);
}

CCPoint CCTouch::getPreviousLocation() const {
    return CCDirector::sharedDirector()->convertToGL(m_prevPoint);
}

CCPoint CCTouch::getStartLocation() const {
    return CCDirector::sharedDirector()->convertToGL(m_startPoint);
}

void CCTouch::setTouchInfo(int id, float x, float y) {
    m_nId = id;
    // On the first call previous equals current, so the delta is zero. Points (10,20) then (13,20)
    // leave previous at (10,20).
    m_prevPoint = m_bStartPointCaptured ? m_point : CCPoint(x, y);
    m_point = CCPoint(x, y);
    if (!m_bStartPointCaptured) {
        m_startPoint = m_point;
        m_bStartPointCaptured = true;
    }
}

}  // namespace cocos2d
