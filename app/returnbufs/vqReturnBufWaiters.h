#pragma once

#include "app/public/CReturnBuf.h"

#include <vector>

// Who waits for which return buffers, and the buffers nobody waited for. UI thread only.
class vqReturnBufWaiters {
public:
    vqReturnBufWaiters() = default;
    ~vqReturnBufWaiters();
    vqReturnBufWaiters(const vqReturnBufWaiters&) = delete;
    vqReturnBufWaiters& operator=(const vqReturnBufWaiters&) = delete;

    // A waiter of id 0 hears of every buffer of its type until it is cancelled; one with an id hears of
    // the first buffer with that id and is gone. The target is retained meanwhile.
    bool Add(int type, int id, cocos2d::CCObject* target, SEL_ReturnBuf callback);
    // Removes the first waiter of that type and id (and that target unless null); false when none matched.
    bool Cancel(int type, int id, cocos2d::CCObject* target);
    // Calls the first matching waiter back, when anyone but the waiter still holds its target; with no
    // waiter the buffer is kept for Take.
    void Deliver(CReturnBuf* buf);
    // The first kept buffer with that id (any type), autoreleased; null when none is kept.
    CReturnBuf* Take(int id);

private:
    std::vector<CWaitForReturnBufInfo*> m_waiters;  // retained
    std::vector<CReturnBuf*> m_undelivered;         // retained
};
