/*
 * Keeps an action's targets: stop() clears m_pTarget but leaves m_pOriginalTarget as it was.
 */
#include "engine/core/actions/CCAction.h"

namespace cocos2d {

void CCAction::startWithTarget(CCNode* target) {
    m_pOriginalTarget = target;
    m_pTarget = target;
}

void CCAction::stop() {
    m_pTarget = nullptr;
}

void CCAction::step(float) {}

void CCAction::update(float) {}

}  // namespace cocos2d
