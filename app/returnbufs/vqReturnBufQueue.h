#pragma once

#include "runtime/CLockObject.h"

#include <deque>

class CReturnBuf;

// Return buffers posted from any thread, waiting for the UI thread. Guarded by its own lock; nothing is
// dispatched while that lock is held.
class vqReturnBufQueue {
public:
    vqReturnBufQueue() = default;
    // Buffers never taken are released with the queue (on the UI thread, at the application's end).
    ~vqReturnBufQueue();
    vqReturnBufQueue(const vqReturnBufQueue&) = delete;
    vqReturnBufQueue& operator=(const vqReturnBufQueue&) = delete;

    // Takes over the caller's reference. Any thread.
    void Push(CReturnBuf* buf);
    // The oldest buffer with its reference, or null when none waits.
    CReturnBuf* TakeFirst();

private:
    CLockObject m_lock;
    std::deque<CReturnBuf*> m_buffers;
};
