/*
 * Runs one web view, from its window and placeholder scene to its page's callbacks and navigation
 * rules. Init fills in the id and options; worker, bridge and modules are made when first asked
 * for. OnNavigate decides whether the view itself loads an address or the app dispatcher gets it,
 * and OnPageCommitted records the origin and trust that the manager checks before it passes page
 * messages to the bridge. DestroyWindow ends the window and sets the id to 0, while the object
 * lives on until the manager frees it.
 */
#include "browser/vqWebViewContext.h"

#include "base/vqJson.h"
#include "base/vqUrl.h"
#include "browser/bridge/vqAppJsCallObject.h"
#include "browser/modules/vqJSAudioObjectManager.h"
#include "browser/modules/vqJSGifObjectManager.h"
#include "browser/vqExportJSBaseObject.h"
#include "browser/vqJsBridge.h"
#include "browser/vqWebViewManager.h"
#include "browser/vqWebviewCocosScene.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "platform/vqWebPageAppServices.h"
#include "runtime/CPlatformInterface.h"
#include "ui/common/vqAppDispatchServices.h"

#include <cstring>
#include <vector>
#include <strings.h>

namespace {

// Addresses this long are refused before any rule looks at them.
constexpr size_t kMaxNavigationUrl = 1 << 20;
constexpr const char* kOpenInBrowser[] = {"?_vqshellUrlOpenInBrowser=true", "&_vqshellUrlOpenInBrowser=true"};
constexpr const char* kInAppQuery = "_WebInView=1&_EnableHeader=1";

size_t findNoCase(const std::string& text, const char* what) {
    const size_t length = std::strlen(what);
    for (size_t at = 0; at + length <= text.size(); ++at) {
        if (strncasecmp(text.c_str() + at, what, length) == 0)
            return at;
    }
    return std::string::npos;
}

// The address with a query added before its fragment.
std::string withQuery(const std::string& url, const char* query) {
    const size_t fragment = url.find('#');
    std::string base = url.substr(0, fragment);
    base += base.find('?') == std::string::npos ? "?" : "&";
    base += query;
    if (fragment != std::string::npos)
        base += url.substr(fragment);
    return base;
}

}  // namespace

vqWebViewContext::vqWebViewContext(vqWebViewManager& manager) : m_manager(manager), m_pOptions(new vqJson()) {}

vqWebViewContext::~vqWebViewContext() {
    DestroyWindow();
    // Work that still holds the worker finishes; its answers find no web view.
    if (m_pWorker) {
        m_pWorker->DetachContext();
        m_pWorker->release();
    }
    if (m_pModules)
        m_pModules->Clear();
    if (m_pBridge)
        m_pBridge->ClearContext();
}

// The options are copied through their text, because OpenWebView passes an object on its own
// stack. A web view opened inactive gets no scene here; ActivateWebView pushes it later.
bool vqWebViewContext::Init(int64_t browserId, const std::string& url, const vqJson& options, int32_t appId,
                            bool active) {
    m_nBrowserId = browserId;
    m_strUrl = url;
    std::string text;
    options.toString(&text);
    m_pOptions->clear(true);
    m_pOptions->parse(text.c_str());
    m_nAppId = appId;
    m_bActive = active;
    m_bShown = active;
    if (active)
        PushPlaceholderScene();
    return true;
}

void vqWebViewContext::Close(vqJson* result) {
    std::string text;
    // An empty object writes no text of its own, but the waiting side reads an object.
    if (result && (!result->toString(&text) || text.empty()))
        text = "{}";
    // The manager moves this context to its list of closed ones instead of deleting it, so the
    // code after this call still runs on a live object.
    m_manager.CloseWebView(m_nBrowserId);
    if (result)
        GetWebPageAppServices().SetWaitResult(0, text);
}

void vqWebViewContext::DestroyWindow() {
    PopPlaceholderScene();
    if (m_nBrowserId == 0)
        return;
    const int64_t id = m_nBrowserId;
    GetJSAudioObjectManager()->CloseAllOf(id);
    GetJSGifObjectManager()->CloseAllOf(id);
    // The id is cleared before the services and the platform hear of the closing, so a call back
    // into DestroyWindow from there returns early.
    m_nBrowserId = 0;
    // The page's recognition and the worker hold each other, and the microphone would stay open.
    if (m_pWorker)
        m_pWorker->StopSpeech();
    GetWebPageAppServices().OnWebViewClosed(id, m_nAppId);
    GetPlatformInterface().CloseWebWindow(id);
}

