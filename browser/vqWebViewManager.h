#pragma once

#include "base/vqClock.h"
#include "base/vqLockObject.h"
#include "browser/vqPageEventListeners.h"
#include "browser/vqWebViewPreloader.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class vqCallJsJson;
class vqMiniHttpServer;
class vqWebPermissionPrompt;
class vqJson;
struct vqReturnRecord;
class vqWebViewContext;

// The open web views, the last one on top: opens, shows, hides, activates and closes them, takes every
// page's message text (from any thread) for the UI thread, decides which pages may use the modules,
// carries app switches that pages ask for and the results of the apps they started, and keeps the native
// listeners of page events. Everything but OnPageText runs on the UI thread.
class vqWebViewManager {
public:
    // A web view's waiting message texts may not grow past this; more is dropped.
    static constexpr size_t kMaxWaitingBytes = 64u << 20;
    // UI time per frame for page messages, beyond the first kDrainedAlways of them.
    static constexpr int64_t kDrainBudgetMicros = 4000;
    static constexpr int kDrainedAlways = 32;

    vqWebViewManager();
    ~vqWebViewManager();
    vqWebViewManager(const vqWebViewManager&) = delete;
    vqWebViewManager& operator=(const vqWebViewManager&) = delete;

    // Layout flags: 1 pop-up, 2 fixed size, 4 full screen, 16 inside the main view; position and size
    // hold x or width in the high 16 bits and y or height in the low ones.
    vqWebViewContext* OpenWebView(int32_t appId, const std::string& url, const char* title, bool h5, bool header,
                                  int32_t layoutFlags, bool active, bool openAlways, uint32_t position, uint32_t size);
    bool OpenActiveWebView(const std::string& url, const char* title, bool h5, bool header, int32_t layoutFlags,
                           bool openAlways, uint32_t position, uint32_t size);
    // An app's web view, its address made the local web-app server's when that server runs.
    vqWebViewContext* OpenAppWebView(int32_t appId, const std::string& url, const vqAppWebViewOptions& options,
                                     bool active);
    vqWebViewPreloader& GetPreloader() { return m_preloader; }
    vqWebViewContext* FindContext(int64_t browserId) const;
    vqWebViewContext* GetTop() const;
    size_t GetCount() const { return m_contexts.size(); }
    // 0 closes every web view and resets the registry.
    void CloseWebView(int64_t browserId);
    void RequestClose(int64_t browserId);
    void ActivateWebView(int64_t browserId);
    bool SendEventToTopPage(const char* event, vqJson* params);
    // A platform result for the shown top web view's worker; true when it took it.
    bool ForwardReturnBuf(const vqReturnRecord& buf);
    // The top web view takes the back key when it is active, shown and its page asked for the key.
    bool HandleBackKey();
    void SetBackPressed() { m_bBackPressed = true; }

    void RaisePageEvent(int64_t browserId, const std::string& event, vqJson* params, const char* callback);
    vqPageEventListeners& GetPageEventListeners() { return m_listeners; }

    void SetPendingAppSwitch(int64_t browserId, bool waitResult, bool closeFirst, const std::string& uri,
                             const std::string& callback);
    void DeliverAppResult(int64_t browserId, int code, const char* result);
    void SetLocalServerHost(const char* host);
    const std::string& GetLocalServerBase() const { return m_strLocalServerBase; }

    // The local web-app server of the session, with the application's folders; its port once bound
    // (waiting at most 2 s), 0 when it did not bind.
    int StartLocalServer();
    void StopLocalServer();
    void CheckLocalServer();
    // Null while no session runs it.
    vqMiniHttpServer* GetLocalServer() const { return m_pLocalServer; }

    // Every text from the browser library. A null origin marks the library's own notices (navigation,
    // commit, painted), which it gives on the UI thread and which are answered at once; a page's text
    // carries the address of the document that sent it and waits for the next frame.
    int32_t OnPageText(int64_t browserId, const char* origin, const char* text);
    // Once per frame.
    void Update();
    // Page messages left for the next frames.
    bool HasWaitingMessages() const;
    // Where the page messages' share of a frame reads the time; tests pass their own.
    void SetDrainClock(int64_t (*microseconds)()) { m_pDrainClock = microseconds; }
    void Reset();

private:
    // A page of a web-app folder of the session's local server.
    bool IsLocalServerAppPage(const std::string& url) const;
    struct PageMessage {
        int64_t browserId = 0;
        std::string origin;
        vqCallJsJson* message = nullptr;  // one reference held
        size_t bytes = 0;
    };
    struct PendingAppSwitch {
        int64_t browserId;
        bool closeFirst;
        bool waitResult;
        std::string uri;
        std::string callback;
    };

    int32_t OnLibraryNotice(int64_t browserId, vqCallJsJson* message);
    void Enqueue(int64_t browserId, const char* origin, vqCallJsJson* message, size_t bytes);
    void DrainPageMessages();
    void RunDelayCalls();
    void Dispatch(const PageMessage& waiting);
    void RunPendingAppSwitch();
    void Forget(std::vector<std::unique_ptr<vqWebViewContext>>::iterator context);
    void HideTop();
    void ShowTopAgain();

    std::vector<std::unique_ptr<vqWebViewContext>> m_contexts;
    vqMiniHttpServer* m_pLocalServer = nullptr;
    // Closed web views whose bridge may still be on the call stack; let go at the end of the frame.
    std::vector<std::unique_ptr<vqWebViewContext>> m_closed;
    int64_t m_nAwaitedId = 0;
    std::string m_strAwaitedCallback;
    bool m_bBackPressed = false;
    std::string m_strLocalServerBase;
    vqPageEventListeners m_listeners;
    vqWebViewPreloader m_preloader{*this};
    vqWebPermissionPrompt* m_pPermissionPrompt;  // one reference held
    std::unique_ptr<PendingAppSwitch> m_pPendingSwitch;

    int64_t (*m_pDrainClock)() = vq_now_microseconds;

    mutable vqLockObject m_lock;  // guards the members below
    std::deque<PageMessage> m_queue;
    std::map<int64_t, size_t> m_waitingBytes;
    std::set<int64_t> m_overflowLogged;
};

// The registry the program runs; null when none exists.
vqWebViewManager* GetWebViewManager();

// The page-message function handed to the browser library.
extern "C" int32_t OnBrowserPageText(int64_t browserId, const char* origin, const char* text);
