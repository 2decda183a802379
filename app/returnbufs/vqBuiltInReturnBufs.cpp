/*
 * Handles the return buffers that have a built-in meaning, reaching the application through the
 * callbacks in m_host and everything else through the global services. A true result uses the
 * buffer up, while false leaves it to those waiting for it. Two requests start here and finish
 * later: camera permission, whose answer comes back through HandleBuiltInReturnBuf, and the
 * location, whose HTTP reply OnMyGpsReply turns into a new return buffer. m_nCameraPermissionId
 * ties the permission calls together, and OnTick has to run before another permission can be asked
 * for.
 */
#include "app/returnbufs/vqBuiltInReturnBufs.h"

#include "app/public/AppLaunchDelegate.h"
#include "app/public/vqChatServices.h"
#include "app/public/vqShellServices.h"
#include "app/services/vqVideoJobServices.h"
#include "app/uri/vqStartUris.h"

#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCCommon.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTraceRedaction.h"
#include "runtime/vqWebViewServices.h"
#include "ui/scene/vqAdServices.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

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

// The return buffer a location answer comes back as.
constexpr int kBufLocation = 32;

double numberOf(vqJson& object, const char* key) {
    vqJsonNode* node = object.findNode(key, false);
    return node ? node->getNumberAsDouble() : 0;
}

}  // namespace

// The callbacks in host are later called without a test for being set, so the owner must fill in
// each one. Only the pointers that launchDelegate and apiClient return may be null.
vqBuiltInReturnBufs::vqBuiltInReturnBufs(Host host) : m_host(std::move(host)) {}

bool vqBuiltInReturnBufs::AcceptsReturnBuf(int type, int code, int length) const {
    return m_host.accepts(type, code, length);
}

// The delegate is fetched anew for each buffer, so a launch mode that starts or ends in between
// takes effect with the next one. Without one the buffer stays unclaimed.
bool vqBuiltInReturnBufs::OfferReturnBufToLaunchMode(CReturnBuf* buf) {
    AppLaunchDelegate* mode = m_host.launchDelegate();
    return mode && mode->OnReturnBuf(buf);
}

bool vqBuiltInReturnBufs::HandleBuiltInReturnBuf(CReturnBuf* buf) {
    switch (buf->m_nType) {
        case kBufPermissionAnswer:
            // Granted, the scanner opens under the camera request's id, for whose answer the asker waits;
            // refused, the asker hears the refusal.
            if (m_nCameraPermissionId > 0 && buf->m_nId == m_nCameraPermissionId) {
                // The value -1 marks the request as answered but keeps the field nonzero, so no
                // new permission request can start until OnTick clears it. A repeated answer no
                // longer matches.
                m_nCameraPermissionId = -1;
                if (buf->m_nCode != 0)
                    return OpenScannerFor(buf->m_nId);
            }
            // A refusal ends here, as does an answer whose id belongs to some other permission
            // request.
            return false;
        case kBufAdPushCallback:
            if (buf->m_pData)
                m_host.adPushCallback(buf->m_pData);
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
            m_host.platformReady();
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
            // False although the job service has just been told, because the buffer must also
            // travel on to its waiters.
            return false;
        case kBufNativePermission:
            GetWebViewServices().OnNativePermissionResult(buf->m_nId, buf->m_pData);
            return true;
        case kBufLaunchParam:
            m_host.startUris().TakeLaunchParam();
            return true;
        case kBufBroadcastCallback:
            OnBroadcastCallback(buf->m_pData);
            return true;
        case kBufWeChatSubscribeAnswer:
            // A length of -1 gives an empty string rather than a huge size_t, and null data gives
            // an empty string as well.
            GetChatServices().OnWeChatSubscribeAnswer(
                buf->m_pData ? std::string(buf->m_pData, static_cast<size_t>(std::max(buf->m_nLength, 0)))
                             : std::string());
            return true;
        case kBufStartUri:
            // A buffer without data leaves the pending URI as it was, but is used up all the same.
            if (buf->m_pData) {
                // Whatever sent it, it is no launching parent's.
                m_host.startUris().SetStartUri(buf->m_pData, vqUriSource::Outside);
                CCLog("AppDelegateBase run On Extern Url=%s", vqLogSafe(m_host.startUris().GetPendingURI()).c_str());
            }
            return true;
        default:
            return false;
    }
}

