/*
 * Counts the references on engine objects and deletes an object when the last one is released;
 * each object also takes a number from a shared atomic counter.
 */
#include "engine/core/CCObject.h"

#include "engine/core/CCAutoreleasePool.h"

#include <cstdio>
#include <cstdlib>

namespace cocos2d {

namespace {
std::atomic<unsigned int> g_nextObjectId{0};
}

CCObject::CCObject() : m_uID(++g_nextObjectId) {}

CCObject::~CCObject() = default;

void CCObject::retain() {
    unsigned int before = m_uReference.fetch_add(1, std::memory_order_relaxed);
    CCAssert(before > 0, "retain of a destroyed object");
    CC_UNUSED_PARAM(before);
}

void CCObject::release() {
    // fetch_sub returns the count before the subtraction, so 1 means this call dropped the last
    // reference. The acquire-release order makes other threads' earlier writes visible before the
    // delete.
    unsigned int before = m_uReference.fetch_sub(1, std::memory_order_acq_rel);
    if (before == 0) {
        // A release without a matching retain: stop here rather than free the object twice.
        std::fprintf(stderr, "CCObject %u released more often than retained\n", m_uID);
        std::abort();
    }
    if (before == 1)
        delete this;
}

CCObject* CCObject::autorelease() {
    CCPoolManager::sharedPoolManager()->addObject(this);
    return this;
}

}  // namespace cocos2d
