/*
 * Delivers a set of touches to the targeted handlers one touch at a time, then passes what was not
 * swallowed to the standard handlers as one set. The four phase calls all go through touches(),
 * which holds m_bLocked during the delivery. While it is set, registration changes are queued in
 * m_pending and replayed in order by applyPending(), so the handler lists stay fixed under the
 * running loops. Handlers whose removal was requested meanwhile are noted in
 * m_removedDuringDispatch and skipped from then on. A handler in either list carries one
 * reference, taken by insertHandler().
 */
#include "engine/core/CCTouchDispatcher.h"

#include "engine/core/CCSet.h"
#include "engine/core/CCTouch.h"
#include "engine/core/CCTouchHandler.h"

#include <algorithm>

namespace cocos2d {

namespace {

CCTouchHandler* findIn(const std::vector<CCTouchHandler*>& list, CCTouchDelegate* delegate) {
    for (CCTouchHandler* handler : list) {
        if (handler->getDelegate() == delegate)
            return handler;
    }
    return nullptr;
}

// Keeps each handler alive for the length of a delivery.
std::vector<CCTouchHandler*> retainedCopy(const std::vector<CCTouchHandler*>& list) {
    // Each reference taken here has to be given back by releaseAll() on the same copy.
    for (CCTouchHandler* handler : list)
        handler->retain();
    return list;
}

void releaseAll(const std::vector<CCTouchHandler*>& list) {
    for (CCTouchHandler* handler : list)
        handler->release();
}

}  // namespace

CCTouchDispatcher::~CCTouchDispatcher() {
    removeAllNow();
    // Queued additions still hold a reference of their own; the other kinds carry a null handler,
    // which the macro skips.
    for (PendingOp& op : m_pending)
        CC_SAFE_RELEASE(op.handler);
    CC_SAFE_RELEASE(m_pLastTouch);
}

bool CCTouchDispatcher::init() {
    m_bDispatchEvents = true;
    return true;
}

void CCTouchDispatcher::addStandardDelegate(CCTouchDelegate* delegate, int priority) {
    if (!delegate)
        return;
    addHandler(CCStandardTouchHandler::handlerWithDelegate(delegate, priority));
}

void CCTouchDispatcher::addTargetedDelegate(CCTouchDelegate* delegate, int priority, bool swallowsTouches) {
    if (!delegate)
        return;
    addHandler(CCTargetedTouchHandler::handlerWithDelegate(delegate, priority, swallowsTouches));
}

void CCTouchDispatcher::addHandler(CCTouchHandler* handler) {
    if (m_bLocked) {
        // The handler comes autoreleased from its factory, so a queued one needs its own reference
        // until applyPending() has inserted it.
        handler->retain();
        m_pending.push_back({PendingOp::Add, handler, handler->getDelegate(), 0});
        return;
    }
    // One registration per delegate: a second add replaces the first.
    removeNow(handler->getDelegate());
    // The new handler starts with no claimed touches, so a delegate that registers again stops
    // following those it had claimed before.
    insertHandler(handler->isTargeted() ? m_targetedHandlers : m_standardHandlers, handler);
}

void CCTouchDispatcher::insertHandler(std::vector<CCTouchHandler*>& list, CCTouchHandler* handler) {
    // Before the first one of equal or higher priority: the newest of equals goes first.
    auto pos = std::find_if(list.begin(), list.end(), [handler](CCTouchHandler* h) {
        // With priorities -1, 0, 0, 5 in the list, a new 0 stops at index 1 and lands in front of
        // both older zeros.
        return h->getPriority() >= handler->getPriority();
    });
    handler->retain();
    list.insert(pos, handler);
}

void CCTouchDispatcher::removeDelegate(CCTouchDelegate* delegate) {
    if (!delegate)
        return;
    if (m_bLocked) {
        // Marking the handlers silences the delegate for the rest of this delivery while they stay
        // in the lists. A registration still waiting in m_pending is not found here, but the
        // Remove queued behind it cancels it.
        for (auto* list : {&m_targetedHandlers, &m_standardHandlers}) {
            if (CCTouchHandler* handler = findIn(*list, delegate))
                m_removedDuringDispatch.push_back(handler);
        }
        m_pending.push_back({PendingOp::Remove, nullptr, delegate, 0});
        return;
    }
    removeNow(delegate);
}

void CCTouchDispatcher::removeNow(CCTouchDelegate* delegate) {
    for (auto* list : {&m_targetedHandlers, &m_standardHandlers}) {
        auto it = std::find_if(list->begin(), list->end(),
                               [delegate](CCTouchHandler* h) { return h->getDelegate() == delegate; });
        if (it == list->end())
            continue;
        CCTouchHandler* handler = *it;
        // Erased before the release, which can destroy the handler and its delegate; a destructor
        // that calls back into this class then finds the list consistent.
        list->erase(it);
        handler->release();
    }
}

void CCTouchDispatcher::removeAllDelegates() {
    if (m_bLocked) {
        for (auto* list : {&m_targetedHandlers, &m_standardHandlers}) {
            m_removedDuringDispatch.insert(m_removedDuringDispatch.end(), list->begin(), list->end());
        }
        m_pending.push_back({PendingOp::RemoveAll, nullptr, nullptr, 0});
        return;
    }
    removeAllNow();
}

void CCTouchDispatcher::removeAllNow() {
    // Both lists are emptied before the first release, so a delegate destroyed by it cannot meet
    // half-cleared lists if it calls back.
    std::vector<CCTouchHandler*> old;
    for (auto* list : {&m_targetedHandlers, &m_standardHandlers}) {
        old.insert(old.end(), list->begin(), list->end());
        list->clear();
    }
    releaseAll(old);
}

void CCTouchDispatcher::setPriority(int priority, CCTouchDelegate* delegate) {
    if (!delegate)
        return;
    if (m_bLocked) {
        // The delegate keeps its old place, and keeps getting touches, until this delivery is
        // over.
        m_pending.push_back({PendingOp::Priority, nullptr, delegate, priority});
        return;
    }
    setPriorityNow(priority, delegate);
}

void CCTouchDispatcher::setPriorityNow(int priority, CCTouchDelegate* delegate) {
    for (auto* list : {&m_targetedHandlers, &m_standardHandlers}) {
        auto it = std::find_if(list->begin(), list->end(),
                               [delegate](CCTouchHandler* h) { return h->getDelegate() == delegate; });
        // An unchanged priority keeps its place among equals instead of moving to the front of
        // them.
        if (it == list->end() || (*it)->getPriority() == priority)
            continue;
        CCTouchHandler* handler = *it;
        // Taken out before its priority changes, because insertHandler() relies on ascending
        // order. The reference the list held keeps the handler alive in between.
        list->erase(it);
        handler->setPriority(priority);
        insertHandler(*list, handler);
        handler->release();  // insertHandler retained it again
    }
}

CCTouchHandler* CCTouchDispatcher::findHandler(CCTouchDelegate* delegate) {
    return findHandler(delegate, false);
}

CCTouchHandler* CCTouchDispatcher::findHandler(CCTouchDelegate* delegate, bool includePending) {
    CCTouchHandler* found = findIn(m_targetedHandlers, delegate);
    if (!found)
        found = findIn(m_standardHandlers, delegate);
    if (!includePending)
        return found;
    // Plays the queue through in order without applying it: Remove then Add gives the new handler,
    // Add then Remove gives null. Priority changes do not affect the answer.
    for (const PendingOp& op : m_pending) {
        // Tested before the delegate comparison, since a RemoveAll entry has a null delegate and
        // would be skipped by it.
        if (op.kind == PendingOp::RemoveAll)
            found = nullptr;
        if (op.delegate != delegate)
            continue;
        if (op.kind == PendingOp::Add)
            found = op.handler;
        if (op.kind == PendingOp::Remove)
            found = nullptr;
    }
    return found;
}

bool CCTouchDispatcher::isBehindModal(CCTouchDelegate* delegate) {
    // The list is in delivery order, so meeting the delegate first means no modal one is ahead of
    // it. A standard delegate is not in this list and so comes after every targeted one.
    for (CCTouchHandler* h : m_targetedHandlers) {
        CCTouchDelegate* ahead = h->getDelegate();
        if (ahead == delegate)
            return false;
        if (!isRemoved(h) && static_cast<CCTargetedTouchHandler*>(h)->isSwallowsTouches() &&
            ahead->keepsEveryTouch())
            return true;
    }
    return false;
}

bool CCTouchDispatcher::isRemoved(CCTouchHandler* handler) const {
    return std::find(m_removedDuringDispatch.begin(), m_removedDuringDispatch.end(), handler) !=
           m_removedDuringDispatch.end();
}

void CCTouchDispatcher::applyPending() {
    std::vector<PendingOp> ops;
    // The loop works on a local list, because a release below can run a destructor that calls back
    // into this class.
    ops.swap(m_pending);
    // These pointers hold no reference, so they are forgotten before the operations below can
    // destroy the handlers.
    m_removedDuringDispatch.clear();
    for (PendingOp& op : ops) {
        switch (op.kind) {
            case PendingOp::Add:
                addHandler(op.handler);
                op.handler->release();
                break;
            case PendingOp::Remove:
                removeNow(op.delegate);
                break;
            case PendingOp::RemoveAll:
                removeAllNow();
                break;
            case PendingOp::Priority:
                setPriorityNow(op.priority, op.delegate);
                break;
        }
    }
}

void CCTouchDispatcher::touchesBegan(CCSet* touches, CCEvent* event) {
    this->touches(touches, event, CCTOUCHBEGAN);
}

void CCTouchDispatcher::touchesMoved(CCSet* touches, CCEvent* event) {
    this->touches(touches, event, CCTOUCHMOVED);
}

void CCTouchDispatcher::touchesEnded(CCSet* touches, CCEvent* event) {
    this->touches(touches, event, CCTOUCHENDED);
}

void CCTouchDispatcher::touchesCancelled(CCSet* touches, CCEvent* event) {
    this->touches(touches, event, CCTOUCHCANCELLED);
}

void CCTouchDispatcher::setLastTouch(CCTouch* touch) {
    // Retained before the old one is released, so setting the same touch again cannot destroy it.
    CC_SAFE_RETAIN(touch);
    CC_SAFE_RELEASE(m_pLastTouch);
    m_pLastTouch = touch;
}

void CCTouchDispatcher::touches(CCSet* touches, CCEvent* event, unsigned int index) {
    if (!touches || touches->count() == 0 || index >= ccTouchMax)
        return;
    // Recorded even when the touches are dropped by the next check.
    setLastTouch(static_cast<CCTouch*>(touches->anyObject()));
    // A delivery started from inside a callback is dropped, not queued.
    if (!m_bDispatchEvents || m_bLocked)
        return;
    retain();  // a callback may drop this dispatcher (restoring the engine's own one)
    m_bLocked = true;
    // Swallowed touches are taken out of this copy, which leaves the caller's set as it was.
    CCSet* remaining = CCSet::create();
    for (CCObject* touch : *touches)
        remaining->addObject(touch);

    dispatchTargeted(touches, remaining, event, index);

    std::vector<CCTouchHandler*> standard = retainedCopy(m_standardHandlers);
    if (remaining->count() > 0) {
        for (CCTouchHandler* handler : standard) {
            // Asked again for each handler, since a delegate earlier in the loop may have removed
            // a later one.
            if (isRemoved(handler))
                continue;
            CCTouchDelegate* delegate = handler->getDelegate();
            switch (index) {
                case CCTOUCHBEGAN:
                    delegate->ccTouchesBegan(remaining, event);
                    break;
                case CCTOUCHMOVED:
                    delegate->ccTouchesMoved(remaining, event);
                    break;
                case CCTOUCHENDED:
                    delegate->ccTouchesEnded(remaining, event);
                    break;
                case CCTOUCHCANCELLED:
                    delegate->ccTouchesCancelled(remaining, event);
                    break;
            }
        }
    }
    releaseAll(standard);
    // Unlocked before applyPending(), whose addHandler() calls would otherwise queue the same
    // additions again.
    m_bLocked = false;
    applyPending();
    // Comes last, as it may destroy this dispatcher.
    release();
}

void CCTouchDispatcher::dispatchTargeted(CCSet* touches, CCSet* remaining, CCEvent* event,
                                         unsigned int index) {
    std::vector<CCTouchHandler*> targeted = retainedCopy(m_targetedHandlers);
    // A separate list, so a callback that changes the caller's set does not upset the loop.
    std::vector<CCObject*> touchList(touches->begin(), touches->end());
    for (CCObject* object : touchList) {
        auto* touch = static_cast<CCTouch*>(object);
        for (CCTouchHandler* h : targeted) {
            if (isRemoved(h))
                continue;
            auto* handler = static_cast<CCTargetedTouchHandler*>(h);
            CCTouchDelegate* delegate = handler->getDelegate();
            bool claimed = false;
            if (index == CCTOUCHBEGAN) {
                claimed = delegate->ccTouchBegan(touch, event);
                // A delegate removed inside its own ccTouchBegan is not recorded as following the
                // touch, yet its true answer still swallows the touch below.
                if (claimed && !isRemoved(handler))
                    handler->getClaimedTouches()->addObject(touch);
            } else if (handler->getClaimedTouches()->containsObject(touch)) {
                claimed = true;
                if (index == CCTOUCHMOVED) {
                    delegate->ccTouchMoved(touch, event);
                } else {
                    // The claim is dropped before the callback, so the delegate no longer counts
                    // as following the touch when it learns of the end.
                    handler->getClaimedTouches()->removeObject(touch);
                    if (index == CCTOUCHENDED) {
                        delegate->ccTouchEnded(touch, event);
                    } else {
                        delegate->ccTouchCancelled(touch, event);
                    }
                }
            }
            // Swallowing needs a claim. If the first handler claims without swallowing and the
            // second claims and swallows, both get the touch, while a third handler and the
            // standard delegates do not.
            if (claimed && handler->isSwallowsTouches()) {
                remaining->removeObject(touch);
                break;
            }
        }
    }
    releaseAll(targeted);
}

}  // namespace cocos2d
