/*
 * Routes one touch at a time from a layer to its registered widgets and nodes, and turns a press
 * on a node into phases for its handler. ccTouchBegan picks the receiver, ccTouchMoved and visit
 * follow the press, and ccTouchEnded or ccTouchCancelled finish it, with a tap passed on later by
 * OnDeferredTap. The pressed record and the retained pressed node carry the press between these
 * calls. Handlers may remove nodes in the middle of it, so later steps check what is left.
 * Program-wide variables let layers share which touch is already claimed and limit the area where
 * nodes take touches.
 */
#include "ui/layers/vqTouchLayerCore.h"

#include "engine/core/CCDevice.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCEGLView.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCScheduler.h"
#include "engine/core/CCTouch.h"
#include "engine/core/CCTouchDispatcher.h"
#include "engine/core/CCTouchHandler.h"
#include "engine/core/ui/Widget.h"
#include "ui/common/vqUiClock.h"
#include "ui/layers/vqTouchState.h"

#include <algorithm>
#include <cmath>

using namespace cocos2d;

// Set when a widget or node of some layer takes a touch. ccTouchBegan does not offer that touch to
// another layer's widgets or nodes, though a layer may still keep it as unhandled.
cocos2d::CCTouch* g_claimedTouch = nullptr;
cocos2d::CCPoint g_lastTouchLocation;
// While set, a touch beginning outside g_touchArea reaches no widget or node; KeepUnhandledTouch
// still decides whether the layer holds it.
bool g_touchAreaEnabled = false;
cocos2d::CCRect g_touchArea;

