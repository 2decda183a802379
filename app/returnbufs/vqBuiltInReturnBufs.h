#pragma once

#include "app/returnbufs/vqReturnBufRoutes.h"
#include "app/returnbufs/vqReturnBufs.h"
#include "engine/core/CCObject.h"

#include <functional>

class AppLaunchDelegate;
class CVQHttpClient;
class vqHttpResponse;
class vqStartUris;

// The program's own handlers of return buffers (permission and box answers, notices, advert and video
// results, launch texts, broadcasts) and the requests answered by one: the camera permission before the QR
// scanner and the user's location. It owns the return buffers, and reaches the launch mode, the start URI
// and the API client through what its owner hands it. UI thread unless said otherwise.
class vqBuiltInReturnBufs : public cocos2d::CCObject, private vqReturnBufRoutes {
public:
    struct Host {
        // Any thread: false drops a posted buffer at once.
        std::function<bool(int type, int code, int length)> accepts;
        // Null without a launch mode.
        std::function<AppLaunchDelegate*()> launchDelegate;
        std::function<void(const char* jsonText)> adPushCallback;
        std::function<void()> platformReady;
        // The shell's own buttons of a native box are commands.
        std::function<bool(int command, const char* data)> launchCommand;
        std::function<vqStartUris&()> startUris;
        // Null without an API client.
        std::function<CVQHttpClient*()> apiClient;
    };

    explicit vqBuiltInReturnBufs(Host host);

    vqReturnBufs& Bufs() { return m_bufs; }
    // A page's broadcast answer goes to the topmost web page as the event "onBroadcastCallbackEvent".
    bool OnBroadcastCallback(const char* jsonText);
    // Asks the server where the user is; the answer comes back as a return buffer of type 32 with the
    // request id ({"Longitude", "Latitude", "Altitude", "time", "Result"}); nothing comes on failure.
    bool RequestMyGps(int requestId);
    // Asks for the camera; granted, the QR scanner opens and its answer comes back under the id returned,
    // refused, a return buffer of type 8 with that id does. 0 while a request is pending or was answered in
    // this tick.
    int RequestCameraPermission();
    // The QR scanner, answering under the request's id; true.
    bool OpenScannerFor(int requestId);
    // The application's tick: a camera permission answered before it no longer blocks the next request.
    void OnTick();

private:
    bool AcceptsReturnBuf(int type, int code, int length) const override;
    bool HandleBuiltInReturnBuf(CReturnBuf* buf) override;
    bool OfferReturnBufToLaunchMode(CReturnBuf* buf) override;
    bool HandleBoxAnswer(CReturnBuf* buf);
    void OnMyGpsReply(int status, vqHttpResponse* response, void* userData);

    Host m_host;
    // -1 once answered, until the next tick.
    int m_nCameraPermissionId = 0;
    vqReturnBufs m_bufs{static_cast<vqReturnBufRoutes&>(*this)};
};
