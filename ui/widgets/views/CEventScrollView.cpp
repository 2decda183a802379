/*
 * Turns the touches of a scroll view into tap, double tap, drag and long press events, and shares
 * them with an overlay and an enclosing list. ccTouchBegan decides who owns a touch: an overlay
 * child, which then receives the rest of it, or the view itself. The view's own touch is followed
 * through flags that ccTouchMoved and visit update and ccTouchEnded reads to choose one outcome.
 */
#include "ui/widgets/views/CEventScrollView.h"

#include "engine/core/CCTouch.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqNodeGeometry.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/common/vqUiClock.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {

constexpr int kWheelKind = 1;
constexpr int64_t kDoubleTapMs = 300;
// Half the drag distance: smaller movements add up until they reach it.
constexpr float kListMoveInch = 0.04375f;

// The second flag is static and shared by all scroll views, so a drag in another one also rules
// out a tap or long press here.
bool AnyScrollViewMoved(CCScrollView* view) {
    return view->isTouchMoved() || CCScrollView::m_bTouchMovedAll;
}

}  // namespace

CEventScrollView::~CEventScrollView() {
    GetPlatformInterface().UnregisterWheelScrollView(this);
}

bool CEventScrollView::init() {
    if (!vqScrollView::init())
        return false;
    setTouchEnabled(true);
    setTouchMode(kCCTouchesOneByOne);
    // Being its own delegate is what brings the scroll and zoom callbacks here, where they are
    // fired as events.
    setDelegate(this);
    GetPlatformInterface().RegisterWheelScrollView(this, kWheelKind);
    return true;
}

bool CEventScrollView::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    const CCPoint world = touch->getLocation();
    if (m_bHitTestFirst && !IsTopmostAt(world, this, nullptr)) {
        if (m_pOverlay)
            OfferToOverlay(touch, event);
        else
            OnTouchOutside();
        return false;
    }
    if (!isTouchEnabled())
        return false;
    m_pCapturedChild = nullptr;
    // While an overlay is up the view starts no touch of its own, so it neither scrolls nor
    // reports taps.
    if (m_pOverlay)
        return OfferToOverlay(touch, event);
    if (!vqScrollView::ccTouchBegan(touch, event))
        return false;
    // The base has already accepted the touch at this point, so it must be ended again before it
    // is refused.
    if (!AncestorsContain(world)) {
        endTouch();
        return false;
    }
    // This compares with the previous touch, so it has to run before the start time, start point
    // and moved flag are overwritten below.
    if (IsDoubleTap(world)) {
        endTouch();
        Fire(kEventDoubleTap, this, nullptr);
        return false;
    }
    m_nTouchStartTime = UiSteadyMs();
    m_touchStart = world;
    m_lastPoint = world;
    m_bTouching = true;
    m_bMoved = false;
    m_bMovedList = false;
    m_bLongPressFired = false;
    return true;
}

bool CEventScrollView::OfferToOverlay(CCTouch* touch, CCEvent* event) {
    CCArray* children = m_pOverlay->getChildren();
    // The loop runs over a copy, because a child's handler may change the overlay's children. An
    // overlay without children takes nothing and is closed.
    for (CCObject* child : children ? std::vector<CCObject*>(children->begin(), children->end())
                                    : std::vector<CCObject*>()) {
        auto* delegate = dynamic_cast<CCTouchDelegate*>(child);
        if (delegate && delegate->ccTouchBegan(touch, event)) {
            m_pCapturedChild = delegate;
            return true;
        }
    }
    CloseOverlay();
    return false;
}

// Refuses touches on parts of the view that lie outside a parent's area. The far edges are
// exclusive: in a parent 300 high, y = 0 is inside and y = 300 is not.
bool CEventScrollView::AncestorsContain(const CCPoint& world) {
    for (CCNode* node = getParent(); node; node = node->getParent()) {
        const CCPoint local = node->convertToNodeSpace(world);
        const CCSize& size = node->getContentSize();
        // A node without an area only groups its children (a pop-up's holder); it bounds nothing.
        if (size.width <= 0 || size.height <= 0)
            continue;
        if (local.x < 0 || local.y < 0 || local.x >= size.width || local.y >= size.height)
            return false;
    }
    return true;
}

// The time runs from the start of one touch to the start of the next: touches begun at 1000 and
// 1250 ms make a double tap, at 1000 and 1300 they do not. A start time of 0 means that there was
// no earlier touch.
bool CEventScrollView::IsDoubleTap(const CCPoint& world) const {
    return m_nTouchStartTime != 0 && UiSteadyMs() - m_nTouchStartTime < kDoubleTapMs && !m_bMoved &&
           !IsDragDistance(world, m_touchStart);
}

