/*
 * Shows a viewer over the scene and takes its toolbar from touch to event. Show begins the modal
 * touches, sizes the view and has Layout build the buttons, so the modal setting is made before
 * Show and the paging and full-screen settings before the Layout they should affect. A touch
 * belongs to the one button that accepted it, held in m_pTouchedButton until the touch ends or is
 * cancelled. The button's handler then closes the view, changes its size or fires an event.
 */
#include "ui/widgets/views/CDocumentView.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCTouch.h"
#include "engine/core/ui/Button.h"
#include "runtime/vqEngineHelpers.h"
#include "runtime/vqModalTouchServices.h"
#include "runtime/vqScreenStateServices.h"

using namespace cocos2d;

namespace {

constexpr float kButtonGap = 10;
const ccColor4B kToolbarColor{255, 255, 255, 255};

}  // namespace

CDocumentView::CDocumentView() : m_pButtons(CCArray::create()) {
    m_pButtons->retain();
}

CDocumentView::~CDocumentView() {
    // Covers a view destroyed without passing through OnExit; after OnExit it does nothing.
    EndModal();
    if (m_pToolbar)
        m_pToolbar->release();
    m_pButtons->release();
}

bool CDocumentView::Show() {
    // A second Show does not begin twice. If the service answers false the flag stays off, so
    // EndModal ends nothing and a later Show tries again.
    if (m_bModal && !m_bModalEntered)
        m_bModalEntered = GetModalTouchServices().BeginModalTouches();
    setTouchMode(kCCTouchesOneByOne);
    setTouchEnabled(true);
    FitIntoWindow();
    Layout();
    return true;
}

void CDocumentView::FitIntoWindow() {
    const CCSize window = CCDirector::sharedDirector()->getWinSize();
    const float share = m_bFullScreen ? 1.0f : kWindowShare;
    // A window of 1000 by 800 gives a view of 800 by 640 at (100, 80).
    const CCSize size(window.width * share, window.height * share);
    setContentSize(size);
    setPosition(CCPoint((window.width - size.width) / 2, (window.height - size.height) / 2));
}

void CDocumentView::Layout() {
    // Read before the old toolbar goes, since being shown means having this view as parent. A
    // rebuilt toolbar returns only if it was visible; after the first Layout it stays hidden until
    // ShowToolbar or ToggleToolbar.
    const bool shown = IsToolbarShown();
    if (m_pToolbar) {
        m_pToolbar->removeFromParent();
        m_pToolbar->release();
    }
    m_pButtons->removeAllObjects();
    // Not retained, so it must not outlive the buttons just dropped.
    m_pTouchedButton = nullptr;
    m_pToolbar = CCLayerColor::create(kToolbarColor, getContentSize().width, kToolbarHeight);
    m_pToolbar->retain();
    m_pToolbar->setPosition(CCPointZero);
    if (shown)
        ShowToolbar(true);
    if (!HasToolbarButtons())
        return;
    AddToolbarButton("images/common/exit.png", this, toucheventselector(CDocumentView::OnExit));
    if (m_bPaging)
        AddToolbarButton("images/common/prev.png", this, toucheventselector(CDocumentView::OnPrevious));
    if (m_bFullScreenAllowed)
        AddToolbarButton("images/common/fullscreen.png", this, toucheventselector(CDocumentView::OnFullScreen));
    // An override answering false ends the row here: neither the next button nor
    // AfterToolbarButtons follows.
    if (!AddExtraButtons())
        return;
    if (m_bPaging)
        AddToolbarButton("images/common/next.png", this, toucheventselector(CDocumentView::OnNext));
    AfterToolbarButtons();
}

