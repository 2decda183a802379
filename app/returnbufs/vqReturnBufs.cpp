/*
 * Routes results from any thread to one receiver on the UI thread: PostReturnBuf queues,
 * DrainReturnBufs takes the queue empty, and DispatchReturnBuf offers a buffer to the receivers in
 * turn until one claims it.
 */
#include "app/returnbufs/vqReturnBufs.h"

#include "app/returnbufs/vqReturnBufRoutes.h"
#include "engine/core/CCDirector.h"
#include "runtime/vqWebViewServices.h"
#include "ui/widgets/base/CLCBaseLayer.h"

using namespace cocos2d;

void vqReturnBufs::PostReturnBuf(int type, int id, int code, int value, int length, const void* data) {
    if (!m_routes.AcceptsReturnBuf(type, code, length))
        return;
    m_queue.Push(CReturnBuf::createOwned(type, id, code, value, length, data));
    // Wakes a run loop that waits with nothing due; the buffer is dispatched in that frame.
    if (CCDirector::hasSharedDirector())
        CCDirector::sharedDirector()->runOnUIThread([] {});
}

void vqReturnBufs::DrainReturnBufs() {
    // A buffer posted by a handler during the loop is dispatched in the same drain.
    while (CReturnBuf* buf = m_queue.TakeFirst()) {
        DispatchReturnBuf(buf);
        // Ends the reference made in PostReturnBuf; a receiver that keeps the buffer needs its
        // own, as Deliver takes.
        buf->release();
    }
}

void vqReturnBufs::DispatchReturnBuf(CReturnBuf* buf) {
    if (CLCBaseLayer::DispatchNativeViewEvent(buf->m_nType, buf->m_pData, buf->m_nLength))
        return;
    if (m_routes.HandleBuiltInReturnBuf(buf))
        return;
    if (GetWebViewServices().OfferResultToTopPage(buf->m_nType, buf->m_nId, buf->m_nCode, buf->m_nValue,
                                                  buf->m_pData, buf->m_nLength))
        return;
    if (m_routes.OfferReturnBufToLaunchMode(buf))
        return;
    m_waiters.Deliver(buf);
}
