#pragma once

#include "browser/vqUrlFilterList.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>

namespace cocos2d {
class CCScene;
}
class vqAppJsCallObject;
class vqExportModuleTable;
class vqJsBridge;
class vqJson;
class vqWebViewManager;
class vqWebviewCocosScene;

// One open web view: its browser id, the options it was opened with, its page, its bridge and modules,
// its navigation rules and back-key handler. Owned by the registry; UI thread only.
class vqWebViewContext {
public:
    explicit vqWebViewContext(vqWebViewManager& manager);
    ~vqWebViewContext();
    vqWebViewContext(const vqWebViewContext&) = delete;
    vqWebViewContext& operator=(const vqWebViewContext&) = delete;

    // Keeps a parsed copy of the options; shown follows active.
    bool Init(int64_t browserId, const std::string& url, const vqJson& options, int32_t appId, bool active);
    // Closes through the registry; a result goes to whoever waits for this web view.
    void Close(vqJson* result);
    // Closes the window (once); the context stays until the registry lets it go.
    void DestroyWindow();
    bool ApplyVisibility();

    vqJsBridge* GetJsBridge();
    vqExportModuleTable& GetModuleTable();
    // The web view's native worker, made on first use.
    vqAppJsCallObject* GetAppJsCallObject();
    // Null until something asked for it.
    vqAppJsCallObject* FindAppJsCallObject() const { return m_pWorker; }
    bool HasJsBridge() const { return m_pBridge != nullptr; }

    // 1 allow, 0 cancel.
    int32_t OnNavigate(const std::string& url);
    bool SetFilterUrl(const std::string& pattern, int32_t action);
    void RaiseCustomEvent(vqJson* params, const char* callback);
    bool ReturnCodeResult(const char* callback, vqJson* res);
    void ReturnLaunchUrl(const char* callback);
    void ReturnAppResult(int code, const char* result, const char* callback);
    // The page asks for the back key ("bindReturnKey") or gives it up.
    void SetBackHandler(const char* callback);
    void ClearBackHandler();
    bool HasBackHandler() const { return m_bBackHandler; }
    const std::string& GetBackCallback() const { return m_strBackCallback; }

    // The browser committed a new page: its origin decides whether the page may use the modules.
    void OnPageCommitted(const std::string& origin, bool trusted);
    const std::string& GetPageOrigin() const { return m_strPageOrigin; }
    bool PageIsTrusted() const { return m_bTrusted; }
    // True the first time a page of that origin was refused the modules.
    bool NoteRefusedOrigin(const std::string& origin) { return m_refusedOrigins.insert(origin).second; }

    // The placeholder screen on the scene stack while the web view is active.
    vqWebviewCocosScene* PushPlaceholderScene();
    void PopPlaceholderScene();
    // Moves the web view's scene to the top of the stack; the scenes above it keep their order.
    void BringSceneToTop();
    // The screen is going: the context no longer knows it.
    void ForgetPlaceholderScene();
    vqWebviewCocosScene* GetPlaceholderScreen() const { return m_pScreen; }
    cocos2d::CCScene* GetPlaceholderScene() const { return m_pScene; }

    vqWebViewManager& GetManager() { return m_manager; }
    int64_t GetBrowserId() const { return m_nBrowserId; }
    int32_t GetAppId() const { return m_nAppId; }
    const std::string& GetUrl() const { return m_strUrl; }
    // A preloaded web view handed over takes the address it is opened with.
    void SetUrl(const std::string& url) { m_strUrl = url; }
    vqJson& GetOptions() { return *m_pOptions; }
    bool IsActive() const { return m_bActive; }
    void SetActive(bool active) { m_bActive = active; }
    bool IsShown() const { return m_bShown; }
    void SetShown(bool shown) { m_bShown = shown; }

private:
    vqWebViewManager& m_manager;
    int32_t m_nAppId = 0;
    int64_t m_nBrowserId = 0;
    std::unique_ptr<vqJson> m_pOptions;
    std::string m_strUrl;
    bool m_bActive = false;
    bool m_bShown = false;
    std::unique_ptr<vqJsBridge> m_pBridge;
    std::unique_ptr<vqExportModuleTable> m_pModules;
    vqAppJsCallObject* m_pWorker = nullptr;  // one reference held
    vqUrlFilterList m_filters;
    bool m_bBackHandler = false;
    std::string m_strBackCallback;
    std::string m_strPageOrigin;
    bool m_bTrusted = false;
    std::set<std::string> m_refusedOrigins;
    // Not held: the director owns the scene, and the screen's end makes the context forget both.
    cocos2d::CCScene* m_pScene = nullptr;
    vqWebviewCocosScene* m_pScreen = nullptr;
};
