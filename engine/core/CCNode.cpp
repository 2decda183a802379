/*
 * Maintains the scene tree and runs it: child order, cached transforms, life-cycle calls passed
 * down to children, the per-frame visit, and timers and actions handed to the scheduler and action
 * manager. Changes mostly just mark work as due: children are sorted at the next visit, and a
 * matrix is rebuilt when next asked for. Callbacks may alter the tree midway, so life-cycle passes
 * walk a copy of the child list, while the visit walks the live array by index. The running flag
 * ties the parts together, deciding whether an added child enters at once and whether new timers
 * and actions start paused.
 */
#include "engine/core/CCNode.h"

#include "engine/core/CCActionManager.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScheduler.h"
#include "engine/core/CCTouch.h"
#include "engine/core/Renderer.h"
#include "engine/core/actions/CCAction.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace cocos2d {

namespace {

// Fewer children are walked one by one: keeping the jumps would cost more than it saves.
constexpr unsigned int kChildrenToSkipHidden = 32;

// Shared by all parents and raised on each add or reorder, so the latest child sorts after its
// siblings of equal z-order.
unsigned int g_orderOfArrival = 1;

// The children as they are now: callbacks below may add or remove children.
std::vector<CCNode*> snapshot(CCArray* children) {
    std::vector<CCNode*> nodes;
    if (!children)
        return nodes;
    nodes.reserve(children->count());
    for (CCObject* o : *children)
        nodes.push_back(static_cast<CCNode*>(o));
    return nodes;
}

}  // namespace

CCNode::CCNode() {
    CCDirector* director = CCDirector::sharedDirector();
    // The node holds its own reference to each manager until its destructor; the setters below
    // swap that reference.
    m_pScheduler = director->getScheduler();
    m_pScheduler->retain();
    m_pActionManager = director->getActionManager();
    m_pActionManager->retain();
}

CCNode::~CCNode() {
    CC_SAFE_RELEASE(m_pUserObject);
    if (m_pChildren) {
        // A child may be held elsewhere and outlive this node, so its parent pointer is cleared
        // before the array is released.
        for (CCObject* o : *m_pChildren)
            static_cast<CCNode*>(o)->setParent(nullptr);
        m_pChildren->release();
    }
    m_pActionManager->release();
    m_pScheduler->release();
}

