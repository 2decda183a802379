#pragma once

#include "runtime/CLockObject.h"

#include <deque>

class CReturnBuf;

// Return buffers posted from any thread, waiting for the UI thread. Guarded by the lock it is given (the
// application lock); nothing is dispatched while that lock is held.
class vqReturnBufQueue {
public:
    explicit vqReturnBufQueue(CLockObject& lock) : m_lock(lock) {}
    // Buffers never taken are released with the queue (on the UI thread, at the application's end).
    ~vqReturnBufQueue();
    vqReturnBufQueue(const vqReturnBufQueue&) = delete;
    vqReturnBufQueue& operator=(const vqReturnBufQueue&) = delete;

    // Takes over the caller's reference. Any thread.
    void Push(CReturnBuf* buf);
    // The oldest buffer with its reference, or null when none waits.
    CReturnBuf* TakeFirst();

private:
    CLockObject& m_lock;
    std::deque<CReturnBuf*> m_buffers;
};
