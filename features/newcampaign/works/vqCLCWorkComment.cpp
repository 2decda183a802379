/*
 * Hosts a comment widget obtained from the delegate and follows its size. Widget events arrive in
 * onCommentEvent, which passes shares, deletes and scrolls straight to the delegate. A resize is
 * first recorded here, and the list later takes the difference between the current and the applied
 * height and calls markApplied. After detach the widget is gone and the delegate is no longer
 * called.
 */
#include "features/newcampaign/works/vqCLCWorkComment.h"

#include "app/public/vqCommentServices.h"
#include "engine/core/CCLayer.h"
#include "features/newcampaign/records/vqWorkData.h"
#include "features/newcampaign/works/vqWorkDelegate.h"
#include "ui/widgets/base/CLCBase.h"

#include <cmath>

using namespace cocos2d;

namespace {

constexpr float kUnchangedBelow = 1;

}  // namespace

vqCLCWorkComment::vqCLCWorkComment(vqWorkDelegate* delegate, vqWorkData* work)
    : m_pDelegate(delegate), m_pWork(work) {
    m_pWork->retain();
}

vqCLCWorkComment::~vqCLCWorkComment() {
    detach();
    m_pWork->release();
}

vqCLCWorkComment* vqCLCWorkComment::create(vqWorkDelegate* delegate, vqWorkData* work) {
    if (!work)
        return nullptr;
    auto* layer = new vqCLCWorkComment(delegate, work);
    if (!layer->initLayer()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool vqCLCWorkComment::initLayer() {
    if (!CCLayer::init())
        return false;
    setContentSize(CCSizeZero);
    m_pBackground = CCLayerColor::create(ccc4(255, 255, 255, 255));
    m_pBackground->setAnchorPoint(CCPointZero);
    m_pBackground->setPosition(CCPointZero);
    m_pBackground->setContentSize(CCSizeZero);
    addChild(m_pBackground);
    // A layer without a widget is still valid: it stays at size zero and sends no events.
    m_pWidget = m_pDelegate ? m_pDelegate->createCommentView(m_pWork) : nullptr;
    if (!m_pWidget)
        return true;
    m_pWidget->retain();
    m_pWidget->event.SetHandler(this, event_selector(vqCLCWorkComment::onCommentEvent), nullptr);
    m_pWidget->setPosition(CCPointZero);
    addChild(m_pWidget, 1);
    m_fCurrentHeight = m_fAppliedHeight = widgetHeight();
    takeWidgetSize();
    return true;
}

// May run twice, first from the list and then from the destructor; the second call finds no widget
// and stops. The handler is cleared before the widget is released, so a widget that lives on
// elsewhere cannot call this layer.
void vqCLCWorkComment::detach() {
    m_pDelegate = nullptr;
    if (!m_pWidget)
        return;
    m_pWidget->event.ClearHandler();
    GetCommentServices().DetachCommentBlock(m_pWidget);
    m_pWidget->release();
    m_pWidget = nullptr;
}

// Negative, infinite and NaN heights become 0, which keeps them out of the list's layout sums.
float vqCLCWorkComment::widgetHeight() const {
    const float height = m_pWidget ? m_pWidget->getContentSize().height : 0;
    return std::isfinite(height) && height > 0 ? height : 0;
}

void vqCLCWorkComment::takeWidgetSize() {
    const CCSize size(m_pWidget->getContentSize().width, m_fCurrentHeight);
    m_pBackground->setContentSize(size);
    setContentSize(size);
}

bool vqCLCWorkComment::onCommentEvent(int event, void* p1, void*, void*) {
    if (!m_pDelegate)
        return false;
    switch (event) {
        case vqCommentServices::kEventShare:
            m_pDelegate->onWorkAction(m_pWork, this, vqWorkDelegate::kActionShare, 0);
            return true;
        case vqCommentServices::kEventDeleteContent:
            m_pDelegate->onWorkAction(m_pWork, this, vqWorkDelegate::kActionDelete, 0);
            return true;
        case vqCommentServices::kEventMoveView:
            // The pointer argument carries the scroll distance itself as an integer, not an
            // address.
            m_pDelegate->scrollListBy(m_pWork, this, static_cast<float>(reinterpret_cast<intptr_t>(p1)));
            return true;
        case vqCommentServices::kEventResized: {
            const float height = widgetHeight();
            if (std::fabs(height - m_fCurrentHeight) <= kUnchangedBelow)
                return true;
            // The applied height is fixed at the first change of a series. Going from 100 to 130
            // to 150 leaves it at 100, so the list grows the cell by 50 in one step.
            if (m_nChanges == 0)
                m_fAppliedHeight = m_fCurrentHeight;
            ++m_nChanges;
            m_fCurrentHeight = height;
            takeWidgetSize();
            m_pDelegate->onCommentResized(m_pWork, this);
            return true;
        }
        default:
            return false;
    }
}
