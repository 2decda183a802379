/*
 * Passes each buffer's single reference along, first in, first out: Push stores it without a
 * retain and TakeFirst gives it up without a release.
 */
#include "app/returnbufs/vqReturnBufQueue.h"

#include "app/public/CReturnBuf.h"

vqReturnBufQueue::~vqReturnBufQueue() {
    for (CReturnBuf* buf : m_buffers)
        buf->release();
}

void vqReturnBufQueue::Push(CReturnBuf* buf) {
    CAutoLock guard(m_lock);
    m_buffers.push_back(buf);
}

CReturnBuf* vqReturnBufQueue::TakeFirst() {
    CAutoLock guard(m_lock);
    if (m_buffers.empty())
        return nullptr;
    CReturnBuf* buf = m_buffers.front();
    m_buffers.pop_front();
    return buf;
}