// A native box's answer: the shell's own buttons are commands, other boxes' answers go to their waiters.
bool vqBuiltInReturnBufs::HandleBoxAnswer(CReturnBuf* buf) {
    // Whatever does not parse as JSON is left to the waiters. Otherwise the host's launchCommand
    // decides: a button it does not take returns false and the answer goes on. A missing "btnid"
    // is offered as command 0.
    vqJson answer;
    if (!buf->m_pData || !answer.parse(buf->m_pData))
        return false;
    return m_host.launchCommand(answer.getInt("btnid", 0), answer.getString("editcontent", ""));
}

bool vqBuiltInReturnBufs::OnBroadcastCallback(const char* jsonText) {
    // Null text still sends the event, with an empty object, so the top page hears of every
    // callback.
    vqJson data;
    if (jsonText)
        data.parse(jsonText);
    GetWebViewServices().SendEventToTopPage("onBroadcastCallbackEvent", &data);
    return true;
}

bool vqBuiltInReturnBufs::OpenScannerFor(int requestId) {
    CPlatformInterface& platform = GetPlatformInterface();
    const int next = platform.GetNextRequestId();
    // OpenQRScanner is given no id, so the counter is moved to requestId around the call for the
    // scanner to take that one.
    platform.SetNextRequestId(requestId);
    platform.OpenQRScanner();
    // Restores the counter without letting it fall to requestId or below. With requestId 7, a
    // former next of 10 comes back as 10, and a former next of 7 becomes 8.
    platform.SetNextRequestId(std::max(next, requestId + 1));
    return true;
}

int vqBuiltInReturnBufs::RequestCameraPermission() {
    // Nonzero covers both a pending id and the -1 of an answered request; in either case 0 is
    // returned and nothing is asked.
    if (m_nCameraPermissionId != 0)
        return 0;
    // The id is kept before the permission is requested, since an answer handled during that call
    // would otherwise match nothing.
    m_nCameraPermissionId = GetPlatformInterface().TakeRequestId();
    GetWebViewServices().RequestNativePermission("camera", m_nCameraPermissionId);
    return m_nCameraPermissionId;
}

// Frees the permission slot one step after the answer. A pending id, which is above 0, is left
// alone, so ticks never drop a request that still waits.
void vqBuiltInReturnBufs::OnTick() {
    if (m_nCameraPermissionId == -1)
        m_nCameraPermissionId = 0;
}

// False when there is no API client or the request is not accepted; no location buffer follows
// then. The id rides in the user-data pointer and needs no allocation.
bool vqBuiltInReturnBufs::RequestMyGps(int requestId) {
    CVQHttpClient* api = m_host.apiClient();
    return api && api->Request("/around/mygps", this, httpresponse_selector(vqBuiltInReturnBufs::OnMyGpsReply),
                               reinterpret_cast<void*>(static_cast<intptr_t>(requestId)));
}

// The answer takes the platform's location form; a failed request posts nothing.
void vqBuiltInReturnBufs::OnMyGpsReply(int status, vqHttpResponse* response, void* userData) {
    // Three things must hold before a location is posted: HTTP status 200 with a JSON body, a
    // normalized result of 0, and a "data" object. Otherwise the function returns silently, so a
    // waiter for this id hears nothing from here.
    vqJson* reply = status == 200 && response ? response->getJson() : nullptr;
    if (!reply || NormalizeReplyResult(reply) != 0)
        return;
    vqJson* data = reply->getObject("data", false);
    if (!data)
        return;
    data->setDouble("Altitude", 0);
    // Both values fall back to 0 when their key is missing, and the buffer is posted even so.
    data->setDouble("Longitude", numberOf(*data, "lon"));
    data->setDouble("Latitude", numberOf(*data, "lat"));
    data->setInt("time", 0);
    data->setInt("Result", 0);
    std::string text;
    if (!data->toString(&text))
        return;
    // Undoes the cast made in RequestMyGps, so the buffer carries the id its caller passed in.
    const int requestId = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    m_bufs.PostReturnBuf(kBufLocation, requestId, 0, 0, static_cast<int>(text.size()), text.c_str());
}
