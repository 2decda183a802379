/*
 * Shows a node enlarged in a scroll view, with a bar holding a close button beneath it.
 * InitWithNode builds everything once, scaled to the window, and a tap on the button leads through
 * OnBarTap to Close, which reports the event and then removes the whole overlay the view sits in.
 * While m_pScroll is set, the scroll view is registered for the mouse wheel, so both Close and the
 * destructor undo that.
 */
#include "features/ebook/view/CNodeView.h"

#include "engine/core/CCDirector.h"
#include "engine/core/extensions/CCScrollView.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;

CNodeView* CNodeView::create() {
    auto* view = new CNodeView();
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

CNodeView::~CNodeView() {
    if (m_pScroll)
        GetPlatformInterface().UnregisterWheelScrollView(m_pScroll);
}

float CNodeView::ScaleFor(const CCSize& screen, float width, float height) {
    if (width <= 0 || height <= 0)
        return 1;
    // The tightest limit wins: in a window of 1000 by 800, a region of 200 by 100 allows 4 by
    // width and 6.4 by height, so it gets 4 unless kMaxScale is lower.
    return std::min({0.8f * screen.width / width, 0.8f * screen.height / height, kMaxScale});
}

bool CNodeView::InitWithNode(CCNode* node, float x, float y, float width, float height) {
    if (!node || m_pScroll)
        return false;
    m_fScale = ScaleFor(CCDirector::sharedDirector()->getWinSize(), width, height);
    node->setScale(m_fScale);
    // The region is given in the node's unscaled units, so it must be enlarged with the node
    // before it sets the viewport and offset.
    x *= m_fScale;
    y *= m_fScale;
    width *= m_fScale;
    height *= m_fScale;
    const float scale = GetScreenStateServices().GetDesignScale();
    m_pScroll = extension::CCScrollView::create(CCSize(width, height));
    node->setAnchorPoint(CCPointZero);
    node->setPosition(CCPointZero);
    m_pScroll->getContainer()->addChild(node);
    m_pScroll->setContentSize(
        CCSize(node->getContentSize().width * m_fScale, node->getContentSize().height * m_fScale));
    // Moves the content back by the region's corner: at scale 2, an x of 50 needs an offset of
    // -100.
    m_pScroll->setContentOffset(ccp(-x, -y));
    m_pBar = CLCMultiNodeButton::create();
    m_pBar->layoutWidth = width;
    m_pBar->designScale = scale;
    m_pBar->fixedHeight = 40 * scale;
    m_pBar->itemSize = CCSize(40 * scale, 40 * scale);
    m_pBar->scaleToSize = true;
    m_pBar->AddImage("images/ico/delete.png", kCloseItem);
    m_pBar->event.SetHandler(this, event_selector(CNodeView::OnBarTap), nullptr);
    m_pBar->Build();
    const float barHeight = m_pBar->getContentSize().height;
    // A narrow picture still gets a minimum width, and both bar and picture are centred in it.
    const float viewWidth = std::max(width, 100 * scale);
    setContentSize(CCSize(viewWidth, height + barHeight));
    m_pBar->setPosition(ccp((viewWidth - m_pBar->getContentSize().width) / 2, 0));
    addChild(m_pBar, 1);
    m_pScroll->setPosition(ccp((viewWidth - width) / 2, barHeight));
    addChild(m_pScroll);
    GetPlatformInterface().RegisterWheelScrollView(m_pScroll, 1);
    return true;
}

bool CNodeView::OnBarTap(int id, void*, void* p2, void*) {
    if (id != CLCMultiNodeButton::kEventTapped ||
        m_pBar->GetItemValue(static_cast<int>(reinterpret_cast<intptr_t>(p2))) != kCloseItem)
        return false;
    Close();
    return true;
}

void CNodeView::Close() {
    if (m_pScroll) {
        GetPlatformInterface().UnregisterWheelScrollView(m_pScroll);
        // Cleared so that the destructor does not unregister it a second time.
        m_pScroll = nullptr;
    }
    // Both kept to the end of the frame: the owner may let go of the overlay when it hears of the close,
    // and the bar's tap is still being reported.
    retain();
    // Read before the event is fired, because a handler may already detach this view and the
    // parent would then be lost.
    CCNode* overlay = getParent();
    if (overlay)
        overlay->retain();
    Fire(kEventClosed, this, nullptr);
    if (overlay) {
        overlay->removeFromParentAndCleanup(true);
        overlay->autorelease();
    }
    autorelease();
}