bool vqWebViewContext::ApplyVisibility() {
    if (m_bActive) {
        GetJSAudioObjectManager()->ResumeAllOf(m_nBrowserId);
        GetPlatformInterface().ShowWebWindow(m_nBrowserId);
    } else {
        GetJSAudioObjectManager()->PauseAllOf(m_nBrowserId);
        GetPlatformInterface().HideWebWindow(m_nBrowserId);
    }
    return true;
}

vqAppJsCallObject* vqWebViewContext::GetAppJsCallObject() {
    if (!m_pWorker)
        m_pWorker = new vqAppJsCallObject(this);
    return m_pWorker;
}

vqJsBridge* vqWebViewContext::GetJsBridge() {
    if (!m_pBridge) {
        // The bridge is stored before the modules are created, so a module that asks for it
        // meanwhile gets this one and no second is made.
        m_pBridge = std::make_unique<vqJsBridge>(this);
        if (!m_pModules) {
            m_pModules = std::make_unique<vqExportModuleTable>();
            m_pModules->CreateModules(this);
        }
    }
    return m_pBridge.get();
}

vqExportModuleTable& vqWebViewContext::GetModuleTable() {
    if (!m_pModules)
        m_pModules = std::make_unique<vqExportModuleTable>();
    return *m_pModules;
}

int32_t vqWebViewContext::OnNavigate(const std::string& url) {
    if (url.size() > kMaxNavigationUrl)
        return 0;
    // The switch is just noted here and the navigation cancelled; RunPendingAppSwitch carries it
    // out in the frame update and closes this web view first.
    if (GetWebPageAppServices().IsOwnAppUri(url)) {
        m_manager.SetPendingAppSwitch(m_nBrowserId, false, true, url, "");
        return 0;
    }
    if (m_strUrl.empty())
        return 1;
    for (const char* marker : kOpenInBrowser) {
        const size_t at = findNoCase(url, marker);
        if (at != std::string::npos) {
            GetAppDispatchServices().RunPageUri(url.substr(0, at));
            return 0;
        }
    }
    if (vq_same_url(url.c_str(), m_strUrl.c_str(), 1))
        return 1;
    if (!m_pOptions->getBool("h5", false) && m_pOptions->getBool("header", false))
        return 1;
    // Once a rule is set, the rules decide alone and "openAlways" is not looked at. An address
    // that no pattern matches gives 1 and is allowed.
    if (!m_filters.empty()) {
        switch (m_filters.Match(url)) {
        case 0:
            return 0;
        case 2:
            GetAppDispatchServices().RunPageUri(withQuery(url, kInAppQuery));
            return 0;
        case 3:
            GetAppDispatchServices().RunPageUri(url);
            return 0;
        default:
            return 1;
        }
    }
    if (m_pOptions->getBool("openAlways", false))
        return 1;
    GetAppDispatchServices().RunPageUri(url);
    return 0;
}

bool vqWebViewContext::SetFilterUrl(const std::string& pattern, int32_t action) {
    m_filters.Set(pattern, action);
    return true;
}

void vqWebViewContext::RaiseCustomEvent(vqJson* params, const char* callback) {
    if (m_nBrowserId == 0 || !params)
        return;
    const std::string event = params->getString("event", "");
    if (!event.empty())
        m_manager.RaisePageEvent(m_nBrowserId, event, params->getObject("param", false), callback);
}

bool vqWebViewContext::ReturnCodeResult(const char* callback, vqJson* res) {
    if (!callback || !*callback)
        return false;
    vqJson answer;
    answer.setInt("code", 0);
    // The answer takes over the object it is given, while res stays with the caller, so a clone is
    // handed in.
    if (res)
        answer.setObject("res", res->clone(), true);
    GetJsBridge()->ReturnResult(callback, &answer);
    return false;
}

void vqWebViewContext::ReturnLaunchUrl(const char* callback) {
    if (!callback || !*callback)
        return;
    const size_t query = m_strUrl.find('?');
    vqJson res;
    res.setStdString("url", query == std::string::npos ? std::string() : m_strUrl.substr(query + 1));
    ReturnCodeResult(callback, &res);
}

