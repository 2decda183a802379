/*
 * Reads a channel's home page document from the key-value store and shows it as a read-only view.
 * Show sends the request with the current read number as user data, and onHomePageValue drops an
 * answer whose number is no longer current or passes its text to Build. Build makes and checks the
 * new page completely before it takes the old one away, so a document it cannot use leaves the
 * view as it was.
 */
#include "features/news_channels/vqNewsHomePageView.h"

#include "app/public/vqAppClients.h"
#include "app/public/vqKeyValueStore.h"
#include "base/vqJson.h"
#include "runtime/vqDialogServices.h"
#include "ui/scene/vqLayoutVariant.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCScrollView.h"
#include "ui/widgets/vqScrollView.h"

#include <cstdint>

using namespace cocos2d;

namespace {

constexpr int kViewZ = 1;

}  // namespace

vqNewsHomePageView* vqNewsHomePageView::create() {
    auto* view = new vqNewsHomePageView();
    view->autorelease();
    return view;
}

vqNewsHomePageView::~vqNewsHomePageView() {
    Remove();
}

bool vqNewsHomePageView::Show(CCNode* parent, float x, const CCSize& size, int channelId, Answered answered) {
    Remove();
    m_pParent = parent;
    m_fX = x;
    m_size = size;
    m_answered = std::move(answered);
    return vqApp::GetServerValue(vqNewsHomeTemplate::PageKey(channelId).c_str(), this,
                                 kvcallback_selector(vqNewsHomePageView::onHomePageValue),
                                 reinterpret_cast<void*>(static_cast<intptr_t>(m_nRead)));
}

void vqNewsHomePageView::Remove() {
    // A new number on each Remove makes an answer under way outdated: if Show sent number 5 and
    // Remove moves m_nRead to 6, the answer carrying 5 is only counted as dropped.
    ++m_nRead;
    m_answered = nullptr;
    m_template = vqNewsHomeTemplate();
    if (!m_pView)
        return;
    m_pView->removeFromParent();
    m_pView->release();
    m_pView = nullptr;
}

void vqNewsHomePageView::onHomePageValue(int, void* userData, const char* text) {
    if (reinterpret_cast<intptr_t>(userData) != m_nRead || !m_pParent) {
        ++m_nDropped;
        return;
    }
    // Moved out before the call, so a callback that itself calls Show or Remove does not clear the
    // function it is running from.
    Answered answered = std::move(m_answered);
    m_answered = nullptr;
    if (answered)
        answered();
    if (!text || !*text) {
        GetDialogServices().ShowMsgBox("@msg_news_no_homecolumn", nullptr, kMsgBoxExclamationIcon, nullptr,
                                       nullptr);
        return;
    }
    Build(m_pParent, m_fX, m_size, text);
}

bool vqNewsHomePageView::Build(CCNode* parent, float x, const CCSize& size, const char* text) {
    auto page = std::make_unique<vqJson>();
    if (!parent || !text || !page->parse(text))
        return false;
    const char* layout = vqNewsHomeTemplate::LayoutOf(page->getInt("modeltype", 0));
    ui::Widget* tree = layout ? LoadLayoutWidget(layout) : nullptr;
    CLCBase* controls = tree ? CLCBase::CreateFromWidget(CCPoint(0, 0), tree) : nullptr;
    auto* view = controls
                     ? dynamic_cast<CLCScrollView*>(controls->FindByName(vqNewsHomeTemplate::kScrollName))
                     : nullptr;
    vqNewsHomeTemplate shown;
    if (!view || !shown.Collect(page->getInt("modeltype", 0), view))
        return false;
    // Remove counts m_nRead up, but placing a page is no new read, so the number is put back.
    const int read = m_nRead;
    Remove();
    m_nRead = read;
    // This reference keeps the view alive once it leaves the loaded tree; Remove releases it.
    view->retain();
    view->removeFromParent();
    m_pView = view;
    m_pPage = std::move(page);
    m_template = std::move(shown);
    m_template.SetEditable(false);
    // The page takes the article list's place: its view, not only its content, gets the list's size.
    if (view->scrollView)
        view->scrollView->setViewSize(size);
    view->setContentSize(size);
    view->setPosition(CCPoint(x, 0));
    parent->addChild(view, kViewZ);
    m_template.Fill(m_pPage.get());
    view->ScrollToTop(false);
    return true;
}
