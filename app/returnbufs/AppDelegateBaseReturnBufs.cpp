/*
 * Sorts return buffers by type and acts on those with a built-in handler, mostly by handing their
 * fields to a service or member. The bool results follow one rule: true means the buffer is used
 * up here, false leaves it to those waiting for it. Camera permission spans two calls:
 * RequestCameraPermission stores the id it asks under, and HandleBuiltInReturnBuf matches the
 * answer against that id and, if granted, opens the scanner under it.
 */
#include "app/AppDelegateBase.h"
#include "app/public/AppLaunchDelegate.h"
#include "app/public/vqChatServices.h"
#include "app/public/vqShellServices.h"
#include "app/services/vqVideoJobServices.h"

#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqTraceRedaction.h"
#include "runtime/vqWebViewServices.h"
#include "ui/scene/vqAdServices.h"

#include <algorithm>

using namespace cocos2d;

namespace {

// Return-buffer types with a built-in handler.
enum : int {
    kBufPermissionAnswer = 8,
    kBufAdPushCallback = 17,
    kBufNotice = 20,
    kBufBoxAnswer = 22,
    kBufIgnored = 31,
    kBufPlatformReady = 41,
    kBufIgnoredToo = 100,
    kBufAdResult = 300,
    kBufStartUri = 1001,
    kBufAdContainerResult = 1002,
    kBufWeChatSubscribeAnswer = 1100,
    kBufNativePermission = 4000,
    kBufVideoMix = 5000,
    kBufVideoMerge = 5001,
    kBufVideoCut = 5002,
    kBufLaunchParam = 7000,
    kBufBroadcastCallback = 20000,
};

}  // namespace

bool AppDelegateBase::OfferReturnBufToLaunchMode(CReturnBuf* buf) {
    return m_pLaunchDelegate && m_pLaunchDelegate->OnReturnBuf(buf);
}

bool AppDelegateBase::HandleBuiltInReturnBuf(CReturnBuf* buf) {
    switch (buf->m_nType) {
        case kBufPermissionAnswer:
            // Granted, the scanner opens under the camera request's id, for whose answer the asker waits;
            // refused, the asker hears the refusal.
            if (m_nCameraPermissionId > 0 && buf->m_nId == m_nCameraPermissionId) {
                // Spent before the scanner opens, so a second answer with the same id fails the
                // test above and passes on to the waiters.
                m_nCameraPermissionId = -1;
                if (buf->m_nCode != 0)
                    return OpenScannerFor(buf->m_nId);
            }
            // Reached by a refusal and also by answers to permission requests made elsewhere,
            // which have other ids.
            return false;
        case kBufAdPushCallback:
            if (buf->m_pData)
                PostAdPushCallback(buf->m_pData);
            return true;
        case kBufBoxAnswer:
            return HandleBoxAnswer(buf);
        case kBufNotice:
            GetShellServices().OnNoticeBuf(buf->m_pData, buf->m_nLength);
            return true;
        case kBufIgnored:
        case kBufIgnoredToo:
            return true;
        case kBufPlatformReady:
            OnPlatformReady();
            return true;
        case kBufAdResult:
            GetAdServices().OnAdResult(buf->m_nId, buf->m_nCode, buf->m_nValue, buf->m_pData, buf->m_nLength);
            return true;
        case kBufAdContainerResult:
            GetAdServices().OnContainerResult(buf->m_nCode, buf->m_nId, buf->m_nValue);
            return true;
        case kBufVideoMix:
        case kBufVideoMerge:
        case kBufVideoCut:
            // The job's slot hears first; waiters still get the result.
            GetVideoJobServices().OnJobResult(buf->m_nType, buf->m_nId, buf->m_nCode, buf->m_nValue);
            return false;
        case kBufNativePermission:
            GetWebViewServices().OnNativePermissionResult(buf->m_nId, buf->m_pData);
            return true;
        case kBufLaunchParam:
            m_startUris.TakeLaunchParam();
            return true;
        case kBufBroadcastCallback:
            OnBroadcastCallback(buf->m_pData);
            return true;
        case kBufWeChatSubscribeAnswer:
            // The text is cut by its length, not by a terminator. A negative length counts as 0,
            // since cast to size_t it would become a huge size.
            GetChatServices().OnWeChatSubscribeAnswer(
                buf->m_pData ? std::string(buf->m_pData, static_cast<size_t>(std::max(buf->m_nLength, 0)))
                             : std::string());
            return true;
        case kBufStartUri:
            if (buf->m_pData) {
                // Whatever sent it, it is no launching parent's.
                m_startUris.SetStartUri(buf->m_pData, vqUriSource::Outside);
                CCLog("AppDelegateBase run On Extern Url=%s", vqLogSafe(m_startUris.GetPendingURI()).c_str());
            }
            return true;
        default:
            return false;
    }
}

// A native box's answer: the shell's own buttons are commands, other boxes' answers go to their waiters.
bool AppDelegateBase::HandleBoxAnswer(CReturnBuf* buf) {
    // An answer {"btnid":5,"editcontent":"abc"} becomes launch command 5 with "abc", and the
    // command's result decides whether the buffer is used up. Missing or unparsable data returns
    // false, so the waiters still get it.
    vqJson answer;
    if (!buf->m_pData || !answer.parse(buf->m_pData))
        return false;
    return HandleLaunchCommand(answer.getInt("btnid", 0), answer.getString("editcontent", ""));
}

bool AppDelegateBase::OnBroadcastCallback(const char* jsonText) {
    vqJson data;
    if (jsonText)
        data.parse(jsonText);
    // The event goes out even when there was no text to parse; the page then gets an empty object.
    GetWebViewServices().SendEventToTopPage("onBroadcastCallbackEvent", &data);
    return true;
}

bool AppDelegateBase::OpenScannerFor(int requestId) {
    CPlatformInterface& platform = GetPlatformInterface();
    const int next = platform.GetNextRequestId();
    // The platform's id counter is set back for the one call, so that the scanner's result carries
    // the id the asker already holds.
    platform.SetNextRequestId(requestId);
    platform.OpenQRScanner();
    // The counter must end above requestId, or that id would be handed out twice: with next 12 and
    // requestId 9 it returns to 12, with next 9 it moves to 10.
    platform.SetNextRequestId(std::max(next, requestId + 1));
    return true;
}

int AppDelegateBase::RequestCameraPermission() {
    // One request at a time: 0 tells the caller that nothing was asked, both while an answer is
    // pending and while the field still holds the -1 of an answered one.
    if (m_nCameraPermissionId != 0)
        return 0;
    // Stored before the request goes out, so that an answer arriving during the call already finds
    // its id.
    m_nCameraPermissionId = GetPlatformInterface().TakeRequestId();
    GetWebViewServices().RequestNativePermission("camera", m_nCameraPermissionId);
    return m_nCameraPermissionId;
}