CCNode* CCNode::create() {
    CCNode* node = new CCNode();
    if (node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool CCNode::init() {
    return true;
}

void CCNode::childrenAlloc() {
    if (!m_pChildren) {
        m_pChildren = new CCArray();
        m_pChildren->initWithCapacity(4);
    }
}

void CCNode::addChild(CCNode* child) {
    // The child's present z-order and tag are kept. Null gets past these tests and is turned away
    // by the three-argument form.
    addChild(child, child ? child->m_nZOrder : 0, child ? child->m_nTag : 0);
}

void CCNode::addChild(CCNode* child, int zOrder) {
    addChild(child, zOrder, child ? child->m_nTag : 0);
}

void CCNode::addChild(CCNode* child, int zOrder, int tag) {
    if (!child || child == this)
        return;
    if (child->m_pParent) {
        // Two parents would corrupt both trees.
        CCLog("addChild: the child already has a parent; not added");
        return;
    }
    childrenAlloc();
    insertChild(child, zOrder);
    child->m_nTag = tag;
    child->setParent(this);
    child->m_uOrderOfArrival = g_orderOfArrival++;
    // In a running tree the child enters now, and gets both calls because this node's own pass
    // over its children will not come again for it. Otherwise it waits for this node's onEnter.
    if (m_bRunning && !child->isRunning()) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void CCNode::insertChild(CCNode* child, int zOrder) {
    // The child is only appended here; sortAllChildren moves it to its place later, so until then
    // the array may be out of z-order.
    m_bReorderChildDirty = true;
    m_bNextShownStale = true;
    m_pChildren->addObject(child);
    child->m_nZOrder = zOrder;
}

void CCNode::removeChild(CCNode* child) {
    removeChild(child, true);
}

void CCNode::removeChild(CCNode* child, bool cleanup) {
    if (!child || !m_pChildren || !m_pChildren->containsObject(child))
        return;
    detachChild(child, cleanup);
}

void CCNode::detachChild(CCNode* child, bool cleanup) {
    // Kept alive until the end: onExit and cleanup may drop other references.
    child->retain();
    // The child leaves while its parent pointer is still set, so its callbacks can reach this
    // node. Without cleanup its timers and actions are only paused, and they resume when it enters
    // again under a running parent.
    if (m_bRunning && child->isRunning()) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup)
        child->cleanup();
    child->setParent(nullptr);
    m_pChildren->removeObject(child);
    m_bNextShownStale = true;
    child->release();
}

void CCNode::removeChildByTag(int tag) {
    removeChildByTag(tag, true);
}

void CCNode::removeChildByTag(int tag, bool cleanup) {
    if (CCNode* child = getChildByTag(tag))
        removeChild(child, cleanup);
}

void CCNode::removeFromParent() {
    removeFromParentAndCleanup(true);
}

void CCNode::removeFromParentAndCleanup(bool cleanup) {
    if (m_pParent)
        m_pParent->removeChild(this, cleanup);
}

void CCNode::removeAllChildren() {
    removeAllChildrenWithCleanup(true);
}

void CCNode::removeAllChildrenWithCleanup(bool cleanup) {
    if (!m_pChildren)
        return;
    // Each removal goes through the virtual removeChild, so an override sees these as well.
    for (CCNode* child : snapshot(m_pChildren)) {
        if (child->getParent() == this)
            removeChild(child, cleanup);
    }
}

void CCNode::reorderChild(CCNode* child, int zOrder) {
    if (!child || !m_pChildren || !m_pChildren->containsObject(child))
        return;
    m_bReorderChildDirty = true;
    // A fresh arrival number puts the child last among equals even if its z-order is unchanged:
    // with A, B and C all at 0, reordering A to 0 gives B, C, A.
    child->m_uOrderOfArrival = g_orderOfArrival++;
    child->m_nZOrder = zOrder;
}

void CCNode::sortAllChildren() {
    if (!m_bReorderChildDirty || !m_pChildren)
        return;
    // Sorts the array's own storage; pointers only change places, so no reference counts are
    // touched.
    CCObject** begin = m_pChildren->data();
    std::stable_sort(begin, begin + m_pChildren->count(), [](CCObject* a, CCObject* b) {
        auto* na = static_cast<CCNode*>(a);
        auto* nb = static_cast<CCNode*>(b);
        if (na->getZOrder() != nb->getZOrder())
            return na->getZOrder() < nb->getZOrder();
        return na->getOrderOfArrival() < nb->getOrderOfArrival();
    });
    m_bReorderChildDirty = false;
    // The table of visible children is kept by index, so moving children invalidates it even when
    // none came or went.
    m_bNextShownStale = true;
}

// Searches direct children only and returns the first match in the array's current order, so
// further children with the same tag are not found.
CCNode* CCNode::getChildByTag(int tag) {
    if (!m_pChildren)
        return nullptr;
    for (CCObject* o : *m_pChildren) {
        auto* child = static_cast<CCNode*>(o);
        if (child->m_nTag == tag)
            return child;
    }
    return nullptr;
}

unsigned int CCNode::getChildrenCount() const {
    return m_pChildren ? m_pChildren->count() : 0;
}

void CCNode::setZOrder(int zOrder) {
    // With a parent, the change must go through reorderChild so that the parent sorts again.
    // Without one, the value just waits for addChild to read it.
    if (m_pParent) {
        m_pParent->reorderChild(this, zOrder);
    } else {
        m_nZOrder = zOrder;
    }
}

void CCNode::setPosition(const CCPoint& position) {
    m_obPosition = position;
    markTransformDirty();
}

void CCNode::getPosition(float* x, float* y) {
    if (x)
        *x = m_obPosition.x;
    if (y)
        *y = m_obPosition.y;
}

void CCNode::setAnchorPoint(const CCPoint& anchor) {
    m_obAnchorPoint = anchor;
    // Derived from size and anchor, so setContentSize must recompute it too: a 200 by 100 node
    // with anchor (0.5, 0.5) gives (100, 50).
    m_obAnchorPointInPoints = CCPoint(m_obContentSize.width * anchor.x, m_obContentSize.height * anchor.y);
    markTransformDirty();
}

void CCNode::ignoreAnchorPointForPosition(bool ignore) {
    m_bIgnoreAnchorPointForPosition = ignore;
    markTransformDirty();
}

void CCNode::setContentSize(const CCSize& size) {
    m_obContentSize = size;
    m_obAnchorPointInPoints = CCPoint(size.width * m_obAnchorPoint.x, size.height * m_obAnchorPoint.y);
    markTransformDirty();
}

void CCNode::setScale(float scale) {
    setScale(scale, scale);
}

void CCNode::setScale(float scaleX, float scaleY) {
    m_fScaleX = scaleX;
    m_fScaleY = scaleY;
    markTransformDirty();
}

float CCNode::getScale() {
    if (m_fScaleX != m_fScaleY)
        CCLog("CCNode::getScale: scaleX and scaleY differ; scaleX returned");
    return m_fScaleX;
}

void CCNode::setScaleX(float scaleX) {
    m_fScaleX = scaleX;
    markTransformDirty();
}

void CCNode::setScaleY(float scaleY) {
    m_fScaleY = scaleY;
    markTransformDirty();
}

void CCNode::setRotation(float degrees) {
    m_fRotation = degrees;
    markTransformDirty();
}

// The upright box around the transformed rectangle, children not included: a 100 by 50 node turned
// by 90 degrees gives a box 50 wide and 100 high.
CCRect CCNode::boundingBox() {
    CCRect rect(0, 0, m_obContentSize.width, m_obContentSize.height);
    return CCRectApplyAffineTransform(rect, nodeToParentTransform());
}

CCAffineTransform CCNode::nodeToParentTransform() {
    if (!m_bTransformDirty)
        return m_sTransform;
    CCPoint position = m_obPosition;
    // Here the position names the bottom-left corner of the unscaled, unrotated node. Adding the
    // anchor cancels the subtraction below in that case, while scale and rotation still work about
    // the anchor.
    if (m_bIgnoreAnchorPointForPosition)
        position += m_obAnchorPointInPoints;
    // Clockwise rotation in a y-up space.
    float radians = CC_DEGREES_TO_RADIANS(m_fRotation);
    float c = 1, s = 0;
    if (m_fRotation != 0) {
        c = std::cos(radians);
        s = std::sin(radians);
    }
    // At 90 degrees c is 0 and s is 1, so at scale 1 the point (1, 0) maps to (0, -1): right turns
    // to down.
    CCAffineTransform t{c * m_fScaleX, -s * m_fScaleX, s * m_fScaleY, c * m_fScaleY, 0, 0};
    // The translation is still zero, so this is the anchor after scale and rotation alone.
    // Subtracting it makes the anchor land on the position: anchor (100, 50), scale 2 and position
    // (300, 200) give an offset of (200, 100) and a translation of (100, 100).
    CCPoint anchorOffset = CCPointApplyAffineTransform(m_obAnchorPointInPoints, t);
    t.tx = position.x - anchorOffset.x;
    t.ty = position.y - anchorOffset.y;
    m_sTransform = t;
    m_bTransformDirty = false;
    return m_sTransform;
}

CCAffineTransform CCNode::parentToNodeTransform() {
    return CCAffineTransformInvert(nodeToParentTransform());
}

CCAffineTransform CCNode::nodeToWorldTransform() {
    CCAffineTransform t = nodeToParentTransform();
    for (CCNode* p = m_pParent; p != nullptr; p = p->getParent()) {
        // The order matters: the node's own transform applies first, then each parent's in turn up
        // to the root. The product is not cached, so the cost grows with depth.
        t = CCAffineTransformConcat(t, p->nodeToParentTransform());
    }
    return t;
}

CCAffineTransform CCNode::worldToNodeTransform() {
    return CCAffineTransformInvert(nodeToWorldTransform());
}

CCPoint CCNode::convertToNodeSpace(const CCPoint& worldPoint) {
    return CCPointApplyAffineTransform(worldPoint, worldToNodeTransform());
}

CCPoint CCNode::convertToWorldSpace(const CCPoint& nodePoint) {
    return CCPointApplyAffineTransform(nodePoint, nodeToWorldTransform());
}

CCPoint CCNode::convertToNodeSpaceAR(const CCPoint& worldPoint) {
    // The AR forms measure from the anchor instead of the bottom-left corner: (120, 60) in the
    // node with its anchor at (100, 50) becomes (20, 10).
    return convertToNodeSpace(worldPoint) - m_obAnchorPointInPoints;
}

CCPoint CCNode::convertToWorldSpaceAR(const CCPoint& nodePoint) {
    return convertToWorldSpace(nodePoint + m_obAnchorPointInPoints);
}

CCPoint CCNode::convertTouchToNodeSpace(CCTouch* touch) {
    return convertToNodeSpace(touch->getLocation());
}

CCPoint CCNode::convertTouchToNodeSpaceAR(CCTouch* touch) {
    return convertToNodeSpaceAR(touch->getLocation());
}

void CCNode::setUserObject(CCObject* object) {
    // Retained before the old one is released, so setting the same object again cannot free it in
    // between.
    CC_SAFE_RETAIN(object);
    CC_SAFE_RELEASE(m_pUserObject);
    m_pUserObject = object;
}

bool CCNode::isTouchInNode(CCTouch*) {
    return true;
}

void CCNode::onEnter() {
    // Set before the children enter, so a child added by one of their callbacks enters through
    // addChild. The isRunning test then keeps a child from entering twice.
    m_bRunning = true;
    for (CCNode* child : snapshot(m_pChildren)) {
        if (child->getParent() == this && !child->isRunning())
            child->onEnter();
    }
    resumeSchedulerAndActions();
}

void CCNode::onEnterTransitionDidFinish() {
    for (CCNode* child : snapshot(m_pChildren)) {
        if (child->getParent() == this)
            child->onEnterTransitionDidFinish();
    }
}

void CCNode::onExitTransitionDidStart() {
    for (CCNode* child : snapshot(m_pChildren)) {
        if (child->getParent() == this)
            child->onExitTransitionDidStart();
    }
}

void CCNode::onExit() {
    pauseSchedulerAndActions();
    // Cleared before the children leave, so a child added by one of their callbacks does not enter
    // a node that is on its way out.
    m_bRunning = false;
    for (CCNode* child : snapshot(m_pChildren)) {
        if (child->getParent() == this && child->isRunning())
            child->onExit();
    }
}

void CCNode::cleanup() {
    // The flag speaks for this node alone; a child may be held by the managers when its parent is
    // not, so the pass goes on down either way.
    if (m_bHeldByManagers) {
        stopAllActions();
        unscheduleAllSelectors();
    }
    for (CCNode* child : snapshot(m_pChildren))
        child->cleanup();
}

void CCNode::setVisible(bool visible) {
    if (visible == m_bVisible)
        return;
    m_bVisible = visible;
    // The parent's table records visibility. An unchanged value has already returned above, so
    // repeating the same call each frame does not force a rebuild.
    if (m_pParent)
        m_pParent->m_bNextShownStale = true;
}

bool CCNode::readyToSkipHidden() {
    const unsigned int count = m_pChildren ? m_pChildren->count() : 0;
    if (count < kChildrenToSkipHidden) {
        m_nextShown.clear();
        return false;
    }
    if (m_bNextShownStale) {
        m_nextShown.resize(count);
        unsigned int next = count;
        // Filled from the end, so each entry is its own index if that child is visible and
        // otherwise the entry after it. Cut down to four children, hidden, shown, hidden, hidden
        // give 1, 1, 4, 4, where 4 is the count and means none is left.
        for (unsigned int i = count; i-- > 0;) {
            if (static_cast<CCNode*>(m_pChildren->objectAtIndex(i))->m_bVisible)
                next = i;
            m_nextShown[i] = next;
        }
        m_bNextShownStale = false;
    }
    return true;
}

void CCNode::visit() {
    engine::Renderer* renderer = engine::Renderer::active();
    // Stamped before the visibility test, so a node hidden from the start counts as visited and
    // isShown goes by its shown stamp.
    if (renderer)
        m_uVisitedFrame = engine::Renderer::frameSerial();
    if (!m_bVisible)
        return;
    // Compared again at the end: a rise means that this node or something below it showed.
    const unsigned int shownBefore = renderer ? renderer->shownDrawCalls() : 0;
    if (renderer) {
        renderer->pushMatrix();
        transform();
    }
    // Sorting must come first, since it can make the table stale; readyToSkipHidden then rebuilds
    // it for the new order.
    sortAllChildren();
    const bool skipHidden = readyToSkipHidden();
    // Jumps only while nothing changed the children: a change by a visit falls back to one by one.
    auto next = [&](unsigned int i) {
        // After the last child, i equals the table's size and is returned as it is, which ends the
        // loop.
        return skipHidden && !m_bNextShownStale && i < m_nextShown.size() ? m_nextShown[i] : i;
    };
    unsigned int i = 0;
    // By index: a visit may remove children (logic runs in visit overrides).
    if (m_pChildren) {
        // Children with negative z-order go behind the node's own drawing. The loop stops at the
        // first one at 0 or above, and i carries over: with z-orders -1, 0 and 2, the first is
        // visited before draw and the other two after it.
        for (i = next(0); i < m_pChildren->count(); i = next(i + 1)) {
            auto* child = static_cast<CCNode*>(m_pChildren->objectAtIndex(i));
            if (child->getZOrder() >= 0)
                break;
            child->visit();
        }
    }
    if (renderer)
        draw();
    if (m_pChildren) {
        for (; i < m_pChildren->count(); i = next(i + 1))
            static_cast<CCNode*>(m_pChildren->objectAtIndex(i))->visit();
    }
    if (renderer) {
        renderer->popMatrix();
        if (renderer->shownDrawCalls() != shownBefore)
            m_uShownFrame = m_uVisitedFrame;
    }
}

bool CCNode::isShown() const {
    // Nodes not visited in the last frame (under a hidden parent, in a row scrolled away) keep an
    // older stamp. One never visited yet shows unless it or a parent is hidden: a spinner hidden before
    // its first frame is otherwise never visited, so never stamped, and turns for ever.
    if (m_uVisitedFrame == 0) {
        for (const CCNode* node = this; node; node = node->m_pParent) {
            if (!node->m_bVisible)
                return false;
        }
        return true;
    }
    return m_uShownFrame == engine::Renderer::frameSerial();
}

void CCNode::transform() {
    if (engine::Renderer* renderer = engine::Renderer::active())
        renderer->multiplyMatrix(nodeToParentTransform());
}

void CCNode::setScheduler(CCScheduler* scheduler) {
    if (!scheduler || scheduler == m_pScheduler)
        return;
    // Timers are dropped, not moved to the new scheduler. This must happen while m_pScheduler
    // still names the old one, where they are registered.
    unscheduleAllSelectors();
    scheduler->retain();
    m_pScheduler->release();
    m_pScheduler = scheduler;
}

void CCNode::schedule(SEL_SCHEDULE selector) {
    schedule(selector, 0, kCCRepeatForever, 0);
}

void CCNode::schedule(SEL_SCHEDULE selector, float interval) {
    schedule(selector, interval, kCCRepeatForever, 0);
}

void CCNode::schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay) {
    if (!selector)
        return;
    m_pScheduler->scheduleSelector(selector, this, interval, repeat, delay, !m_bRunning);
}

void CCNode::scheduleOnce(SEL_SCHEDULE selector, float delay) {
    // A repeat count of 0 means a single call, made once the delay has passed.
    schedule(selector, 0, 0, delay);
}

void CCNode::unschedule(SEL_SCHEDULE selector) {
    if (selector)
        m_pScheduler->unscheduleSelector(selector, this);
}

void CCNode::unscheduleAllSelectors() {
    m_pScheduler->unscheduleAllForTarget(this);
}

void CCNode::scheduleUpdate() {
    scheduleUpdateWithPriority(0);
}

void CCNode::scheduleUpdateWithPriority(int priority) {
    m_pScheduler->scheduleUpdateForTarget(this, priority, !m_bRunning);
}

void CCNode::unscheduleUpdate() {
    m_pScheduler->unscheduleUpdateForTarget(this);
}

void CCNode::resumeSchedulerAndActions() {
    if (!m_bHeldByManagers)
        return;
    m_pScheduler->resumeTarget(this);
    m_pActionManager->resumeTarget(this);
}

void CCNode::pauseSchedulerAndActions() {
    if (!m_bHeldByManagers)
        return;
    m_pScheduler->pauseTarget(this);
    m_pActionManager->pauseTarget(this);
}

void CCNode::setActionManager(CCActionManager* actionManager) {
    if (!actionManager || actionManager == m_pActionManager)
        return;
    // As with the scheduler, running actions are stopped in the old manager before the swap and do
    // not carry over.
    stopAllActions();
    actionManager->retain();
    m_pActionManager->release();
    m_pActionManager = actionManager;
}

CCAction* CCNode::runAction(CCAction* action) {
    if (!action)
        return nullptr;
    // On a node that is not running the action is added paused, and onEnter resumes it.
    m_pActionManager->addAction(action, this, !m_bRunning);
    return action;
}

void CCNode::stopAllActions() {
    m_pActionManager->removeAllActionsFromTarget(this);
}

void CCNode::stopAction(CCAction* action) {
    // Only the action is passed, not this node, so nothing here checks that it runs on this node;
    // the tag forms below do pass the node.
    m_pActionManager->removeAction(action);
}

void CCNode::stopActionByTag(int tag) {
    m_pActionManager->removeActionByTag(tag, this);
}

CCAction* CCNode::getActionByTag(int tag) {
    return m_pActionManager->getActionByTag(tag, this);
}

unsigned int CCNode::numberOfRunningActions() {
    return m_pActionManager->numberOfRunningActionsInTarget(this);
}

}  // namespace cocos2d
