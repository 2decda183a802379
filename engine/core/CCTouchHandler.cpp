/*
 * Ties a delegate to a priority and, when the delegate is also a CCObject, holds a reference to it
 * until the handler is destroyed. The factories share makeHandler() and return autoreleased
 * handlers, so whoever stores one must retain it.
 */
#include "engine/core/CCTouchHandler.h"

#include "engine/core/CCTouchDelegateProtocol.h"

namespace cocos2d {

namespace {

CCObject* asObject(CCTouchDelegate* delegate) {
    // Gives null for a delegate that is no CCObject. Such a delegate is not retained and must
    // outlive its handler, whose destructor casts it again.
    return dynamic_cast<CCObject*>(delegate);
}

template <typename T>
T* makeHandler(CCTouchDelegate* delegate, int priority) {
    T* handler = new T();
    handler->initWithDelegate(delegate, priority);
    handler->autorelease();
    return handler;
}

}  // namespace

CCTouchHandler::~CCTouchHandler() {
    if (CCObject* object = asObject(m_pDelegate))
        object->release();
}

CCTouchHandler* CCTouchHandler::handlerWithDelegate(CCTouchDelegate* delegate, int priority) {
    return makeHandler<CCTouchHandler>(delegate, priority);
}

bool CCTouchHandler::initWithDelegate(CCTouchDelegate* delegate, int priority) {
    // The new delegate is retained before the old one is released, so passing the same one twice
    // cannot destroy it.
    if (CCObject* object = asObject(delegate))
        object->retain();
    if (CCObject* object = asObject(m_pDelegate))
        object->release();
    m_pDelegate = delegate;
    m_nPriority = priority;
    return true;
}

CCStandardTouchHandler* CCStandardTouchHandler::handlerWithDelegate(CCTouchDelegate* delegate, int priority) {
    return makeHandler<CCStandardTouchHandler>(delegate, priority);
}

CCTargetedTouchHandler* CCTargetedTouchHandler::handlerWithDelegate(CCTouchDelegate* delegate, int priority,
                                                                    bool swallow) {
    CCTargetedTouchHandler* handler = makeHandler<CCTargetedTouchHandler>(delegate, priority);
    handler->m_bSwallowsTouches = swallow;
    return handler;
}

}  // namespace cocos2d