bool CDocumentView::AddToolbarButton(const char* image, CCObject* target, ui::SEL_TouchEvent handler) {
    const float scale = GetScreenStateServices().GetDesignScale();
    ui::Button* button = CreateUIButton(image, target, handler, nullptr, nullptr, scale);
    if (!button || button->getContentSize().width <= 0)
        return false;
    button->setScale(scale);
    float x = kButtonGap * scale;
    if (m_pButtons->count() > 0) {
        auto* last = static_cast<ui::Widget*>(m_pButtons->lastObject());
        // Positions are in scaled units: at scale 1.5 the first button stands at 15, and if it is
        // 60 wide the next one starts at 15 + 90 + 15 = 120.
        x = last->getPositionX() + last->getContentSize().width * last->getScaleX() + kButtonGap * scale;
    }
    button->setAnchorPoint(CCPointZero);
    button->setPosition(CCPoint(x, (kToolbarHeight * scale - button->getContentSize().height * scale) / 2));
    m_pToolbar->addChild(button);
    m_pButtons->addObject(button);
    return true;
}

// The view's own reference keeps a hidden toolbar and its buttons alive, so showing it again
// rebuilds nothing.
void CDocumentView::ShowToolbar(bool visible) {
    if (!m_pToolbar || visible == IsToolbarShown())
        return;
    if (visible)
        addChild(m_pToolbar, 1);
    else
        m_pToolbar->removeFromParent();
}

void CDocumentView::ToggleToolbar() {
    ShowToolbar(!IsToolbarShown());
}

void CDocumentView::OnExit(CCObject*, int type) {
    if (type != ui::TOUCH_EVENT_ENDED || Fire(kEventExit, this, nullptr))
        return;
    // The parent may hold the last reference, and EndModal still needs the members after the
    // removal.
    retain();
    removeFromParent();
    EndModal();
    release();
}

void CDocumentView::EndModal() {
    if (!m_bModalEntered)
        return;
    // Cleared first, so each successful begin is matched by a single end however often this runs.
    m_bModalEntered = false;
    setTouchEnabled(false);
    GetModalTouchServices().EndModalTouches();
}

void CDocumentView::OnFullScreen(CCObject*, int type) {
    if (type != ui::TOUCH_EVENT_ENDED)
        return;
    m_bFullScreen = !m_bFullScreen;
    FitIntoWindow();
    Layout();
}

// The view changes nothing itself; showing another page is left to the listener.
void CDocumentView::OnPrevious(CCObject*, int type) {
    if (type == ui::TOUCH_EVENT_ENDED)
        Fire(kEventPrevious, this, nullptr);
}

void CDocumentView::OnNext(CCObject*, int type) {
    if (type == ui::TOUCH_EVENT_ENDED)
        Fire(kEventNext, this, nullptr);
}

bool CDocumentView::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    m_pTouchedButton = nullptr;
    if (!IsToolbarShown())
        return false;
    for (unsigned i = 0; i < m_pButtons->count(); ++i) {
        auto* button = static_cast<ui::Widget*>(m_pButtons->objectAtIndex(i));
        // The first button that is hit and accepts the touch gets its later moves and its end.
        if (button->hitTest(touch->getLocation()) && button->onTouchBegan(touch, event)) {
            m_pTouchedButton = button;
            return true;
        }
    }
    return false;
}

void CDocumentView::ccTouchMoved(CCTouch* touch, CCEvent* event) {
    if (m_pTouchedButton)
        m_pTouchedButton->onTouchMoved(touch, event);
}

void CDocumentView::ccTouchEnded(CCTouch* touch, CCEvent* event) {
    ui::Widget* button = m_pTouchedButton;
    // Cleared before the handler runs, because a handler such as OnFullScreen replaces the
    // buttons.
    m_pTouchedButton = nullptr;
    if (!button)
        return;
    // The handler may lay the toolbar out again or close the view.
    button->retain();
    retain();
    button->onTouchEnded(touch, event);
    release();
    button->release();
}

void CDocumentView::ccTouchCancelled(CCTouch* touch, CCEvent* event) {
    if (m_pTouchedButton)
        m_pTouchedButton->onTouchCancelled(touch, event);
    m_pTouchedButton = nullptr;
}
