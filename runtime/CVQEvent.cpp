#include "runtime/CVQEvent.h"

using cocos2d::CCObject;

CVQEvent::~CVQEvent() {
    releaseOwnedTarget();
    delete m_pNext;
}

bool CVQEvent::OnEvent(int id, void*, void*) {
    return id == m_nFilterId || m_nFilterId == kFilterAll;
}

void CVQEvent::releaseOwnedTarget() {
    if (m_bOwnsTarget && m_pTarget)
        m_pTarget->release();
    m_bOwnsTarget = false;
}

void CVQEvent::SetHandler(CCObject* target, SEL_EventHandler handler, void* userData) {
    m_pUserData = userData;
    releaseOwnedTarget();
    m_pTarget = target;
    m_pHandler = handler;
}

void CVQEvent::SetHandlerRetained(CCObject* target, SEL_EventHandler handler, void* userData) {
    // Retain first: the new target may be the one released by SetHandler.
    if (target)
        target->retain();
    SetHandler(target, handler, userData);
    m_bOwnsTarget = target != nullptr;
}

void CVQEvent::SetNextHandler(CCObject* target, SEL_EventHandler handler, void* userData) {
    if (!m_pNext)
        m_pNext = new CVQEvent();
    m_pNext->SetHandler(target, handler, userData);
}

void CVQEvent::ClearHandler() {
    releaseOwnedTarget();
    m_pTarget = nullptr;
    m_pHandler = nullptr;
}

bool CVQEvent::Fire(int id, void* p1, void* p2) {
    if (OnEvent(id, p1, p2))
        return true;
    if (m_pTarget) {
        // A target only this event still holds is gone for everyone else: nobody wants the event, and
        // holding on would keep the target (and what it holds, often this event's owner) for good.
        if (m_bOwnsTarget && m_pTarget->isSingleReference()) {
            CCObject* target = m_pTarget;
            m_pTarget = nullptr;
            m_pHandler = nullptr;
            m_bOwnsTarget = false;
            // Last: letting go may end this event's owner.
            target->release();
            return true;
        }
        if (m_pHandler && (m_pTarget->*m_pHandler)(id, p1, p2, m_pUserData))
            return true;
    }
    return m_pNext ? m_pNext->Fire(id, p1, p2) : false;
}
