/*
 * Drives one library view: Start creates it, the other methods forward to it, and Destroy closes
 * and releases it. m_pView is null before Start and after Destroy, and calls made then reach no
 * view. The view's notices come back through OnNotify.
 */
#include "browser/vqBrowser.h"

#include "browser/vqWebViewManager.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/vqEventIds.h"

#include <cstdint>

vqBrowser::vqBrowser(int64_t id, vqBrowserLayout layout, std::string url)
    : m_nId(id), m_layout(std::move(layout)), m_strUrl(std::move(url)), m_bVisible(m_layout.active) {}

vqBrowser::~vqBrowser() {
    Destroy();
}

bool vqBrowser::Start(vqBrowserLibraryApp& library, unsigned long parentWindow) {
    m_pView = library.CreateView();
    if (!m_pView)
        return false;
    m_pView->SetListener(this);
    if (!m_pView->Create(m_layout.Spec(m_strUrl, parentWindow))) {
        Destroy();
        return false;
    }
    return true;
}

// m_pView is cleared first, so a second call, or one made from inside Close, returns at once. The
// listener is detached before closing, because this object may be in its destructor and must not
// be called any more.
void vqBrowser::Destroy() {
    vqBrowserLibraryView* view = m_pView;
    m_pView = nullptr;
    if (!view)
        return;
    view->SetListener(nullptr);
    view->Close();
    view->Release();
}

bool vqBrowser::CallPageFunction(const char* name, const std::string& text) {
    return m_pView && m_pView->CallPageFunction(name, text.c_str());
}

bool vqBrowser::AnswerPermission(int requestId, bool allow) {
    if (!m_pView)
        return false;
    m_pView->AnswerPermission(requestId, allow);
    return true;
}

void vqBrowser::SetVisible(bool visible) {
    m_bVisible = visible;
    if (m_pView)
        m_pView->SetVisible(visible);
}

// The page asked to close: the registry closes it the way every other close goes. A window that came on
// screen is announced, for the windows that must stay above it.
void vqBrowser::OnNotify(int code) {
    if (code == 3)
        CGlobalEvent::Fire(vqEvents::kWebWindowShown, reinterpret_cast<void*>(static_cast<intptr_t>(m_nId)),
                           nullptr);
    // Code 2 has no effect here.
    if (code != 1)
        return;
    if (vqWebViewManager* manager = GetWebViewManager())
        manager->RequestClose(m_nId);
}
