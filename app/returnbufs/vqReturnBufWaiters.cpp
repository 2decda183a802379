/*
 * Matches buffers to waiters in the order they were added and keeps the unmatched ones. Add,
 * Cancel and Deliver work on the waiter list; Deliver also fills the undelivered list that Take
 * empties. Add does not look at buffers already kept, so one that came too early has to be fetched
 * with Take.
 */
#include "app/returnbufs/vqReturnBufWaiters.h"

#include <algorithm>

vqReturnBufWaiters::~vqReturnBufWaiters() {
    for (CWaitForReturnBufInfo* waiter : m_waiters)
        waiter->release();
    for (CReturnBuf* buf : m_undelivered)
        buf->release();
}

bool vqReturnBufWaiters::Add(int type, int id, cocos2d::CCObject* target, SEL_ReturnBuf callback) {
    CWaitForReturnBufInfo* waiter = CWaitForReturnBufInfo::create(type, id, target, callback, 0);
    waiter->retain();
    m_waiters.push_back(waiter);
    return true;
}

bool vqReturnBufWaiters::Cancel(int type, int id, cocos2d::CCObject* target) {
    auto found = std::find_if(m_waiters.begin(), m_waiters.end(), [&](CWaitForReturnBufInfo* waiter) {
        return waiter->m_nType == type && waiter->m_nId == id && (!target || waiter->m_pTarget == target);
    });
    if (found == m_waiters.end())
        return false;
    CWaitForReturnBufInfo* waiter = *found;
    m_waiters.erase(found);
    waiter->release();
    return true;
}

void vqReturnBufWaiters::Deliver(CReturnBuf* buf) {
    // The earliest match wins, not the closest: with waiters (type 32, id 0) and then (32, 7), a
    // buffer 32/7 goes to the first and the second goes on waiting.
    auto found = std::find_if(m_waiters.begin(), m_waiters.end(), [&](CWaitForReturnBufInfo* waiter) {
        return waiter->m_nType == buf->m_nType && (waiter->m_nId == 0 || waiter->m_nId == buf->m_nId);
    });
    if (found == m_waiters.end()) {
        buf->retain();
        m_undelivered.push_back(buf);
        return;
    }
    // The list's reference becomes the call's, so a callback may add or cancel waiters freely.
    CWaitForReturnBufInfo* waiter = *found;
    // A standing waiter stays listed, so it needs an extra reference to balance the release below;
    // a one-shot waiter leaves before the call and cannot fire twice.
    if (waiter->m_nId == 0)
        waiter->retain();
    else
        m_waiters.erase(found);
    cocos2d::CCObject* target = waiter->m_pTarget;
    SEL_ReturnBuf callback = waiter->m_pCallback;
    if (target && callback && !target->isSingleReference())
        (target->*callback)(buf->m_nCode, waiter->m_nExtra, buf);
    waiter->release();
}

CReturnBuf* vqReturnBufWaiters::Take(int id) {
    auto found = std::find_if(m_undelivered.begin(), m_undelivered.end(),
                              [id](CReturnBuf* buf) { return buf->m_nId == id; });
    if (found == m_undelivered.end())
        return nullptr;
    CReturnBuf* buf = *found;
    m_undelivered.erase(found);
    // The list's reference goes with the frame.
    buf->autorelease();
    return buf;
}
