/*
 * Keeps the open web views in one list with the top one at its end, and carries page messages,
 * events and app switches between them and the platform. Page text goes into a queue under m_lock
 * and waits for Update, which hands it to its web view's bridge, while notices from the browser
 * library are answered at once. The list itself has no lock and belongs to the UI thread. Closing
 * moves a context to m_closed, which Update empties late in the frame, so code running inside a
 * web view can close it.
 */
#include "browser/vqWebViewManager.h"

#include "base/vqEdition.h"

#include "base/vqFrameBudget.h"

#include "base/vqJson.h"
#include "base/vqUrl.h"
#include "browser/bridge/vqAppJsCallObject.h"
#include "browser/vqBaseObject.h"
#include "browser/vqCallJsJson.h"
#include "browser/vqJsBridge.h"
#include "browser/vqWebOrigin.h"
#include "browser/vqWebPermissionPrompt.h"
#include "browser/vqWebViewContext.h"
#include "browser/vqWebviewCocosScene.h"
#include "browser/server/vqMiniHttpServer.h"
#include "engine/core/CCCommon.h"
#include "platform/vqWebPageAppServices.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/CURI.h"
#include "runtime/vqDialogServices.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace {

// Release on the store and acquire on the load mean that a thread which sees the pointer also sees
// the object its constructor filled.
std::atomic<vqWebViewManager*> g_manager{nullptr};

// How long the session waits for the local server's listener, and for its thread to end.
constexpr int kLocalServerWaitMs = 2000;
constexpr int32_t kLayoutPop = 1;
constexpr int32_t kLayoutFixed = 2;
constexpr int32_t kLayoutFullScreen = 4;
constexpr int32_t kLayoutInMainView = 16;

void buildOptions(vqJson* options, int32_t appId, const char* title, bool h5, bool header, int32_t layoutFlags,
                  bool active, bool openAlways, uint32_t position, uint32_t size) {
    options->setString("title", title ? title : "");
    options->setBool("h5", h5);
    options->setBool("header", header);
    options->setBool("active", active);
    options->setBool("openAlways", openAlways);
    options->setInt("appid", appId);
    if (layoutFlags == 0)
        return;
    options->setBool("pop", (layoutFlags & kLayoutPop) != 0);
    // Width and height share one number, with the width in the upper 16 bits: 0x03200258 is 800 by
    // 600. The position is packed the same way, x above y.
    options->setInt("width", static_cast<int>(size >> 16));
    options->setInt("height", static_cast<int>(size & 0xFFFF));
    options->setInt("x", static_cast<int>(position >> 16));
    options->setInt("y", static_cast<int>(position & 0xFFFF));
    options->setBool("fixed", (layoutFlags & kLayoutFixed) != 0);
    options->setBool("fullscreen", (layoutFlags & kLayoutFullScreen) != 0);
    options->setBool("inmainview", (layoutFlags & kLayoutInMainView) != 0);
}

}  // namespace

vqWebViewManager* GetWebViewManager() {
    return g_manager.load(std::memory_order_acquire);
}

int32_t OnBrowserPageText(int64_t browserId, const char* origin, const char* text) {
    vqWebViewManager* manager = GetWebViewManager();
    return manager ? manager->OnPageText(browserId, origin, text) : 0;
}

vqWebViewManager::vqWebViewManager() : m_pPermissionPrompt(new vqWebPermissionPrompt(*this)) {
    g_manager.store(this, std::memory_order_release);
}

vqWebViewManager::~vqWebViewManager() {
    vqWebViewManager* self = this;
    g_manager.compare_exchange_strong(self, nullptr);
    // The contexts hold a reference to this manager, so they are closed and destroyed here while
    // it is still whole, not left to the members' own destruction.
    CloseWebView(0);
    m_closed.clear();
    vqDrainReleasePool();
    StopLocalServer();
    // The box calls back into the prompt, which refers to this manager, so it is closed before the
    // prompt is released.
    GetDialogServices().CloseMsgBoxOf(m_pPermissionPrompt);
    m_pPermissionPrompt->release();
}

