/*
 * Carries JSON messages between one web view's page and the native modules. Incoming messages
 * enter at OnPageMessage, which branches on their type: calls go to the module table, results to
 * m_pending, events to OnPageEvent, navigation to the context. Outgoing ones go through Send,
 * which refuses them without a context, a browser id or the context's consent for the page. A
 * callback text has to be registered before ReturnResult will answer it, so both calls and events
 * register theirs before any handler runs.
 */
#include "browser/vqJsBridge.h"

#include "base/vqJson.h"
#include "browser/vqCallJsJson.h"
#include "browser/vqExportJSBaseObject.h"
#include "browser/vqWebViewContext.h"
#include "browser/vqWebViewManager.h"
#include "engine/core/CCCommon.h"
#include "runtime/CPlatformInterface.h"

#include <cstdlib>
#include <memory>
#include <strings.h>

namespace {

constexpr int64_t kDebugCallback = 1;
constexpr const char* kDebugText = "bridge test text";

// Reads the leading digits and stops at the first other character: "12ab" gives 12, while "" and
// "-5" give 0, which OnPageMessage ignores. The bound is tested before multiplying, so the value
// cannot overflow; an overlong number is cut to the digits that fit.
int64_t callbackNumber(const std::string& text) {
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9' || value > (INT64_MAX - 9) / 10)
            break;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

vqJsBridge::vqJsBridge(vqWebViewContext* context) : m_pContext(context) {}

vqJsBridge::~vqJsBridge() = default;

bool vqJsBridge::Send(const vqCallJsJson& message) {
    if (!m_pContext || m_pContext->GetBrowserId() == 0 || !m_pContext->PageIsTrusted())
        return false;
    std::string text;
    message.ToText(&text);
    GetPlatformInterface().CallPageScript(m_pContext->GetBrowserId(), text);
    return true;
}

bool vqJsBridge::ReturnResult(const char* callback, vqJson* result) {
    // A dropped answer still returns true, so the return value does not tell whether the page was
    // reached. The text stays registered afterwards, and one callback can be answered repeatedly.
    if (!callback || !m_pageCallbacks.count(callback))
        return true;
    // Written at once: the result is only borrowed, never copied.
    vqCallJsJson message;
    message.type = vqCallJsJson::kResult;
    message.callback = callback;
    message.params = result;
    Send(message);
    // The caller still owns the result, so the message must let go of it before it is destroyed.
    message.params = nullptr;
    return true;
}

bool vqJsBridge::SendEvent(const char* event, vqJson* params) {
    return Send(*vqCallJsJson::NewEvent(event, params));
}

bool vqJsBridge::CallPage(const char* module, const char* method, vqJson* params) {
    if (!Send(*vqCallJsJson::NewCall(module, method, params, kDebugCallback)))
        return false;
    // The number is the same for each call, so a later call replaces this handler instead of
    // adding one. It is stored only once Send has accepted the message.
    m_pending[kDebugCallback] = [](vqJson* result) {
        std::string text;
        if (result)
            result->toString(&text);
        cocos2d::CCLog("_onDebugEventCallback return Param=%s", text.c_str());
    };
    return true;
}

void vqJsBridge::KeepPageCallback(const std::string& callback) {
    // A repeated text keeps its first arrival number, so using it again does not save it from
    // eviction.
    if (!m_pageCallbacks.insert(callback).second)
        return;
    // Arrival numbers only grow, so begin() is the oldest entry. The 4097th distinct text pushes
    // out the first, and both containers must lose it together.
    m_callbackOrder.emplace(++m_nArrivals, callback);
    if (m_callbackOrder.size() > kMaxPageCallbacks) {
        m_pageCallbacks.erase(m_callbackOrder.begin()->second);
        m_callbackOrder.erase(m_callbackOrder.begin());
    }
}

// Clears the page's callbacks only: handlers in m_pending stay, and the arrival count runs on.
void vqJsBridge::ForgetPageCallbacks() {
    m_pageCallbacks.clear();
    m_callbackOrder.clear();
}

int32_t vqJsBridge::OnPageMessage(vqCallJsJson* message) {
    switch (message->type) {
    case vqCallJsJson::kCall: {
        if (!m_pContext)
            return 0;
        if (!message->callback.empty())
            KeepPageCallback(message->callback);
        std::unique_ptr<vqJson> result(m_pContext->GetModuleTable().Call(message->module, message->method,
                                                                         message->params, message->callback.c_str()));
        // A null result sends nothing here; the callback remains registered for a later
        // ReturnResult.
        if (result && !message->callback.empty())
            ReturnResult(message->callback.c_str(), result.get());
        return 0;
    }
    case vqCallJsJson::kResult: {
        const int64_t id = callbackNumber(message->callback);
        if (id > 0)
            OnResult(id, message->params);
        return 0;
    }
    case vqCallJsJson::kEvent:
        // Native listeners answer an event's callback too (the launch address, for one).
        if (!message->callback.empty())
            KeepPageCallback(message->callback);
        OnPageEvent(message->method, message->params, message->callback);
        return 0;
    case vqCallJsJson::kNavigate:
        return m_pContext ? m_pContext->OnNavigate(message->url) : 0;
    default:
        return 0;
    }
}

void vqJsBridge::OnPageEvent(const std::string& event, vqJson* params, const std::string& callback) {
    if (!m_pContext)
        return;
    const char* name = event.c_str();
    if (strcasecmp(name, "Debug") == 0) {
        const std::string module = params ? params->getString("modual", "") : "";
        const std::string method = params ? params->getString("method", "") : "";
        cocos2d::CCLog("onJS Debug Event class=%s method=%s", module.c_str(), method.c_str());
        vqJson test;
        test.setBool("testBool", true);
        test.setInt("testInt", 1000);
        test.setString("testStr", kDebugText);
        CallPage(module.c_str(), method.c_str(), &test);
    } else if (strcasecmp(name, "close") == 0) {
        m_pContext->Close(nullptr);
    } else if (strcasecmp(name, "backpress") == 0) {
        m_pContext->GetManager().SetBackPressed();
    } else if (strcasecmp(name, "_custom_native_event_") == 0) {
        m_pContext->RaiseCustomEvent(params, callback.c_str());
    }
}

bool vqJsBridge::OnResult(int64_t id, vqJson* params) {
    auto pending = m_pending.find(id);
    // The handler is not erased, so a second result with the same number runs it again.
    if (pending != m_pending.end() && pending->second)
        pending->second(params);
    return true;
}
