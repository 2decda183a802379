#pragma once

#include "engine/core/ccMacros.h"

#include <atomic>

namespace cocos2d {

class CCNode;
class CCEvent;

// Base of every engine object. The reference count is atomic: workers retain and release objects
// they hand back to the UI thread.
class CCObject {
public:
    CCObject();
    CCObject(const CCObject&) = delete;
    CCObject& operator=(const CCObject&) = delete;
    virtual ~CCObject();

    void retain();
    // Destroys the object when the count reaches zero.
    void release();
    // Releases the object once at the end of the current frame.
    CCObject* autorelease();
    unsigned int retainCount() const { return m_uReference.load(std::memory_order_acquire); }
    // True when the caller's reference is the only one left: a callback whose record is the last
    // holder of its target is skipped, since nobody else wants the result.
    bool isSingleReference() const { return retainCount() == 1; }

    // How many times the object waits in the autorelease pool.
    unsigned int autoreleaseCount() const { return m_uAutoreleaseCount.load(std::memory_order_acquire); }
    unsigned int getObjectID() const { return m_uID; }

    virtual bool isEqual(const CCObject* other) const { return this == other; }
    // The engine's per-frame object update, for objects scheduled with the scheduler's update.
    virtual void update(float dt) { CC_UNUSED_PARAM(dt); }

private:
    friend class CCAutoreleasePool;

    std::atomic<unsigned int> m_uReference{1};
    std::atomic<unsigned int> m_uAutoreleaseCount{0};
    unsigned int m_uID;
};

typedef void (CCObject::*SEL_SCHEDULE)(float);
typedef void (CCObject::*SEL_CallFunc)();
typedef void (CCObject::*SEL_CallFuncN)(CCNode*);
typedef void (CCObject::*SEL_CallFuncND)(CCNode*, void*);
typedef void (CCObject::*SEL_CallFuncO)(CCObject*);
typedef void (CCObject::*SEL_MenuHandler)(CCObject*);

}  // namespace cocos2d
