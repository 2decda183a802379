/*
 * Reshapes the time of another interval action without changing how long it lasts. The wrapper
 * takes over the inner action's duration, starts and stops it on the same node, and passes each
 * fraction through ease before handing it to the inner update. The inner action's own step is not
 * called from here, so the wrapper's clock is the one that counts.
 */
#include "engine/core/actions/CCActionEase.h"

#include <cmath>

namespace cocos2d {

CCActionEase::~CCActionEase() {
    CC_SAFE_RELEASE(m_pInner);
}

bool CCActionEase::initWithAction(CCActionInterval* action) {
    if (!action)
        return false;
    // Retaining before releasing keeps the action alive when it is the one already held.
    action->retain();
    CC_SAFE_RELEASE(m_pInner);
    m_pInner = action;
    return CCActionInterval::initWithDuration(action->getDuration());
}

void CCActionEase::startWithTarget(CCNode* target) {
    CCActionInterval::startWithTarget(target);
    m_pInner->startWithTarget(target);
}

void CCActionEase::stop() {
    m_pInner->stop();
    CCActionInterval::stop();
}

void CCActionEase::update(float t) {
    m_pInner->update(ease(t));
}

namespace {

template <class Ease>
Ease* makeEase(CCActionInterval* action) {
    auto* ease = new Ease();
    if (ease->initWithAction(action)) {
        ease->autorelease();
        return ease;
    }
    delete ease;
    return nullptr;
}

constexpr float kHalfPi = 1.57079632679f;

}  // namespace

CCEaseExponentialIn* CCEaseExponentialIn::create(CCActionInterval* action) {
    return makeEase<CCEaseExponentialIn>(action);
}

float CCEaseExponentialIn::ease(float t) const {
    // Without the pins the curve would start at 2^-10, about 0.001, instead of 0. Halfway, t = 0.5
    // gives 2^-5 = 0.03125.
    if (t <= 0)
        return 0;
    if (t >= 1)
        return 1;
    return std::pow(2.0f, 10.0f * (t - 1));
}

CCEaseSineIn* CCEaseSineIn::create(CCActionInterval* action) {
    return makeEase<CCEaseSineIn>(action);
}

float CCEaseSineIn::ease(float t) const {
    return 1 - std::cos(t * kHalfPi);
}

CCEaseSineOut* CCEaseSineOut::create(CCActionInterval* action) {
    return makeEase<CCEaseSineOut>(action);
}

float CCEaseSineOut::ease(float t) const {
    return std::sin(t * kHalfPi);
}

}  // namespace cocos2d
