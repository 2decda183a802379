#include "engine/core/actions/CCActionEase.h"

#include <cmath>

namespace cocos2d {

CCActionEase::~CCActionEase() {
    CC_SAFE_RELEASE(m_pInner);
}

bool CCActionEase::initWithAction(CCActionInterval* action) {
    if (!action)
        return false;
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

CCEaseExponentialIn* CCEaseExponentialIn::create(CCActionInterval* action) {
    auto* ease = new CCEaseExponentialIn();
    if (ease->initWithAction(action)) {
        ease->autorelease();
        return ease;
    }
    delete ease;
    return nullptr;
}

float CCEaseExponentialIn::ease(float t) const {
    if (t <= 0)
        return 0;
    if (t >= 1)
        return 1;
    return std::pow(2.0f, 10.0f * (t - 1));
}

}  // namespace cocos2d