namespace {

// A tap turns into a drag after 1/16 inch; devices reporting under 100 DPI get 1/2 inch, since their
// DPI is usually a guess.
constexpr float kMoveThresholdInch = 0.0625f;
constexpr int kLowDpi = 100;
constexpr float kLowDpiFactor = 8;

// The test runs in the node's own space, so its current scale counts: a node enlarged by its press
// also has a larger hit area. Points on the edges are inside.
bool NodeContains(CCNode* node, const CCPoint& world) {
    CCPoint local = node->convertToNodeSpace(world);
    const CCSize& size = node->getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

// Registered nodes may be detached or belong to a scene that is not showing; those must not take
// touches. Without a running scene the answer is false.
bool UnderRunningScene(CCNode* node) {
    CCNode* scene = CCDirector::sharedDirector()->getRunningScene();
    for (CCNode* n = node; n; n = n->getParent()) {
        if (n == scene)
            return true;
    }
    return false;
}

}  // namespace

// At 160 DPI and a view scale of 2, a move of 5 units is 5 * 2 / 160 = 0.0625 inch and just counts
// as a drag. At 80 DPI the threshold is 0.5 inch, so it takes 20 units: 20 * 2 / 80 = 0.5.
bool PassedMoveThreshold(const CCPoint& from, const CCPoint& to) {
    CCEGLView* view = CCDirector::sharedDirector()->getOpenGLView();
    float viewScale = view ? (view->getScaleX() + view->getScaleY()) / 2 : 1.0f;
    // Keeps the division below from dividing by zero when the device reports no DPI.
    int dpi = std::max(CCDevice::getDPI(), 1);
    float inches = std::fabs(from.getDistance(to) * viewScale / static_cast<float>(dpi));
    float threshold = kMoveThresholdInch * (dpi < kLowDpi ? kLowDpiFactor : 1.0f);
    return inches >= threshold;
}

template <class LayerBase>
vqTouchLayerCore<LayerBase>::~vqTouchLayerCore() {
    if (m_pPressedNode)
        m_pPressedNode->release();
    for (CTouchNodeInfo* record : m_records)
        record->release();
}

template <class LayerBase>
void vqTouchLayerCore<LayerBase>::EnableOneByOne() {
    this->setTouchMode(kCCTouchesOneByOne);
    this->setTouchEnabled(true);
}

template <class LayerBase>
void vqTouchLayerCore<LayerBase>::AddRecord(CCNode* node, CTouchNodeInfo* record, bool atFront) {
    EnableOneByOne();
    RemoveTouchNode(node);
    record->node = node;
    record->retain();
    // TryPressNode searches from the back, so a record put at the front is tried last and one
    // added at the end is tried first.
    m_records.insert(atFront ? m_records.begin() : m_records.end(), record);
}

template <class LayerBase>
void vqTouchLayerCore<LayerBase>::AddTouchNode(CCNode* node, CCObject* target, SEL_TouchNodeHandler handler,
                                               bool scaleOnPress) {
    CTouchNodeInfo* record = CTouchNodeInfo::create();
    record->target = target;
    record->handler = handler;
    record->scaleOnPress = scaleOnPress;
    AddRecord(node, record, false);
}

template <class LayerBase>
void vqTouchLayerCore<LayerBase>::AddTouchNodeWithScale(CCNode* node, CCObject* target,
                                                        SEL_TouchNodeHandler handler, float scaleX,
                                                        float scaleY) {
    CTouchNodeInfo* record = CTouchNodeInfo::create();
    record->target = target;
    record->handler = handler;
    record->customScale = true;
    record->scaleX = scaleX;
    record->scaleY = scaleY;
    AddRecord(node, record, false);
}

template <class LayerBase>
void vqTouchLayerCore<LayerBase>::AddItemTouchNode(CCNode* node, vqItemTouchTarget* target) {
    CTouchNodeInfo* record = CTouchNodeInfo::create();
    record->itemTarget = target;
    AddRecord(node, record, true);
}

// The widget is kept as a bare pointer without a retain, so its owner has to keep it alive for as
// long as it stays registered. Null is ignored.
template <class LayerBase>
void vqTouchLayerCore<LayerBase>::AddWidget(ui::Widget* widget) {
    if (!widget)
        return;
    EnableOneByOne();
    m_widgets.push_back(widget);
}

// The address is only compared, never read through, which is why a plain const void* serves for
// both widgets and nodes.
template <class LayerBase>
void vqTouchLayerCore<LayerBase>::RemoveTouchNode(const void* node) {
    auto widget = std::find(m_widgets.begin(), m_widgets.end(), node);
    if (widget != m_widgets.end()) {
        if (*widget == m_pClaimedWidget)
            m_pClaimedWidget = nullptr;
        m_widgets.erase(widget);
        return;
    }
    auto it = std::find_if(m_records.begin(), m_records.end(),
                           [node](const CTouchNodeInfo* record) { return record->node == node; });
    if (it == m_records.end())
        return;
    CTouchNodeInfo* record = *it;
    m_records.erase(it);
    if (record == m_pPressedRecord || record->node == m_pPressedNode)
        ReleasePressed();
    // The list's reference is dropped last, because the lines above still read the record.
    record->release();
}

template <class LayerBase>
void vqTouchLayerCore<LayerBase>::RemoveAllTouchNodes() {
    ReleasePressed();
    m_pClaimedWidget = nullptr;
    m_widgets.clear();
    // The list is swapped out first, so a release that reaches back into this layer finds it empty
    // instead of changing it during the loop.
    std::vector<CTouchNodeInfo*> records;
    records.swap(m_records);
    for (CTouchNodeInfo* record : records)
        record->release();
}

// Both pointers are cleared before the release: dropping the last reference may destroy the node
// and run code that looks at this layer again.
template <class LayerBase>
void vqTouchLayerCore<LayerBase>::ReleasePressed() {
    m_pPressedRecord = nullptr;
    if (CCNode* node = m_pPressedNode) {
        m_pPressedNode = nullptr;
        node->release();
    }
}

template <class LayerBase>
bool vqTouchLayerCore<LayerBase>::PressedHeldElsewhere() const {
    return m_pPressedNode && !m_pPressedNode->isSingleReference();
}

template <class LayerBase>
void vqTouchLayerCore<LayerBase>::onEnter() {
    LayerBase::onEnter();
    m_bOnStage = true;
}

template <class LayerBase>
void vqTouchLayerCore<LayerBase>::onExit() {
    m_bOnStage = false;
    m_pTrackedTouch = nullptr;
    DropPendingTap();
    // The ordinary way out, where the base's exit also leaves the dispatcher. The rest of the
    // method is for a layer that keeps its registration while the screen around it stays on.
    if (!m_bKeepsRegistration || !this->isTouchEnabled() || !TakenOutOfRunningTree()) {
        LayerBase::onExit();
        return;
    }
    m_pClaimedWidget = nullptr;
    ReleasePressed();
    // Left registered: the base's exit would take it out of the dispatcher.
    this->m_bTouchEnabled = false;
    LayerBase::onExit();
    // Set again so that the next entry still treats the layer as touchable;
    // registerWithTouchDispatcher then finds the old handler instead of adding a second one.
    this->m_bTouchEnabled = true;
}

template <class LayerBase>
void vqTouchLayerCore<LayerBase>::cleanup() {
    m_pTrackedTouch = nullptr;
    m_pClaimedWidget = nullptr;
    DropPendingTap();
    ReleasePressed();
    LayerBase::cleanup();
}

template <class LayerBase>
bool vqTouchLayerCore<LayerBase>::UnderHiddenNode() {
    for (CCNode* node = this->getParent(); node; node = node->getParent()) {
        if (!node->isVisible())
            return true;
    }
    return false;
}

template <class LayerBase>
void vqTouchLayerCore<LayerBase>::DropPendingTap() {
    if (!m_bTapPending)
        return;
    // Unscheduled rather than left paused: resumed on a later entry it would land in the middle of a new
    // press.
    m_bTapPending = false;
    CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
        schedule_selector(vqTouchLayerCore::OnDeferredTap), this);
    // After the touch ended, the waiting tap was the reason the node was still held.
    ReleasePressed();
}