void vqWebViewContext::ReturnAppResult(int code, const char* result, const char* callback) {
    if (!callback || !*callback)
        return;
    vqJson answer;
    answer.setInt("code", code);
    auto* parsed = new vqJson();
    const std::string text = result ? result : "";
    // A result that parses as a JSON object goes out as an object, anything else as a string:
    // {"a":1} arrives as an object, [1] as the text "[1]", and null as an empty string. The answer
    // owns parsed after setObject; on the other path it is deleted here.
    if (!text.empty() && text[0] == '{' && parsed->parse(text.c_str())) {
        answer.setObject("res", parsed, true);
    } else {
        delete parsed;
        answer.setStdString("res", text);
    }
    GetJsBridge()->ReturnResult(callback, &answer);
}

void vqWebViewContext::SetBackHandler(const char* callback) {
    m_bBackHandler = true;
    m_strBackCallback = callback ? callback : "";
}

void vqWebViewContext::ClearBackHandler() {
    m_bBackHandler = false;
    m_strBackCallback.clear();
}

void vqWebViewContext::OnPageCommitted(const std::string& origin, bool trusted) {
    // Callbacks survive a reload or a move within one origin. For another origin they are dropped,
    // so the new page is not sent answers meant for the old one.
    if (origin != m_strPageOrigin && m_pBridge)
        m_pBridge->ForgetPageCallbacks();
    m_strPageOrigin = origin;
    m_bTrusted = trusted;
}

vqWebviewCocosScene* vqWebViewContext::PushPlaceholderScene() {
    // A second call pushes nothing and returns the screen that is already there.
    if (m_pScene || !cocos2d::CCDirector::hasSharedDirector())
        return m_pScreen;
    cocos2d::CCScene* scene = cocos2d::CCScene::create();
    vqWebviewCocosScene* screen = scene ? vqWebviewCocosScene::create() : nullptr;
    if (!screen)
        return nullptr;
    screen->SetContext(this);
    scene->addChild(screen);
    scene->setUserData(screen);
    m_pScene = scene;
    m_pScreen = screen;
    cocos2d::CCDirector::sharedDirector()->pushScene(scene);
    return screen;
}

void vqWebViewContext::PopPlaceholderScene() {
    if (!m_pScene)
        return;
    cocos2d::CCScene* scene = m_pScene;
    vqWebviewCocosScene* screen = m_pScreen;
    // These pointers hold no references, so they are cleared before popScene may free both
    // objects.
    ForgetPlaceholderScene();
    screen->SetContext(nullptr);
    // A scene buried under others is left on the stack, because popScene would take the top one
    // away instead.
    if (cocos2d::CCDirector::hasSharedDirector() &&
        cocos2d::CCDirector::sharedDirector()->getSceneStackTopScene() == scene)
        cocos2d::CCDirector::sharedDirector()->popScene();
}

void vqWebViewContext::ForgetPlaceholderScene() {
    m_pScene = nullptr;
    m_pScreen = nullptr;
}

void vqWebViewContext::BringSceneToTop() {
    if (!m_pScene || !cocos2d::CCDirector::hasSharedDirector())
        return;
    cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
    if (director->getSceneStackTopScene() == m_pScene)
        return;
    int level = -1;
    for (int i = 0; i < director->getSceneStackCount(); ++i) {
        if (director->getSceneStackLevelScene(i) == m_pScene)
            level = i;
    }
    if (level <= 0)
        return;  // not on the stack, or its bottom: popping it would end the program
    // With the stack A, W, B, C and W at level 1, the scenes W, B and C are held and the stack is
    // cut down to A; then B and C are pushed, and W last, giving A, B, C, W. The extra references
    // keep the scenes alive while they are off the stack.
    std::vector<cocos2d::CCScene*> above;
    for (int i = level; i < director->getSceneStackCount(); ++i) {
        director->getSceneStackLevelScene(i)->retain();
        above.push_back(director->getSceneStackLevelScene(i));
    }
    director->popToSceneStackLevel(level);
    for (size_t i = 1; i < above.size(); ++i)
        director->pushScene(above[i]);
    director->pushScene(above[0]);
    for (cocos2d::CCScene* scene : above)
        scene->release();
}
