#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>

class vqCallJsJson;
class vqJson;
class vqWebViewContext;

// One web view's side of the page channel: sends results, events and calls to the page and dispatches
// the page's messages to its modules. Used on the UI thread only.
class vqJsBridge {
public:
    // Callback texts of a page kept for answers; the oldest goes when there are more.
    static constexpr size_t kMaxPageCallbacks = 4096;

    explicit vqJsBridge(vqWebViewContext* context);
    ~vqJsBridge();
    vqJsBridge(const vqJsBridge&) = delete;
    vqJsBridge& operator=(const vqJsBridge&) = delete;

    // Answers a callback that the current page gave in a call; anything else is dropped.
    bool ReturnResult(const char* callback, vqJson* result);
    // False when the web view has no window or its page may not hear the client.
    bool SendEvent(const char* event, vqJson* params);
    // Calls a page function; the page's answer is logged.
    bool CallPage(const char* module, const char* method, vqJson* params);
    // The answer (navigation decision for type 4, else 0).
    int32_t OnPageMessage(vqCallJsJson* message);
    void OnPageEvent(const std::string& event, vqJson* params, const std::string& callback);
    bool OnResult(int64_t id, vqJson* params);
    // The page changed: answers to its earlier calls go nowhere.
    void ForgetPageCallbacks();
    void ClearContext() { m_pContext = nullptr; }

private:
    bool Send(const vqCallJsJson& message);
    void KeepPageCallback(const std::string& callback);

    vqWebViewContext* m_pContext;
    std::map<int64_t, std::function<void(vqJson*)>> m_pending;
    std::set<std::string> m_pageCallbacks;
    std::map<uint64_t, std::string> m_callbackOrder;  // arrival number -> callback text
    uint64_t m_nArrivals = 0;
};
