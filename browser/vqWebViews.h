#pragma once

#include "browser/vqWebViewManager.h"
#include "runtime/vqWebViewServices.h"

namespace cocos2d {
class CCObject;
}

#include <map>
#include <string>

// The web views as the rest of the program asks for them: the registry behind the web-view services.
class vqWebViews : public vqWebViewServices {
public:
    vqWebViews();
    ~vqWebViews() override;
    vqWebViews(const vqWebViews&) = delete;
    vqWebViews& operator=(const vqWebViews&) = delete;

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
    void PauseAllAudio() override;
    void ResumeAllAudio() override;
    void Step() override;
    bool OfferResultToTopPage(int type, int id, int code, int value, const char* data, int length) override;
    // The answer is a return buffer of type 8 with the request id and 1 (granted) or 0 as its code.
    void RequestNativePermission(const char* name, int requestId) override;
    void RequestPermission(const char* name, std::function<void(bool granted)> answer) override;
    void OnNativePermissionResult(int id, const char* data) override;
    void AddPageEventListener(const char* eventName) override;
    // The last native listener given for an event answers it.
    void ListenToPageEvent(const char* eventName, vqPageEventListener listener) override;
    // The local web-app server of the session, with the application's folders; its port once bound
    // (waiting at most 2 s), 0 when it did not bind.
    int StartLocalServer() override { return m_manager.StartLocalServer(); }
    void StopLocalServer() override { m_manager.StopLocalServer(); }
    bool ServeLocalFolder(const std::string& prefix, const std::string& folder) override;
    std::string GetLocalServerTokenParam() override;
    void CheckLocalServer() override { m_manager.CheckLocalServer(); }
    void SetWebAppDomain(const char* host) override { m_manager.SetLocalServerHost(host); }
    // The replies to the live recognition's audio chunks.
    SEL_HttpResponse GetSpeechRecognitionHandler() override;

private:
    vqWebViewManager m_manager;
    // Stands for the application's requests while the permission requester holds them.
    cocos2d::CCObject* m_pPermissionAsker;
    std::map<std::string, vqPageEventListener> m_answering;
};
