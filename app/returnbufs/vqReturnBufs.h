#pragma once

#include "app/public/CReturnBuf.h"
#include "app/returnbufs/vqReturnBufQueue.h"
#include "app/returnbufs/vqReturnBufWaiters.h"

class vqReturnBufRoutes;

// Return buffers: results handed to the UI thread from platform callbacks, workers, launched programs and
// web pages, and who waits for them.
class vqReturnBufs {
public:
    explicit vqReturnBufs(vqReturnBufRoutes& routes) : m_routes(routes) {}
    vqReturnBufs(const vqReturnBufs&) = delete;
    vqReturnBufs& operator=(const vqReturnBufs&) = delete;

    // Any thread: the data is copied and the buffer dispatched at the start of a coming frame.
    void PostReturnBuf(int type, int id, int code, int value, int length, const void* data);
    // Dispatches the posted buffers in the order they came, none under the queue's lock.
    void DrainReturnBufs();
    // Native views and the built-in handlers first; the rest goes to the top web page, the launch mode or
    // a waiter, and is kept for TakeReturnBuf when nobody takes it.
    void DispatchReturnBuf(CReturnBuf* buf);
    // Id 0 waits for every buffer of the type until cancelled; any other id for the first buffer with it.
    bool WaitForReturnBuf(int type, int id, cocos2d::CCObject* target, SEL_ReturnBuf callback) {
        return m_waiters.Add(type, id, target, callback);
    }
    // Null target: the first waiter of that type and id, whatever its target.
    bool CancelWaitForReturnBuf(int type, int id, cocos2d::CCObject* target) {
        return m_waiters.Cancel(type, id, target);
    }
    // The first undelivered buffer with the id (any type), autoreleased; null when there is none.
    CReturnBuf* TakeReturnBuf(int id) { return m_waiters.Take(id); }

private:
    vqReturnBufRoutes& m_routes;
    vqReturnBufQueue m_queue;
    vqReturnBufWaiters m_waiters;
};
