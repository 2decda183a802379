/*
 * Keeps one completion callback with a reference to its owner and delivers the result at most
 * once, and only while something besides this object still holds the owner. Set drops a callback
 * that is still waiting without calling it.
 */
#include "features/classmgr/public/vqClassMgrPendingAnswer.h"

#include "engine/core/CCObject.h"

#include <utility>

vqClassMgrPendingAnswer::~vqClassMgrPendingAnswer() {
    CC_SAFE_RELEASE(m_owner);
}

void vqClassMgrPendingAnswer::Set(cocos2d::CCObject* owner, std::function<void(bool loaded)> done) {
    CC_SAFE_RETAIN(owner);
    CC_SAFE_RELEASE(m_owner);
    m_owner = owner;
    m_done = std::move(done);
}

void vqClassMgrPendingAnswer::Answer(bool loaded) {
    // The members are emptied before the call, so done may call Set again without losing the new
    // callback.
    cocos2d::CCObject* owner = m_owner;
    const std::function<void(bool)> done = std::move(m_done);
    m_owner = nullptr;
    m_done = nullptr;
    if (owner && done && owner->retainCount() > 1)
        done(loaded);
    CC_SAFE_RELEASE(owner);
}
