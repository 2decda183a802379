/*
 * Hands the back and menu keys to registered delegates, newest first, until one accepts. While a
 * key is being delivered the dispatcher is locked, and additions and removals are queued in
 * m_pending, then replayed in order once delivery ends. Delegates that are also CCObjects are
 * retained while listed, queued for adding or being walked, so each retain here has a matching
 * release.
 */
#include "engine/core/CCKeypadDispatcher.h"

#include "engine/core/CCKeypadDelegate.h"

#include <algorithm>

namespace cocos2d {

namespace {

// Delegates that are engine objects are held while registered.
void retainDelegate(CCKeypadDelegate* delegate) {
    // A cross-cast, since the delegate interface does not derive from CCObject. Other delegates
    // are not kept alive, so they must be removed before they are destroyed.
    if (auto* object = dynamic_cast<CCObject*>(delegate))
        object->retain();
}

void releaseDelegate(CCKeypadDelegate* delegate) {
    if (auto* object = dynamic_cast<CCObject*>(delegate))
        object->release();
}

}  // namespace

CCKeypadDispatcher::~CCKeypadDispatcher() {
    std::vector<CCKeypadDelegate*> delegates;
    // Emptied first, so a delegate that removes itself while being released finds no entry and is
    // not released twice.
    delegates.swap(m_delegates);
    for (CCKeypadDelegate* d : delegates)
        releaseDelegate(d);
    for (const PendingOp& op : m_pending) {
        if (op.add)
            releaseDelegate(op.delegate);
    }
}

void CCKeypadDispatcher::addDelegate(CCKeypadDelegate* delegate) {
    if (!delegate)
        return;
    if (m_bLocked) {
        // Holds the delegate until the queue is replayed, as the caller may drop its own reference
        // before then.
        retainDelegate(delegate);
        m_pending.push_back({true, delegate});
        return;
    }
    forceAddDelegate(delegate);
}

void CCKeypadDispatcher::removeDelegate(CCKeypadDelegate* delegate) {
    if (!delegate)
        return;
    if (m_bLocked) {
        // The queued removal comes too late for the current key, so this list makes the walk skip
        // the delegate at once.
        m_removedDuringDispatch.push_back(delegate);
        m_pending.push_back({false, delegate});
        return;
    }
    forceRemoveDelegate(delegate);
}

void CCKeypadDispatcher::forceAddDelegate(CCKeypadDelegate* delegate) {
    if (!delegate || std::find(m_delegates.begin(), m_delegates.end(), delegate) != m_delegates.end())
        return;
    retainDelegate(delegate);
    m_delegates.push_back(delegate);
}

void CCKeypadDispatcher::forceRemoveDelegate(CCKeypadDelegate* delegate) {
    auto it = std::find(m_delegates.begin(), m_delegates.end(), delegate);
    if (it == m_delegates.end())
        return;
    m_delegates.erase(it);
    releaseDelegate(delegate);
}

bool CCKeypadDispatcher::dispatchKeypadMSG(ccKeypadMSGType type) {
    // A key sent from inside a handler is dropped and reported as not accepted.
    if (m_bLocked)
        return false;
    // A handler may release the last outside reference to the dispatcher, whose members are still
    // needed below.
    retain();
    m_bLocked = true;
    m_bAccepted = false;
    std::vector<CCKeypadDelegate*> delegates = m_delegates;
    for (CCKeypadDelegate* d : delegates)
        retainDelegate(d);
    for (auto it = delegates.rbegin(); it != delegates.rend() && !m_bAccepted; ++it) {
        CCKeypadDelegate* delegate = *it;
        if (std::find(m_removedDuringDispatch.begin(), m_removedDuringDispatch.end(), delegate) !=
            m_removedDuringDispatch.end()) {
            continue;
        }
        if (type == kTypeBackClicked) {
            delegate->innerKeyBackClicked();
        } else if (type == kTypeMenuClicked) {
            delegate->keyMenuClicked();
        }
    }
    for (CCKeypadDelegate* d : delegates)
        releaseDelegate(d);
    bool accepted = m_bAccepted;
    m_bLocked = false;
    m_removedDuringDispatch.clear();
    std::vector<PendingOp> ops;
    ops.swap(m_pending);
    for (const PendingOp& op : ops) {
        if (op.add) {
            forceAddDelegate(op.delegate);
            // Gives back the queue's reference; forceAddDelegate has taken its own unless the
            // delegate was already listed.
            releaseDelegate(op.delegate);
        } else {
            forceRemoveDelegate(op.delegate);
        }
    }
    release();
    return accepted;
}

}  // namespace cocos2d