vqWebViewContext* vqWebViewManager::OpenWebView(int32_t appId, const std::string& url, const char* title, bool h5,
                                                bool header, int32_t layoutFlags, bool active, bool openAlways,
                                                uint32_t position, uint32_t size) {
    vqJson options;
    buildOptions(&options, appId, title, h5, header, layoutFlags, active, openAlways, position, size);
    vqWebViewContext* previous = nullptr;
    // The old top is hidden before the new window is created and comes back if CreateWebWindow
    // returns 0. Opening an inactive web view leaves the top as it is.
    if (active && GetTop() && GetTop()->IsActive()) {
        previous = GetTop();
        HideTop();
    }
    std::string text;
    options.toString(&text);
    const int64_t id = GetPlatformInterface().CreateWebWindow(url, text);
    if (id == 0) {
        if (previous)
            ShowTopAgain();
        return nullptr;
    }
    auto context = std::make_unique<vqWebViewContext>(*this);
    context->Init(id, url, options, appId, active);
    vqWebViewContext* opened = context.get();
    // The end of the list is the top. A web view opened inactive goes in at the front, so it does
    // not become the top while others are open.
    if (active)
        m_contexts.push_back(std::move(context));
    else
        m_contexts.insert(m_contexts.begin(), std::move(context));
    return opened;
}

bool vqWebViewManager::OpenActiveWebView(const std::string& url, const char* title, bool h5, bool header,
                                         int32_t layoutFlags, bool openAlways, uint32_t position, uint32_t size) {
    return OpenWebView(0, url, title, h5, header, layoutFlags, true, openAlways, position, size) != nullptr;
}

// A web app's start parameter travels in the fragment, so the local server serves one page for all.
vqWebViewContext* vqWebViewManager::OpenAppWebView(int32_t appId, const std::string& url,
                                                   const vqAppWebViewOptions& options, bool active) {
    // With a local server base and the parameter "a", the address is the base followed by "#a";
    // without a parameter it is the base alone. With neither, url is used unchanged.
    const CURI uri(url.c_str());
    const std::string param = uri.GetParam("_reactParam", "");
    std::string address = url;
    if (!param.empty()) {
        address = m_strLocalServerBase.empty() ? uri.ToString(false, false) : m_strLocalServerBase;
        address += "#" + vq_url_encode(param, false);
    } else if (!m_strLocalServerBase.empty()) {
        address = m_strLocalServerBase;
    }
    return OpenWebView(appId, address, nullptr, options.h5, options.header, options.layoutFlags, active,
                       options.openAlways, options.position, options.size);
}

vqWebViewContext* vqWebViewManager::FindContext(int64_t browserId) const {
    // A context whose window is destroyed has the id 0, so 0 must not find one.
    if (browserId == 0)
        return nullptr;
    for (const auto& context : m_contexts) {
        if (context->GetBrowserId() == browserId)
            return context.get();
    }
    return nullptr;
}

vqWebViewContext* vqWebViewManager::GetTop() const {
    return m_contexts.empty() ? nullptr : m_contexts.back().get();
}

bool vqWebViewManager::ForwardReturnBuf(const vqReturnRecord& buf) {
    vqWebViewContext* top = GetTop();
    vqAppJsCallObject* worker = top ? top->FindAppJsCallObject() : nullptr;
    if (!worker || !top->IsActive() || !top->IsShown() || !top->HasJsBridge())
        return false;
    // An answer may close the web view.
    worker->retain();
    const bool taken = worker->OnReturnBuf(buf);
    worker->release();
    return taken;
}

void vqWebViewManager::HideTop() {
    // Callers make sure that the list is not empty. The web view stays active while hidden, and
    // that is how ShowTopAgain knows to bring it back.
    vqWebViewContext* top = GetTop();
    top->SetShown(false);
    if (top->GetBrowserId() > 0)
        GetPlatformInterface().HideWebWindow(top->GetBrowserId());
}

// The new top, when it belongs to the foreground, comes back into view.
void vqWebViewManager::ShowTopAgain() {
    vqWebViewContext* top = GetTop();
    if (!top || !top->IsActive() || top->IsShown())
        return;
    top->SetShown(true);
    if (top->GetBrowserId() > 0)
        GetPlatformInterface().ShowWebWindow(top->GetBrowserId());
}

void vqWebViewManager::Forget(std::vector<std::unique_ptr<vqWebViewContext>>::iterator context) {
    m_preloader.ForgetContext(context->get());
    (*context)->DestroyWindow();
    m_closed.push_back(std::move(*context));
    m_contexts.erase(context);
}

void vqWebViewManager::CloseWebView(int64_t browserId) {
    // The id 0 closes all web views and also clears the waiting messages and the pending switch.
    // An unknown id closes none but still lets the top come back into view.
    if (browserId == 0) {
        while (!m_contexts.empty())
            Forget(m_contexts.begin());
        Reset();
        return;
    }
    auto found = std::find_if(m_contexts.begin(), m_contexts.end(),
                              [&](const auto& context) { return context->GetBrowserId() == browserId; });
    if (found != m_contexts.end())
        Forget(found);
    ShowTopAgain();
}