// A cocos2d node stops running before its children exit. When the whole scene leaves, no ancestor
// is running any more; when one branch is removed, the nodes above it still are.
template <class LayerBase>
bool vqTouchLayerCore<LayerBase>::TakenOutOfRunningTree() {
    for (CCNode* node = this->getParent(); node; node = node->getParent()) {
        if (node->isRunning())
            return true;
    }
    return false;
}

template <class LayerBase>
void vqTouchLayerCore<LayerBase>::DropRegistration() {
    if (CCTouchDispatcher* dispatcher = CCDirector::sharedDirector()->getTouchDispatcher())
        dispatcher->removeDelegate(this);
}

// May be called while the layer is already registered. An existing handler only has its priority
// updated, so it keeps the swallow setting it was added with.
template <class LayerBase>
void vqTouchLayerCore<LayerBase>::registerWithTouchDispatcher() {
    CCTouchDispatcher* dispatcher = CCDirector::sharedDirector()->getTouchDispatcher();
    int priority = this->getTouchPriority();
    if (CCTouchHandler* handler = dispatcher->findHandler(this, true)) {
        if (handler->getPriority() != priority)
            dispatcher->setPriority(priority, this);
    } else if (this->getTouchMode() == kCCTouchesOneByOne) {
        dispatcher->addTargetedDelegate(this, priority, m_bSwallow);
    } else {
        dispatcher->addStandardDelegate(this, priority);
    }
}

// The layer and each of its ancestors must accept the touch, so a single refusing container shuts
// out everything below it.
template <class LayerBase>
bool vqTouchLayerCore<LayerBase>::TouchReachesLayer(CCTouch* touch) {
    for (CCNode* node = this; node; node = node->getParent()) {
        if (!node->isTouchInNode(touch))
            return false;
    }
    return true;
}

template <class LayerBase>
bool vqTouchLayerCore<LayerBase>::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    // There is room for one press only. A second finger, or a new press while the last tap still
    // waits, would overwrite the pressed node and its saved scale.
    if (m_pTrackedTouch || m_bTapPending || (m_bKeepsRegistration && (!m_bOnStage || UnderHiddenNode())))
        return false;
    m_pClaimedWidget = nullptr;
    m_bLongPressFired = false;
    ReleasePressed();
    m_pressTimeMs = UiNowMs();
    m_bMoved = false;
    if (!TouchReachesLayer(touch))
        return false;

    if (m_bOnStage && touch != g_claimedTouch) {
        CCPoint location = touch->getLocation();
        StoreTouchLocation(location);
        if ((!g_touchAreaEnabled || g_touchArea.containsPoint(location)) &&
            (TryWidgets(touch, event) || TryPressNode(touch, location)))
            return true;
    }
    // A kept touch has neither widget nor node. It blocks other touches on this layer until its
    // end or cancellation clears m_pTrackedTouch.
    if (!KeepUnhandledTouch(touch))
        return false;
    m_pTrackedTouch = touch;
    return true;
}

