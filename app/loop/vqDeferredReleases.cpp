#include "app/loop/vqDeferredReleases.h"

#include "engine/core/CCObject.h"

void vqDeferredReleases::Add(cocos2d::CCObject* object) {
    if (!object)
        return;
    CAutoLock guard(m_lock);
    m_objects.push_back(object);
}

void vqDeferredReleases::ReleaseAll() {
    std::vector<cocos2d::CCObject*> taken;
    {
        CAutoLock guard(m_lock);
        taken.swap(m_objects);
    }
    for (cocos2d::CCObject* object : taken)
        object->release();
}
