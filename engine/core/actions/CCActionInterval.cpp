/*
 * Changes a node's properties gradually by turning elapsed time into a fraction from 0 to 1. The
 * base step adds up time and calls update, where each subclass computes start + change * fraction
 * and writes it to the node. Starting values are read in startWithTarget, which must therefore run
 * before the first step. Because each update works from those stored values and not from the
 * previous frame, rounding errors do not pile up.
 */
#include "engine/core/actions/CCActionInterval.h"

#include "engine/core/CCNode.h"
#include "engine/core/CCProtocols.h"
#include "engine/core/FrameClock.h"

#include <algorithm>
#include <cmath>

namespace cocos2d {

namespace {

template <typename T, typename... Args>
T* make(Args&&... args) {
    T* action = new T();
    // A subclass's own initWithDuration hides the one-argument base version, so the arguments must
    // fit the form that T declares or inherits. On failure the object has not been autoreleased
    // yet and can be deleted directly.
    if (action->initWithDuration(std::forward<Args>(args)...)) {
        action->autorelease();
        return action;
    }
    delete action;
    return nullptr;
}

}  // namespace

bool CCActionInterval::initWithDuration(float duration) {
    // A negative duration counts as 0.
    m_fDuration = duration < 0 ? 0 : duration;
    m_elapsed = 0;
    return true;
}

bool CCActionInterval::isDone() {
    return engine::timeReached(m_elapsed, m_fDuration);
}

void CCActionInterval::startWithTarget(CCNode* target) {
    CCFiniteTimeAction::startWithTarget(target);
    // Resetting the clock here lets the same action object be started again from the beginning.
    m_elapsed = 0;
}

void CCActionInterval::step(float dt) {
    m_elapsed += dt;
    // Testing isDone first gives the final update exactly 1 instead of a quotient that could fall
    // short or overshoot. Before that, 0.5 s elapsed of 2 s gives 0.25.
    float t = isDone() ? 1.0f : std::clamp(m_elapsed / m_fDuration, 0.0f, 1.0f);
    update(t);
}

CCMoveBy* CCMoveBy::create(float duration, const CCPoint& delta) {
    return make<CCMoveBy>(duration, delta);
}

bool CCMoveBy::initWithDuration(float duration, const CCPoint& delta) {
    CCActionInterval::initWithDuration(duration);
    m_positionDelta = delta;
    return true;
}

void CCMoveBy::startWithTarget(CCNode* target) {
    CCActionInterval::startWithTarget(target);
    // The start is read once, so position changes made by other code during the run are
    // overwritten by the next update. From (10, 0) with delta (100, 0), t = 0.25 sets (35, 0).
    m_startPosition = target->getPosition();
}

void CCMoveBy::update(float t) {
    if (m_pTarget)
        m_pTarget->setPosition(m_startPosition + m_positionDelta * t);
}

CCMoveTo* CCMoveTo::create(float duration, const CCPoint& position) {
    return make<CCMoveTo>(duration, position);
}

bool CCMoveTo::initWithDuration(float duration, const CCPoint& position) {
    CCActionInterval::initWithDuration(duration);
    m_endPosition = position;
    return true;
}

void CCMoveTo::startWithTarget(CCNode* target) {
    CCMoveBy::startWithTarget(target);
    // Worked out at each start, not at init, so a restarted action still heads for the same end
    // from wherever the node then stands.
    m_positionDelta = m_endPosition - target->getPosition();
}

void CCMoveTo::update(float t) {
    if (!m_pTarget)
        return;
    // start + (end - start) need not round back to end.
    m_pTarget->setPosition(t >= 1 ? m_endPosition : m_startPosition + m_positionDelta * t);
}

CCFadeTo* CCFadeTo::create(float duration, GLubyte opacity) {
    return make<CCFadeTo>(duration, opacity);
}

bool CCFadeTo::initWithDuration(float duration, GLubyte opacity) {
    CCActionInterval::initWithDuration(duration);
    m_toOpacity = opacity;
    return true;
}

void CCFadeTo::startWithTarget(CCNode* target) {
    CCActionInterval::startWithTarget(target);
    // CCRGBAProtocol is not a base of every node, hence the runtime cast; update repeats it and
    // returns early when it fails.
    if (auto* rgba = dynamic_cast<CCRGBAProtocol*>(target))
        m_fromOpacity = rgba->getOpacity();
}

void CCFadeTo::update(float t) {
    auto* rgba = dynamic_cast<CCRGBAProtocol*>(m_pTarget);
    if (!rgba)
        return;
    float value = m_fromOpacity + (static_cast<float>(m_toOpacity) - m_fromOpacity) * t;
    // Clamping keeps the value within a byte, and rounding replaces the truncation of a plain
    // cast: fading 0 to 255 at t = 0.5 gives 127.5, stored as 128.
    rgba->setOpacity(static_cast<GLubyte>(std::lround(std::clamp(value, 0.0f, 255.0f))));
}

CCFadeIn* CCFadeIn::create(float duration) {
    CCFadeIn* action = new CCFadeIn();
    // Only the end value is fixed at 255; the fade starts from the node's current opacity, so a
    // node already at 255 shows no change.
    action->initWithDuration(duration, 255);
    action->autorelease();
    return action;
}

CCFadeOut* CCFadeOut::create(float duration) {
    CCFadeOut* action = new CCFadeOut();
    action->initWithDuration(duration, 0);
    action->autorelease();
    return action;
}

CCScaleTo* CCScaleTo::create(float duration, float scale) {
    return make<CCScaleTo>(duration, scale, scale);
}

CCScaleTo* CCScaleTo::create(float duration, float scaleX, float scaleY) {
    return make<CCScaleTo>(duration, scaleX, scaleY);
}

bool CCScaleTo::initWithDuration(float duration, float scaleX, float scaleY) {
    CCActionInterval::initWithDuration(duration);
    m_endX = scaleX;
    m_endY = scaleY;
    return true;
}

void CCScaleTo::startWithTarget(CCNode* target) {
    CCActionInterval::startWithTarget(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
    m_deltaX = m_endX - m_startX;
    m_deltaY = m_endY - m_startY;
}

void CCScaleTo::update(float t) {
    if (!m_pTarget)
        return;
    m_pTarget->setScaleX(m_startX + m_deltaX * t);
    m_pTarget->setScaleY(m_startY + m_deltaY * t);
}

CCScaleBy* CCScaleBy::create(float duration, float scale) {
    return make<CCScaleBy>(duration, scale, scale);
}

CCScaleBy* CCScaleBy::create(float duration, float scaleX, float scaleY) {
    return make<CCScaleBy>(duration, scaleX, scaleY);
}

void CCScaleBy::startWithTarget(CCNode* target) {
    CCScaleTo::startWithTarget(target);
    // Here m_endX and m_endY hold factors, not final scales, so the changes set by the base call
    // are replaced. A node at scale 2 with factor 1.5 gets 2 * 1.5 - 2 = 1 and ends at 3.
    m_deltaX = m_startX * m_endX - m_startX;
    m_deltaY = m_startY * m_endY - m_startY;
}

CCRotateTo* CCRotateTo::create(float duration, float angle) {
    return make<CCRotateTo>(duration, angle);
}

bool CCRotateTo::initWithDuration(float duration, float angle) {
    CCActionInterval::initWithDuration(duration);
    m_dstAngle = angle;
    return true;
}

void CCRotateTo::startWithTarget(CCNode* target) {
    CCActionInterval::startWithTarget(target);
    m_startAngle = std::fmod(target->getRotation(), 360.0f);
    m_diffAngle = std::fmod(m_dstAngle, 360.0f) - m_startAngle;
    // From 350 to 10 the raw difference is -340; adding 360 makes it 20, so the node turns forward
    // and ends at 370, the same heading as 10.
    if (m_diffAngle > 180)
        m_diffAngle -= 360;
    if (m_diffAngle < -180)
        m_diffAngle += 360;
}

void CCRotateTo::update(float t) {
    if (m_pTarget)
        m_pTarget->setRotation(m_startAngle + m_diffAngle * t);
}

CCRotateBy* CCRotateBy::create(float duration, float deltaAngle) {
    return make<CCRotateBy>(duration, deltaAngle);
}

bool CCRotateBy::initWithDuration(float duration, float deltaAngle) {
    CCActionInterval::initWithDuration(duration);
    m_angle = deltaAngle;
    return true;
}

void CCRotateBy::startWithTarget(CCNode* target) {
    CCActionInterval::startWithTarget(target);
    // Neither the start nor the change is wrapped to one turn, so an angle of 720 makes two full
    // turns.
    m_startAngle = target->getRotation();
}

void CCRotateBy::update(float t) {
    if (m_pTarget)
        m_pTarget->setRotation(m_startAngle + m_angle * t);
}

CCDelayTime* CCDelayTime::create(float duration) {
    return make<CCDelayTime>(duration);
}

// Nothing to change on the node; the wait comes from the base class counting time until isDone.
void CCDelayTime::update(float) {}

}  // namespace cocos2d
