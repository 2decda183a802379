/*
 * Keeps a list of text-input delegates and passes typed text to the one that is attached.
 * Delegates join the list in their constructor and leave it in their destructor, so the raw
 * pointers held here do not outlive them. A request to attach or detach runs from the delegate
 * through the shared dispatcher, which asks the can... methods first and calls the did... methods
 * after the change is made. Text events go to the attached delegate, while keyboard notices go to
 * the whole list.
 */
#include "engine/core/CCIMEDispatcher.h"

#include "engine/core/CCIMEDelegate.h"

#include <algorithm>

namespace cocos2d {

CCIMEDelegate::CCIMEDelegate() {
    CCIMEDispatcher::sharedDispatcher()->addDelegate(this);
}

CCIMEDelegate::~CCIMEDelegate() {
    CCIMEDispatcher::sharedDispatcher()->removeDelegate(this);
}

bool CCIMEDelegate::attachWithIME() {
    return CCIMEDispatcher::sharedDispatcher()->attachDelegateWithIME(this);
}

bool CCIMEDelegate::detachWithIME() {
    return CCIMEDispatcher::sharedDispatcher()->detachDelegateWithIME(this);
}

CCIMEDispatcher* CCIMEDispatcher::sharedDispatcher() {
    // Built on first use, at the latest inside the first delegate's constructor. A static delegate
    // is therefore destroyed before the dispatcher that its destructor calls.
    static CCIMEDispatcher dispatcher;
    return &dispatcher;
}

void CCIMEDispatcher::addDelegate(CCIMEDelegate* delegate) {
    if (delegate && !isRegistered(delegate))
        m_delegates.push_back(delegate);
}

void CCIMEDispatcher::removeDelegate(CCIMEDelegate* delegate) {
    m_delegates.erase(std::remove(m_delegates.begin(), m_delegates.end(), delegate), m_delegates.end());
    // A destroyed field is never left attached.
    if (m_pAttached == delegate)
        m_pAttached = nullptr;
}

bool CCIMEDispatcher::isRegistered(CCIMEDelegate* delegate) const {
    return std::find(m_delegates.begin(), m_delegates.end(), delegate) != m_delegates.end();
}

bool CCIMEDispatcher::attachDelegateWithIME(CCIMEDelegate* delegate) {
    if (!delegate || !isRegistered(delegate))
        return false;
    // Attaching the attached delegate again succeeds without asking or notifying it.
    if (m_pAttached == delegate)
        return true;
    // Both sides are asked before anything changes, so a refusal by either one leaves the old
    // delegate attached and un-notified.
    if (m_pAttached && !m_pAttached->canDetachWithIME())
        return false;
    if (!delegate->canAttachWithIME())
        return false;
    if (CCIMEDelegate* old = m_pAttached) {
        // Cleared before the callback, so hasDelegateAttached() is already false inside
        // didDetachWithIME().
        m_pAttached = nullptr;
        old->didDetachWithIME();
    }
    m_pAttached = delegate;
    delegate->didAttachWithIME();
    return true;
}

bool CCIMEDispatcher::detachDelegateWithIME(CCIMEDelegate* delegate) {
    if (!delegate || m_pAttached != delegate)
        return false;
    if (!delegate->canDetachWithIME())
        return false;
    m_pAttached = nullptr;
    delegate->didDetachWithIME();
    return true;
}

void CCIMEDispatcher::dispatchInsertText(const char* text, int length) {
    if (m_pAttached && text && length > 0)
        m_pAttached->insertText(text, length);
}

void CCIMEDispatcher::dispatchSetCompositionText(const char* text, int length) {
    // Unlike inserted text, an empty composition is passed on, so the delegate learns that it was
    // emptied. A null text with length 5 arrives as "" with length 0.
    if (m_pAttached)
        m_pAttached->setCompositionText(text ? text : "", text ? std::max(length, 0) : 0);
}

void CCIMEDispatcher::dispatchDeleteBackward() {
    if (m_pAttached)
        m_pAttached->deleteBackward();
}

const char* CCIMEDispatcher::getContentText() {
    const char* text = m_pAttached ? m_pAttached->getContentText() : nullptr;
    return text ? text : "";
}

void CCIMEDispatcher::notifyAll(void (CCIMEDelegate::*notice)(CCIMEKeyboardNotificationInfo&),
                                CCIMEKeyboardNotificationInfo& info) {
    // Walks a copy, because a handler that creates or destroys a delegate changes m_delegates and
    // would invalidate the iterators. A delegate created during the walk does not get this notice.
    for (CCIMEDelegate* d : std::vector<CCIMEDelegate*>(m_delegates)) {
        // One delegate's handler may destroy another.
        if (isRegistered(d))
            (d->*notice)(info);
    }
}

void CCIMEDispatcher::dispatchKeyboardWillShow(CCIMEKeyboardNotificationInfo& info) {
    notifyAll(&CCIMEDelegate::keyboardWillShow, info);
}

void CCIMEDispatcher::dispatchKeyboardDidShow(CCIMEKeyboardNotificationInfo& info) {
    notifyAll(&CCIMEDelegate::keyboardDidShow, info);
}

void CCIMEDispatcher::dispatchKeyboardWillHide(CCIMEKeyboardNotificationInfo& info) {
    notifyAll(&CCIMEDelegate::keyboardWillHide, info);
}

void CCIMEDispatcher::dispatchKeyboardDidHide(CCIMEKeyboardNotificationInfo& info) {
    notifyAll(&CCIMEDelegate::keyboardDidHide, info);
}

}  // namespace cocos2d
