#pragma once

#include "engine/core/CCObject.h"

// A member function of an event's target: (id, p1, p2, userData) -> handled.
typedef bool (cocos2d::CCObject::*SEL_EventHandler)(int id, void* p1, void* p2, void* userData);
#define event_selector(_SELECTOR) (SEL_EventHandler)(&_SELECTOR)

// Reports numbered events of its owner to one receiver (a target and a member function), then to a
// chained second receiver. Classes that embed the event override OnEvent to see their own events first.
class CVQEvent {
public:
    // Filter id that swallows every event before any receiver sees it.
    static constexpr int kFilterAll = -1001;
    static constexpr int kNoFilter = -1000;

    CVQEvent() = default;
    virtual ~CVQEvent();
    CVQEvent(const CVQEvent&) = delete;
    CVQEvent& operator=(const CVQEvent&) = delete;

    // True when the event is consumed here; the base consumes the filtered id (or every id).
    virtual bool OnEvent(int id, void* p1, void* p2);

    // The target is not retained.
    void SetHandler(cocos2d::CCObject* target, SEL_EventHandler handler, void* userData);
    // The target is retained until the handler changes or the event dies.
    void SetHandlerRetained(cocos2d::CCObject* target, SEL_EventHandler handler, void* userData);
    void SetNextHandler(cocos2d::CCObject* target, SEL_EventHandler handler, void* userData);
    // Forgets target and handler; the user data stays.
    void ClearHandler();

    bool Fire(int id, void* p1, void* p2);

    void SetFilterId(int id) { m_nFilterId = id; }
    int GetFilterId() const { return m_nFilterId; }
    cocos2d::CCObject* GetTarget() const { return m_pTarget; }
    SEL_EventHandler GetHandler() const { return m_pHandler; }
    void* GetUserData() const { return m_pUserData; }
    CVQEvent* GetNext() const { return m_pNext; }

private:
    void releaseOwnedTarget();

    cocos2d::CCObject* m_pTarget = nullptr;
    SEL_EventHandler m_pHandler = nullptr;
    int m_nFilterId = kNoFilter;
    void* m_pUserData = nullptr;
    bool m_bOwnsTarget = false;
    CVQEvent* m_pNext = nullptr;
};
