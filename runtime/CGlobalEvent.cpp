#include "runtime/CGlobalEvent.h"

#include "engine/core/CCArray.h"

using cocos2d::CCArray;
using cocos2d::CCObject;

CGlobalEvent::CGlobalEvent() : m_pListeners(new CCArray()) {
    m_pListeners->init();
}

CGlobalEvent::~CGlobalEvent() {
    m_pListeners->release();
}

// Never destroyed: what a worker or a screen's last release reaches while the process ends still finds it.
CGlobalEvent& CGlobalEvent::instance() {
    static auto* bus = new CGlobalEvent();
    return *bus;
}

int CGlobalEvent::find(int id, CCObject* target, SEL_GlobalEventHandler callback) const {
    for (unsigned int i = 0; i < m_pListeners->count(); ++i) {
        auto* info = static_cast<CGlobalEventInfo*>(m_pListeners->objectAtIndex(i));
        if (info->m_nEventId == id && info->m_pTarget == target && info->m_pCallback == callback) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool CGlobalEvent::AddListener(int id, int, CCObject* target, SEL_GlobalEventHandler callback,
                               void* userData) {
    if (!target || !callback)
        return false;
    CGlobalEvent& bus = instance();
    CAutoLock lock(bus);
    if (bus.find(id, target, callback) >= 0)
        return true;
    auto* info = new CGlobalEventInfo();
    info->m_pTarget = target;
    info->m_pCallback = callback;
    info->m_nEventId = id;
    info->m_pUserData = userData;
    bus.m_pListeners->addObject(info);
    // The array holds the record; any thread may add, so no autorelease pool is involved.
    info->release();
    return true;
}

bool CGlobalEvent::RemoveListener(int id, CCObject* target, SEL_GlobalEventHandler callback) {
    CGlobalEvent& bus = instance();
    CAutoLock lock(bus);
    int index = bus.find(id, target, callback);
    if (index < 0)
        return false;
    bus.m_pListeners->removeObjectAtIndex(static_cast<unsigned int>(index));
    return true;
}

void CGlobalEvent::RemoveListenersOf(CCObject* target) {
    CGlobalEvent& bus = instance();
    CAutoLock lock(bus);
    for (unsigned int i = bus.m_pListeners->count(); i-- > 0;) {
        if (static_cast<CGlobalEventInfo*>(bus.m_pListeners->objectAtIndex(i))->m_pTarget == target) {
            bus.m_pListeners->removeObjectAtIndex(i);
        }
    }
}

int CGlobalEvent::ListenerCount() {
    CGlobalEvent& bus = instance();
    CAutoLock lock(bus);
    return static_cast<int>(bus.m_pListeners->count());
}

void CGlobalEvent::Fire(int id, void* p1, void* p2) {
    CGlobalEvent& bus = instance();
    bus.lock();
    for (unsigned int i = 0; i < bus.m_pListeners->count(); ++i) {
        auto* info = static_cast<CGlobalEventInfo*>(bus.m_pListeners->objectAtIndex(i));
        if (info->m_nEventId != id)
            continue;
        info->retain();
        CCObject* target = info->m_pTarget;
        SEL_GlobalEventHandler callback = info->m_pCallback;
        void* userData = info->m_pUserData;
        bus.unlock();
        (target->*callback)(id, p1, p2, userData);
        bus.lock();
        // Listeners removed during the call shift the records: go on after the record just called, or,
        // when it was removed itself, with the one that moved into its place.
        unsigned int at = bus.m_pListeners->indexOfObject(info);
        info->release();
        if (at != CC_INVALID_INDEX) {
            i = at;
        } else {
            --i;
        }
    }
    bus.unlock();
}
