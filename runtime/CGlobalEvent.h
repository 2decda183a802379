#pragma once

#include "engine/core/CCObject.h"
#include "runtime/CLockObject.h"

namespace cocos2d {
class CCArray;
}

// A listener of the global bus: (id, p1, p2, userData).
typedef void (cocos2d::CCObject::*SEL_GlobalEventHandler)(int id, void* p1, void* p2, void* userData);
#define globalevent_selector(_SELECTOR) (SEL_GlobalEventHandler)(&_SELECTOR)

// One listener record. It does not hold its target: every listener removes its records before it dies.
class CGlobalEventInfo : public cocos2d::CCObject {
public:
    cocos2d::CCObject* m_pTarget = nullptr;
    SEL_GlobalEventHandler m_pCallback = nullptr;
    int m_nEventId = 0;
    int m_nFlag = 0;
    void* m_pUserData = nullptr;
};

// The process-wide event bus. Listeners run on the firing thread (the UI thread) without the bus lock
// held, so they may fire further events and add or remove listeners, themselves included.
class CGlobalEvent : public CLockObject {
public:
    // False for a null target or callback. The same id, target and callback are kept once.
    static bool AddListener(int id, int flag, cocos2d::CCObject* target, SEL_GlobalEventHandler callback,
                            void* userData);
    static bool RemoveListener(int id, cocos2d::CCObject* target, SEL_GlobalEventHandler callback);
    static void RemoveListenersOf(cocos2d::CCObject* target);
    static void Fire(int id, void* p1, void* p2);
    static int ListenerCount();

    ~CGlobalEvent() override;

private:
    CGlobalEvent();
    static CGlobalEvent& instance();
    int find(int id, cocos2d::CCObject* target, SEL_GlobalEventHandler callback) const;

    cocos2d::CCArray* m_pListeners;
};