template <class LayerBase>
bool vqTouchLayerCore<LayerBase>::TryWidgets(CCTouch* touch, CCEvent* event) {
    // The last added first; a widget's handler may change the list.
    const std::vector<ui::Widget*> widgets = m_widgets;
    for (auto it = widgets.rbegin(); it != widgets.rend(); ++it) {
        if ((*it)->onTouchBegan(touch, event)) {
            m_pClaimedWidget = *it;
            g_claimedTouch = touch;
            m_pTrackedTouch = touch;
            return true;
        }
    }
    return false;
}

template <class LayerBase>
bool vqTouchLayerCore<LayerBase>::TryPressNode(CCTouch* touch, const CCPoint& location) {
    for (auto it = m_records.rbegin(); it != m_records.rend(); ++it) {
        CTouchNodeInfo* record = *it;
        CCNode* node = record->node;
        if (!node->isVisible() || !UnderRunningScene(node) || !NodeContains(node, location))
            continue;
        m_startLocation = location;
        g_claimedTouch = touch;
        m_pTrackedTouch = touch;
        // The handler called from Press may change m_records and invalidate the iterator, so the
        // loop is left right after it. The claim and the start location are set beforehand so the
        // handler finds them in place.
        Press(record);
        return true;
    }
    return false;
}

template <class LayerBase>
void vqTouchLayerCore<LayerBase>::Press(CTouchNodeInfo* record) {
    CCNode* node = record->node;
    m_pPressedRecord = record;
    m_pPressedNode = node;
    // Keeps the node alive even if its owner drops it during the press. This is also the one
    // reference that PressedHeldElsewhere discounts.
    node->retain();
    CallPressed(kTouchNodeBegan);
    // The handler may have removed the node: then the press is over.
    if (m_pPressedRecord != record)
        return;
    // Read after the began handler, so a scale set there counts as the resting one. With a resting
    // scale of 2 and a press scale of 1.1 the node is shown at 2.2, and the release returns it to
    // 2.
    m_savedScaleX = node->getScaleX();
    m_savedScaleY = node->getScaleY();
    if (record->scaleOnPress)
        node->setScale(m_fPressScale * m_savedScaleX, m_fPressScale * m_savedScaleY);
    else if (record->customScale)
        node->setScale(record->scaleX * m_savedScaleX, record->scaleY * m_savedScaleY);
}

template <class LayerBase>
void vqTouchLayerCore<LayerBase>::CallPressed(int phase) {
    CTouchNodeInfo* record = m_pPressedRecord;
    if (!record)
        return;
    // The handler may remove its own record.
    record->retain();
    record->Call(phase);
    record->release();
}

// The flag stays set for the rest of the press: a finger that drags away and comes back to its
// start has still moved.
template <class LayerBase>
void vqTouchLayerCore<LayerBase>::UpdateMoved(const CCPoint& location) {
    if (!m_bMoved && PassedMoveThreshold(m_startLocation, location))
        m_bMoved = true;
}

template <class LayerBase>
void vqTouchLayerCore<LayerBase>::ccTouchMoved(CCTouch* touch, CCEvent* event) {
    CCPoint location = touch->getLocation();
    StoreTouchLocation(location);
    UpdateMoved(location);
    if (m_pClaimedWidget) {
        m_pClaimedWidget->onTouchMoved(touch, event);
        return;
    }
    if (!m_pPressedNode)
        return;
    bool inside = NodeContains(m_pPressedNode, location);
    // The factor is applied to the saved scale, not the current one, so repeated moves do not add
    // up. A node with a custom scale keeps its pressed size even while the finger is outside.
    if (m_pPressedRecord && m_pPressedRecord->scaleOnPress) {
        float factor = inside ? m_fPressScale : 1.0f;
        m_pPressedNode->setScale(factor * m_savedScaleX, factor * m_savedScaleY);
    }
    if (PressedHeldElsewhere())
        CallPressed(inside ? kTouchNodeMovedInside : kTouchNodeMovedOutside);
}