void vqWebViewManager::RequestClose(int64_t browserId) {
    if (vqWebViewContext* context = FindContext(browserId))
        context->Close(nullptr);
}

void vqWebViewManager::ActivateWebView(int64_t browserId) {
    vqWebViewContext* context = FindContext(browserId);
    if (!context)
        return;
    if (context == GetTop() && context->IsActive()) {
        ShowTopAgain();
        return;
    }
    if (GetTop()->IsActive())
        HideTop();
    auto at = std::find_if(m_contexts.begin(), m_contexts.end(),
                           [&](const auto& entry) { return entry.get() == context; });
    // Moves the web view to the end and keeps the order of the rest: P, A, B with P activated
    // becomes A, B, P.
    std::rotate(at, at + 1, m_contexts.end());
    context->SetActive(true);
    context->SetShown(true);
    if (context->GetBrowserId() > 0)
        context->ApplyVisibility();
    context->PushPlaceholderScene();
}

bool vqWebViewManager::SendEventToTopPage(const char* event, vqJson* params) {
    vqWebViewContext* top = GetTop();
    if (!top || !top->IsActive() || !top->IsShown())
        return false;
    top->GetJsBridge()->SendEvent(event, params);
    return true;
}

bool vqWebViewManager::HandleBackKey() {
    vqWebViewContext* top = GetTop();
    // The key is taken only when the page in front has asked for it; false leaves it to the
    // caller.
    if (!top || !top->IsActive() || !top->IsShown() || !top->HasBackHandler())
        return false;
    vqJson empty;
    top->GetJsBridge()->ReturnResult(top->GetBackCallback().c_str(), &empty);
    return true;
}

void vqWebViewManager::RaisePageEvent(int64_t browserId, const std::string& event, vqJson* params,
                                      const char* callback) {
    if (event == "_launch_event_")
        m_preloader.OnLaunchEvent(browserId, params, callback);
    else
        m_listeners.Fire(browserId, event, params, callback);
}

void vqWebViewManager::SetPendingAppSwitch(int64_t browserId, bool waitResult, bool closeFirst,
                                           const std::string& uri, const std::string& callback) {
    // One switch can wait at a time, and a later request replaces it. It runs in Update after the
    // page messages, outside the call that asked for it.
    m_pPendingSwitch = std::make_unique<PendingAppSwitch>(PendingAppSwitch{browserId, closeFirst, waitResult, uri,
                                                                           callback});
}

void vqWebViewManager::RunPendingAppSwitch() {
    // The switch is taken out before the checks, so one whose web view is no longer the active
    // top, or that comes while another result is awaited, is dropped and not tried again.
    std::unique_ptr<PendingAppSwitch> pending = std::move(m_pPendingSwitch);
    vqWebViewContext* top = GetTop();
    if (!pending || !top || !top->IsActive() || m_nAwaitedId != 0 || pending->browserId != top->GetBrowserId())
        return;
    if (pending->closeFirst) {
        // Once the web view is closed, no page is left to take a result, so the wait flag is
        // passed as false.
        CloseWebView(pending->browserId);
        GetWebPageAppServices().SetPendingRunUri(pending->uri, pending->browserId, false);
        return;
    }
    if (pending->waitResult) {
        m_nAwaitedId = pending->browserId;
        m_strAwaitedCallback = pending->callback;
    }
    GetWebPageAppServices().SetPendingRunUri(pending->uri, pending->browserId, pending->waitResult);
}

void vqWebViewManager::DeliverAppResult(int64_t browserId, int code, const char* result) {
    // Both fields are cleared by any delivery, even one for another web view, which ends the wait
    // and lets the next switch run.
    const std::string callback = std::exchange(m_strAwaitedCallback, std::string());
    const int64_t awaited = std::exchange(m_nAwaitedId, 0);
    if (browserId == awaited) {
        if (vqWebViewContext* context = FindContext(browserId))
            context->ReturnAppResult(code, result, callback.c_str());
    }
}

int vqWebViewManager::StartLocalServer() {
    if (!m_pLocalServer) {
        m_pLocalServer = new vqMiniHttpServer();
        if (!m_pLocalServer->StartWithRoot(GetWebPageAppServices().GetLocalServerPlaces()))
            return 0;
    }
    return m_pLocalServer->GetPort(kLocalServerWaitMs);
}

