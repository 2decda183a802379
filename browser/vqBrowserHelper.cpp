/*
 * Keeps the live web windows in a map by id, together with the one browser library they share. The
 * library is loaded when Library() is first needed; CreateWebWindow then turns the options into a
 * layout, starts a vqBrowser and stores it only if the start succeeded. The other window
 * operations look the id up and answer false or 0 for an unknown one. Closing a window leaves a
 * mark for Step, which runs the library and then has the engine's view restore its context.
 */
#include "browser/vqBrowserHelper.h"

#include "base/vqJson.h"
#include "browser/vqBrowser.h"
#include "browser/vqBrowserLayout.h"
#include "browser/vqWebViewManager.h"
#include "engine/core/CCEGLView.h"
#include "engine/core/CCFileUtils.h"
#include "platform/win/vqBrowserModule.h"
#include "platform/win/vqBrowserProfile.h"
#include "runtime/vqAppLaunchServices.h"

#include <utility>

namespace {

// The app whose pages load under a picture of their own.
constexpr int kPageLoadingApp = 1166;

// The profile of a landscape board launch is kept apart from the normal one.
std::string profileFolder() {
    std::string folder = vqBrowserProfileFolder();
    // The text must contain exactly this run of characters; the same two parameters in another
    // order give the normal folder.
    if (GetAppLaunchServices().GetLaunchText().find("launchtype=5&landscape=90") != std::string::npos)
        folder += "_screen";
    return folder;
}

vqBrowserLayout::Screen screenOf(const cocos2d::CCEGLView* view) {
    // Without an engine view a 1920 by 1080 screen is assumed, all of it work area and filled by
    // the parent.
    if (!view)
        return {1920, 1080, 1920, 1080, 0, 0, 1920, 1080};
    const cocos2d::CCSize screen = view->getScreenSize();
    const cocos2d::CCSize work = view->getWorkAreaSize();
    const cocos2d::CCSize frame = view->getFrameSize();
    return {static_cast<int>(screen.width), static_cast<int>(screen.height), static_cast<int>(work.width),
            static_cast<int>(work.height), 0, 0, static_cast<int>(frame.width), static_cast<int>(frame.height)};
}

}  // namespace

vqBrowserHelper& vqBrowserHelper::Get() {
    static vqBrowserHelper helper;
    return helper;
}

// A failed load leaves m_pLibrary null, so the next call tries again. Profile folder and page-text
// function are set before the pointer is returned, hence before CreateWebWindow can create a view.
vqBrowserLibraryApp* vqBrowserHelper::Library() {
    if (m_pLibrary)
        return m_pLibrary;
    vqBrowserModule::Load();
    vqBrowserModule::GetAppFunction getApp = vqBrowserModule::GetApp();
    m_pLibrary = getApp ? static_cast<vqBrowserLibraryApp*>(getApp()) : nullptr;
    if (m_pLibrary) {
        m_pLibrary->SetProfileFolder(profileFolder().c_str());
        m_pLibrary->SetPageTextFunction(&OnBrowserPageText);
    }
    return m_pLibrary;
}

bool vqBrowserHelper::NotifyBrowserApp() {
    return Library() != nullptr;
}

int64_t vqBrowserHelper::CreateWebWindow(const std::string& url, const std::string& optionsJson) {
    vqBrowserLibraryApp* library = Library();
    if (!library)
        return 0;
    vqJson options;
    options.parse(optionsJson.c_str());
    const cocos2d::CCEGLView* view = cocos2d::CCEGLView::sharedOpenGLView();
    // Counted before the start can fail, so a failed window uses up its id: after window 1 and one
    // failure, the next window is 3.
    const int64_t id = ++m_nLastId;
    vqBrowserLayout layout = vqBrowserLayout::FromOptions(options, screenOf(view));
    cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
    layout.waitingPicture = files->fullPathForFilename("images/waiting.png");
    if (layout.appId == kPageLoadingApp)
        layout.pageLoadingPicture = files->fullPathForFilename("images/page_loading.png");
    auto browser = std::make_unique<vqBrowser>(id, std::move(layout), url);
    if (!browser->Start(*library, view ? view->getNativeWindowId() : 0))
        return 0;
    // Stored only now, so a lookup made while Start is still running does not find this id.
    m_browsers.emplace(id, std::move(browser));
    return id;
}

bool vqBrowserHelper::CloseWebWindow(int64_t id) {
    auto found = m_browsers.find(id);
    if (found == m_browsers.end())
        return false;
    // The entry leaves the map before the view is closed, so a call that comes back in during
    // Destroy no longer finds the id.
    std::unique_ptr<vqBrowser> browser = std::move(found->second);
    m_browsers.erase(found);
    browser->Destroy();
    m_bCloseUnstepped = true;
    return true;
}

bool vqBrowserHelper::ShowWebWindow(int64_t id) {
    auto found = m_browsers.find(id);
    if (found == m_browsers.end())
        return false;
    found->second->SetVisible(true);
    return true;
}

bool vqBrowserHelper::HideWebWindow(int64_t id) {
    auto found = m_browsers.find(id);
    if (found == m_browsers.end())
        return false;
    found->second->SetVisible(false);
    return true;
}

// Goes by the state last set through SetVisible, or at first by the "active" option, not by what
// is on screen.
int64_t vqBrowserHelper::GetVisibleWebWindow() {
    for (const auto& [id, browser] : m_browsers) {
        if (browser->IsVisible())
            return id;
    }
    return 0;
}

bool vqBrowserHelper::CallPageScript(int64_t id, const std::string& text) {
    auto found = m_browsers.find(id);
    if (found == m_browsers.end())
        return false;
    // The page call's result is dropped: true only means that the window exists.
    found->second->CallPageFunction("__onCallJS__", text);
    return true;
}

unsigned long vqBrowserHelper::GetWebWindowHost(int64_t id) {
    auto found = m_browsers.find(id);
    return found == m_browsers.end() ? 0 : found->second->HostWindow();
}

bool vqBrowserHelper::AnswerWebPermission(int64_t id, int requestId, bool allow) {
    auto found = m_browsers.find(id);
    return found != m_browsers.end() && found->second->AnswerPermission(requestId, allow);
}

// A window closed outside the library's step leaves the screen only when the library steps again.
void vqBrowserHelper::Step() {
    // Read and cleared before the early return, so closing the last window brings one more step
    // and the frame after it none.
    const bool closed = std::exchange(m_bCloseUnstepped, false);
    if (!m_pLibrary || (m_browsers.empty() && !closed))
        return;
    m_pLibrary->Step();
    if (cocos2d::CCEGLView* view = cocos2d::CCEGLView::sharedOpenGLView())
        view->restoreContext();
}

void vqBrowserHelper::Shutdown() {
    // Each close erases its entry, so begin() is asked anew every round. The windows go first
    // because their views belong to the library shut down below.
    while (!m_browsers.empty())
        CloseWebWindow(m_browsers.begin()->first);
    if (m_pLibrary)
        m_pLibrary->Shutdown();
}