// The long press is found by looking at the clock on each visit, not by a timer, so it comes with
// the first visit more than 500 ms after the press. Pressed at 1000, a visit at 1500 is too early
// and one at 1516 reports it. A press that has become a drag gets none.
template <class LayerBase>
void vqTouchLayerCore<LayerBase>::visit() {
    LayerBase::visit();
    if (!m_pressTimeMs || !m_pPressedNode || m_bMoved || UiNowMs() - m_pressTimeMs <= kLongPressMs)
        return;
    // Zero marks the long press as dealt with, so later visits do not report it again.
    m_pressTimeMs = 0;
    if (PressedHeldElsewhere())
        CallPressed(kTouchNodeLongPress);
    m_bLongPressFired = true;
}

template <class LayerBase>
void vqTouchLayerCore<LayerBase>::ccTouchEnded(CCTouch* touch, CCEvent* event) {
    m_pTrackedTouch = nullptr;
    if (ui::Widget* widget = m_pClaimedWidget) {
        // The claim is forgotten before the widget is called, since its handler may remove the
        // widget or otherwise change this layer.
        m_pClaimedWidget = nullptr;
        g_claimedTouch = nullptr;
        widget->onTouchEnded(touch, event);
        return;
    }
    if (!m_pPressedNode)
        return;
    CCPoint location = touch->getLocation();
    StoreTouchLocation(location);
    // The scale goes back before the hit test, so the release is judged by the resting size. A
    // node 100 wide with a centred anchor reaches 55 from its centre at a press scale of 1.1 but
    // 50 at rest: a finger at 53 was inside while moving and is outside on release.
    m_pPressedNode->setScale(m_savedScaleX, m_savedScaleY);
    bool inside = NodeContains(m_pPressedNode, location);
    bool scaleOnPress = m_pPressedRecord && m_pPressedRecord->scaleOnPress;
    // A node that scales on press shows whether the finger is over it, so it accepts a tap even
    // after wandering away and back. Other nodes lose the tap once the finger has moved past the
    // threshold.
    if (inside && (scaleOnPress || !m_bMoved)) {
        if (SilencedByLongPress() || !PressedHeldElsewhere() || !m_pPressedRecord) {
            ReleasePressed();
        } else {
            // From here this flag, not the tracked touch, makes ccTouchBegan refuse new presses.
            // The node stays retained until OnDeferredTap or DropPendingTap lets it go.
            m_bTapPending = true;
            CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
                schedule_selector(vqTouchLayerCore::OnDeferredTap), this, 0, 0, 0, false);
        }
    } else {
        // A release outside, or after a drag on a node without press scaling, is reported as
        // released and never as a tap.
        if (!SilencedByLongPress() && PressedHeldElsewhere())
            CallPressed(kTouchNodeReleased);
        ReleasePressed();
    }
    g_claimedTouch = nullptr;
}

template <class LayerBase>
void vqTouchLayerCore<LayerBase>::OnDeferredTap(float) {
    // Cleared before the handler runs, so a handler that takes the layer off the screen finds no
    // pending tap to unschedule.
    m_bTapPending = false;
    // The node may have been removed between the release and this tick; then there is nothing left
    // to report.
    if (!m_pPressedNode)
        return;
    CallPressed(kTouchNodeTapped);
    ReleasePressed();
}

// A cancelled press never becomes a tap, even with the finger still on the node: the handler gets
// the released phase at once, and the node returns to its resting scale.
template <class LayerBase>
void vqTouchLayerCore<LayerBase>::ccTouchCancelled(CCTouch* touch, CCEvent* event) {
    m_pTrackedTouch = nullptr;
    StoreTouchLocation(touch->getLocation());
    if (ui::Widget* widget = m_pClaimedWidget) {
        m_pClaimedWidget = nullptr;
        g_claimedTouch = nullptr;
        widget->onTouchCancelled(touch, event);
        return;
    }
    if (!m_pPressedNode)
        return;
    m_pPressedNode->setScale(m_savedScaleX, m_savedScaleY);
    if (PressedHeldElsewhere())
        CallPressed(kTouchNodeReleased);
    ReleasePressed();
    g_claimedTouch = nullptr;
}

template <class LayerBase>
bool vqTouchLayerCore<LayerBase>::KeepUnhandledTouch(CCTouch*) {
    return m_bKeepUnhandled;
}

// The member templates are defined in this source file, so only the bases instantiated here can be
// linked. Another base needs its own line here and a matching extern declaration in the header.
template class vqTouchLayerCore<vqLayerColor>;
template class vqTouchLayerCore<cocos2d::CCLayer>;
