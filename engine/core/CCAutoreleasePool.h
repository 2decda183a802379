#pragma once

#include "engine/core/CCObject.h"

#include <mutex>
#include <vector>

namespace cocos2d {

// Objects handed to autorelease() during a frame; each is released once per autorelease call when
// the pool is drained at the end of the frame.
class CCAutoreleasePool {
public:
    CCAutoreleasePool() = default;
    CCAutoreleasePool(const CCAutoreleasePool&) = delete;
    CCAutoreleasePool& operator=(const CCAutoreleasePool&) = delete;
    ~CCAutoreleasePool();

    void addObject(CCObject* object);
    // Releases everything, including objects autoreleased by destructors that run meanwhile.
    void clear();
    size_t count() const;

private:
    mutable std::mutex m_mutex;
    std::vector<CCObject*> m_objects;
};

class CCPoolManager {
public:
    static CCPoolManager* sharedPoolManager();

    void addObject(CCObject* object) { m_pool.addObject(object); }
    // End of frame.
    void pop() { m_pool.clear(); }
    CCAutoreleasePool* getCurReleasePool() { return &m_pool; }

private:
    CCAutoreleasePool m_pool;
};

}  // namespace cocos2d