// The local server's web-app folders are the client's own unpacked packages, by either name of its host.
bool vqWebViewManager::IsLocalServerAppPage(const std::string& url) const {
    // The port is asked for with a wait of 0, so that a page commit does not stall on a server
    // still starting. Without a port, no page counts as the server's.
    const int port = m_pLocalServer ? m_pLocalServer->GetPort(0) : 0;
    if (port <= 0)
        return false;
    for (const std::string& host : {m_pLocalServer->Host(), std::string(vqMiniHttpHandler::kLoopbackName)}) {
        // The empty places leave just the local server branch of vqIsTrustedPage able to say yes.
        if (vqIsTrustedPage(url, vqTrustedWebPlaces(), "http://" + host + ":" + std::to_string(port)))
            return true;
    }
    return false;
}

void vqWebViewManager::StopLocalServer() {
    if (!m_pLocalServer)
        return;
    // The loop leaves within one poll; a thread still running then is let go by its dispatcher once it ends.
    m_pLocalServer->StopAndWait(kLocalServerWaitMs);
    m_pLocalServer->release();
    m_pLocalServer = nullptr;
}

void vqWebViewManager::CheckLocalServer() {
    if (m_pLocalServer)
        m_pLocalServer->CheckOnline();
}

void vqWebViewManager::SetLocalServerHost(const char* host) {
    m_strLocalServerBase = host && *host ? std::string("http://") + host : std::string();
}

int32_t vqWebViewManager::OnPageText(int64_t browserId, const char* origin, const char* text) {
    if (!text)
        return 0;
    const size_t bytes = std::strlen(text);
    auto* message = new vqCallJsJson();
    message->FromText(text);
    // A null origin marks a notice from the browser library. It is handled at once because its
    // answer, such as allow or cancel for a navigation, is the return value; text from a page gets
    // 0 and waits in the queue.
    if (!origin) {
        const int32_t answer = OnLibraryNotice(browserId, message);
        message->release();
        return answer;
    }
    // Navigation, commit and painted notices come only from the library's own signals.
    if (message->type == vqCallJsJson::kNavigate || message->type == vqCallJsJson::kCommitted ||
        message->type == vqCallJsJson::kPainted || message->type == vqCallJsJson::kPermission) {
        message->release();
        return 0;
    }
    // Enqueue takes over the message's reference, which ends there on overflow and otherwise in
    // DrainPageMessages or Reset.
    Enqueue(browserId, origin, message, bytes);
    return 0;
}

int32_t vqWebViewManager::OnLibraryNotice(int64_t browserId, vqCallJsJson* message) {
    vqWebViewContext* context = FindContext(browserId);
    // For a web view that is gone the answer is 0, which cancels a navigation and refuses a
    // permission.
    if (!context)
        return 0;
    switch (message->type) {
    case vqCallJsJson::kNavigate:
        return context->GetJsBridge()->OnPageMessage(message);
    case vqCallJsJson::kPermission:
        return m_pPermissionPrompt->OnRequest(*context, message->url, message->method,
                                              std::atoi(message->callback.c_str()));
    case vqCallJsJson::kPainted:
        // The parent program's web screens have no page-ready step: the notice marks nothing.
        if (vqEdition::IsParent())
            return 0;
        if (vqWebviewCocosScene* screen = context->GetPlaceholderScreen())
            screen->OnPagePainted();
        return 0;
    case vqCallJsJson::kCommitted: {
        // Two checks can pass a local page: one against the base set for the session, one against
        // the running server's port under either name of its host. The result is stored with the
        // origin for Dispatch to compare.
        const bool trusted = vqIsTrustedPage(message->url, GetWebPageAppServices().GetTrustedWebPlaces(),
                                             m_strLocalServerBase) ||
                             IsLocalServerAppPage(message->url);
        context->OnPageCommitted(vqPageOriginOf(message->url), trusted);
        return 0;
    }
    default:
        return 0;
    }
}

void vqWebViewManager::Enqueue(int64_t browserId, const char* origin, vqCallJsJson* message, size_t bytes) {
    vqAutoLock lock(m_lock);
    size_t& waiting = m_waitingBytes[browserId];
    // The limit counts bytes per web view, so one busy page cannot use up the room of the others.
    // A text that would pass it is dropped whole while those already queued stay, and this is
    // logged once per web view.
    if (waiting + bytes > kMaxWaitingBytes) {
        if (m_overflowLogged.insert(browserId).second)
            cocos2d::CCLog("bridge: a web view's waiting page messages passed %zu bytes; more are dropped",
                           kMaxWaitingBytes);
        message->release();
        return;
    }
    waiting += bytes;
    m_queue.push_back({browserId, origin, message, bytes});
}

