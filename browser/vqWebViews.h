#pragma once

#include "browser/vqWebViewManager.h"
#include "runtime/vqWebViewServices.h"

#include <map>
#include <string>

// The web views as the rest of the program asks for them: the registry behind the web-view services.
class vqWebViews : public vqWebViewServices {
public:
    vqWebViews() = default;

    vqWebViewManager& GetManager() { return m_manager; }

    void CloseWebView(int64_t id) override { m_manager.CloseWebView(id); }
    bool WebViewCoversWindow() override;
    bool WebViewTakesBackKey() override { return m_manager.HandleBackKey(); }
    bool OpenWebView(const char* launchCommand) override;
    bool OpenWebPage(const vqWebPageRequest& request) override;
    void SetPreloadedApps(const std::vector<int>& appIds) override { m_manager.GetPreloader().SetAppIds(appIds); }
    void SendWaitResult(int64_t pageId, int code, const char* text) override {
        m_manager.DeliverAppResult(pageId, code, text);
    }
    void SendEventToTopPage(const char* eventName, vqJson* data) override {
        m_manager.SendEventToTopPage(eventName, data);
    }
    void Step() override;
    void AddPageEventListener(const char* eventName) override;
    // The last native listener given for an event answers it.
    void ListenToPageEvent(const char* eventName, vqPageEventListener listener) override;

private:
    vqWebViewManager m_manager;
    std::map<std::string, vqPageEventListener> m_answering;
};
