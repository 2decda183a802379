/*
 * Collects objects under a mutex and later releases them in batches, when cleared or destroyed; an
 * object added twice is listed twice and so released twice.
 */
#include "engine/core/CCAutoreleasePool.h"

namespace cocos2d {

CCAutoreleasePool::~CCAutoreleasePool() {
    clear();
}

void CCAutoreleasePool::addObject(CCObject* object) {
    std::lock_guard<std::mutex> lock(m_mutex);
    object->m_uAutoreleaseCount.fetch_add(1, std::memory_order_relaxed);
    m_objects.push_back(object);
}

void CCAutoreleasePool::clear() {
    for (;;) {
        std::vector<CCObject*> batch;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_objects.empty())
                return;
            batch.swap(m_objects);
        }
        // Released outside the lock: destructors may autorelease more objects.
        for (CCObject* object : batch) {
            // Lowered before release(), which may delete the object and leave no counter to write
            // to.
            object->m_uAutoreleaseCount.fetch_sub(1, std::memory_order_relaxed);
            object->release();
        }
    }
}

size_t CCAutoreleasePool::count() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_objects.size();
}

CCPoolManager* CCPoolManager::sharedPoolManager() {
    static CCPoolManager manager;
    return &manager;
}

}  // namespace cocos2d