// A busy page's messages are spread over frames so that none stalls; the order stays as sent.
void vqWebViewManager::DrainPageMessages() {
    vqFrameBudget budget(kDrainBudgetMicros, m_pDrainClock, kDrainedAlways);
    while (budget.Allows()) {
        PageMessage message;
        {
            // The lock covers just the taking out. Dispatch runs without it, so new page text can
            // be queued meanwhile and a handler that leads to Reset can take the lock.
            vqAutoLock lock(m_lock);
            if (m_queue.empty())
                return;
            message = std::move(m_queue.front());
            m_queue.pop_front();
            size_t& waiting = m_waitingBytes[message.browserId];
            // No more than the count itself is subtracted, since an unsigned number taken below
            // zero would wrap to a huge one and block the web view's further messages.
            waiting -= std::min(waiting, message.bytes);
        }
        Dispatch(message);
        message.message->release();
    }
}

bool vqWebViewManager::HasWaitingMessages() const {
    vqAutoLock lock(m_lock);
    return !m_queue.empty();
}

// A page may use the modules only while it is the committed page of its web view and its origin is trusted;
// any other page may still close its web view or press back.
void vqWebViewManager::Dispatch(const PageMessage& waiting) {
    vqWebViewContext* context = FindContext(waiting.browserId);
    if (!context)
        return;
    vqCallJsJson* message = waiting.message;
    // The sender's origin was noted when the text was queued, so a late message from the previous
    // page is refused once a page of another origin is committed.
    const std::string origin = vqPageOriginOf(waiting.origin);
    if (context->PageIsTrusted() && !origin.empty() && origin == context->GetPageOrigin()) {
        context->GetJsBridge()->OnPageMessage(message);
        return;
    }
    if (message->type == vqCallJsJson::kCall && context->NoteRefusedOrigin(origin))
        cocos2d::CCLog("bridge: a page of \"%s\" may not call the client's modules", origin.c_str());
    // The event goes on without its parameters and callback, so such a page hands over nothing but
    // the event's name.
    if (message->type == vqCallJsJson::kEvent && (strcasecmp(message->method.c_str(), "close") == 0 ||
                                                  strcasecmp(message->method.c_str(), "backpress") == 0))
        context->GetJsBridge()->OnPageEvent(message->method, nullptr, std::string());
}

// Delayed calls first: those that this frame's page calls queue run on the next frame.
void vqWebViewManager::Update() {
    RunDelayCalls();
    DrainPageMessages();
    RunPendingAppSwitch();
    // The back key comes after the page messages, so a handler bound or given up by a message
    // handled in this frame already counts. The flag is reset in the same step, so one press is
    // handled once.
    if (std::exchange(m_bBackPressed, false))
        HandleBackKey();
    vqDrainReleasePool();
    // The calls above have returned, so no code of a closed context is running when it is
    // destroyed here.
    m_closed.clear();
    m_preloader.Update();
}

// A call may open or close web views: the workers are taken first and held for the pass.
void vqWebViewManager::RunDelayCalls() {
    std::vector<vqAppJsCallObject*> workers;
    for (const auto& context : m_contexts) {
        vqAppJsCallObject* worker = context->FindAppJsCallObject();
        if (worker && context->HasJsBridge()) {
            worker->retain();
            workers.push_back(worker);
        }
    }
    for (vqAppJsCallObject* worker : workers) {
        worker->RunDelayCalls();
        worker->release();
    }
}

void vqWebViewManager::Reset() {
    m_preloader.Clear();
    std::deque<PageMessage> waiting;
    {
        vqAutoLock lock(m_lock);
        // The queue is emptied by a swap, so the messages are released after the lock is given
        // back. The byte counts go with it, or later messages would be measured against texts that
        // no longer wait.
        waiting.swap(m_queue);
        m_waitingBytes.clear();
    }
    for (const PageMessage& message : waiting)
        message.message->release();
    m_bBackPressed = false;
    m_nAwaitedId = 0;
    m_strAwaitedCallback.clear();
    m_strLocalServerBase.clear();
    m_pPendingSwitch.reset();
}