void CEventScrollView::ccTouchMoved(CCTouch* touch, CCEvent* event) {
    const CCPoint world = touch->getLocation();
    if (!m_bMoved && IsDragDistance(world, m_touchStart))
        m_bMoved = true;
    if (m_pCapturedChild) {
        m_pCapturedChild->ccTouchMoved(touch, event);
        return;
    }
    const CCPoint before = getContentOffset();
    vqScrollView::ccTouchMoved(touch, event);
    // An unchanged offset means that the base could not follow the finger. When it did follow, the
    // last point advances, so the list later receives only the movement made after the view
    // stopped.
    if (getContentOffset().equals(before))
        PassMoveToList(world);
    else
        m_lastPoint = world;
}

void CEventScrollView::PassMoveToList(const CCPoint& world) {
    // The cast is unchecked, so the value stored under this name must be a CCScrollView. It is
    // used only if it is an ancestor of this view.
    auto* list = static_cast<CCScrollView*>(GetGlobalParam("curlistview"));
    bool inside = false;
    for (CCNode* node = getParent(); list && node && !inside; node = node->getParent())
        inside = node == list;
    // A list that follows this touch itself needs no help: moving it here too would double the move.
    if (!inside || list->isDragging()) {
        m_lastPoint = world;
        return;
    }
    vqScreenStateServices& app = GetScreenStateServices();
    const float dpi = std::max(app.GetDpi(), 1.0f);
    const float scale = (app.GetScreenScaleX() + app.GetScreenScaleY()) / 2;
    const float dy = world.y - m_lastPoint.y;
    // The last point stays put here, which lets small steps add up. At 320 dpi and scale 1 the
    // limit is 14, so three steps of 6 move the list by 18 on the third.
    if (std::abs(dy) * scale / dpi < kListMoveInch)
        return;
    CCPoint offset = list->getContentOffset();
    // With a view height of 400 and a content height of 1000 the offset stays between -600 and 0.
    offset.y = std::clamp(offset.y + dy, list->getViewSize().height - list->getContentSize().height, 0.0f);
    list->setContentOffset(offset, false);
    m_bMovedList = true;
    m_tTouchPoint.y += dy;
    m_lastPoint = world;
}

void CEventScrollView::ccTouchEnded(CCTouch* touch, CCEvent* event) {
    if (m_pCapturedChild) {
        CCTouchDelegate* child = m_pCapturedChild;
        // Cleared before the call, since the child may close the overlay and be destroyed with it.
        m_pCapturedChild = nullptr;
        child->ccTouchEnded(touch, event);
        return;
    }
    m_bTouching = false;
    // Read before the base handles the end of the touch, because the base resets its moved flag
    // there.
    const bool dragged = AnyScrollViewMoved(this) || m_bMovedList;
    vqScrollView::ccTouchEnded(touch, event);
    if (dragged) {
        Fire(kEventDragEnded, this, nullptr);
    } else if (m_bLongPressFired) {
    } else if (m_pOverlay) {
        CloseOverlay();
    } else if (!OnTap(touch->getLocation())) {
        Fire(kEventTap, this, touch);
    }
}

void CEventScrollView::ccTouchCancelled(CCTouch* touch, CCEvent* event) {
    m_bTouching = false;
    if (m_pCapturedChild) {
        CCTouchDelegate* child = m_pCapturedChild;
        m_pCapturedChild = nullptr;
        child->ccTouchCancelled(touch, event);
        return;
    }
    vqScrollView::ccTouchCancelled(touch, event);
}

void CEventScrollView::visit() {
    // A resting finger sends no touch events, so the time is checked on each drawn frame. The flag
    // is set before the call, which limits it to one long press per touch.
    if (m_bTouching && !m_bLongPressFired && !AnyScrollViewMoved(this) && !m_bMovedList &&
        UiSteadyMs() - m_nTouchStartTime > m_nLongPressTime) {
        m_bLongPressFired = true;
        OnLongPress();
    }
    vqScrollView::visit();
}

bool CEventScrollView::OnTap(const CCPoint&) {
    return false;
}

void CEventScrollView::CloseOverlay() {
    CCNode* overlay = m_pOverlay;
    // Forgotten before the removal, so that code run by the removal no longer finds the old
    // overlay.
    m_pOverlay = nullptr;
    if (overlay)
        overlay->removeFromParentAndCleanup(true);
}

void CEventScrollView::scrollViewDidScroll(CCScrollView*) {
    Fire(kEventScrolled, this, nullptr);
}

void CEventScrollView::scrollViewDidZoom(CCScrollView*) {
    Fire(kEventZoomed, this, nullptr);
}
