/*
 * Carries out actions that need no duration: the base step ignores the frame time and calls
 * update(1), and each subclass does its work there without reading the fraction. The callback
 * family goes one level deeper, since its shared update calls the virtual execute, which the
 * variants override to pass different arguments. The create methods return autoreleased objects,
 * so a caller that wants to keep one must retain it.
 */
#include "engine/core/actions/CCActionInstant.h"

#include "engine/core/CCNode.h"

#include <functional>

namespace cocos2d {

namespace {

template <typename T>
T* autoreleased(T* action) {
    action->autorelease();
    return action;
}

}  // namespace

void CCActionInstant::step(float) {
    update(1);
}

CCShow* CCShow::create() {
    return autoreleased(new CCShow());
}

void CCShow::update(float) {
    // Without a node the action does nothing; the other node actions below keep the same rule.
    if (m_pTarget)
        m_pTarget->setVisible(true);
}

CCHide* CCHide::create() {
    return autoreleased(new CCHide());
}

void CCHide::update(float) {
    if (m_pTarget)
        m_pTarget->setVisible(false);
}

CCPlace* CCPlace::create(const CCPoint& position) {
    CCPlace* action = new CCPlace();
    action->m_position = position;
    return autoreleased(action);
}

void CCPlace::update(float) {
    if (m_pTarget)
        m_pTarget->setPosition(m_position);
}

CCRemoveSelf* CCRemoveSelf::create(bool cleanup) {
    CCRemoveSelf* action = new CCRemoveSelf();
    action->m_bCleanup = cleanup;
    return autoreleased(action);
}

void CCRemoveSelf::update(float) {
    if (m_pTarget)
        m_pTarget->removeFromParentAndCleanup(m_bCleanup);
}

CCCallFunc::~CCCallFunc() {
    CC_SAFE_RELEASE(m_pSelectorTarget);
}

CCCallFunc* CCCallFunc::create(CCObject* target, SEL_CallFunc selector) {
    CCCallFunc* action = new CCCallFunc();
    action->setSelectorTarget(target);
    action->m_pCallFunc = selector;
    return autoreleased(action);
}

void CCCallFunc::setSelectorTarget(CCObject* target) {
    // Retain comes first so that setting the target already held cannot drop its last reference in
    // between. A null target is accepted and leaves execute with nothing to call.
    CC_SAFE_RETAIN(target);
    CC_SAFE_RELEASE(m_pSelectorTarget);
    m_pSelectorTarget = target;
}

void CCCallFunc::update(float) {
    execute();
}

void CCCallFunc::execute() {
    if (m_pSelectorTarget && m_pCallFunc)
        (m_pSelectorTarget->*m_pCallFunc)();
}

CCCallFuncN* CCCallFuncN::create(CCObject* target, SEL_CallFuncN selector) {
    CCCallFuncN* action = new CCCallFuncN();
    action->setSelectorTarget(target);
    action->m_pCallFuncN = selector;
    return autoreleased(action);
}

void CCCallFuncN::execute() {
    // The callback's object and the selector are checked, but the node is passed on as it stands,
    // so a callback may receive null.
    if (m_pSelectorTarget && m_pCallFuncN)
        std::invoke(m_pCallFuncN, m_pSelectorTarget, m_pTarget);
}

CCCallFuncND* CCCallFuncND::create(CCObject* target, SEL_CallFuncND selector, void* data) {
    CCCallFuncND* action = new CCCallFuncND();
    action->setSelectorTarget(target);
    action->m_pCallFuncND = selector;
    // The pointer is stored without taking ownership, so the data must stay valid until the last
    // execute.
    action->m_pData = data;
    return autoreleased(action);
}

void CCCallFuncND::execute() {
    if (m_pSelectorTarget && m_pCallFuncND)
        std::invoke(m_pCallFuncND, m_pSelectorTarget, m_pTarget, m_pData);
}

CCCallFuncO::~CCCallFuncO() {
    // The selector target is released afterwards by the base destructor, so only the extra object
    // is dropped here.
    CC_SAFE_RELEASE(m_pObject);
}

CCCallFuncO* CCCallFuncO::create(CCObject* target, SEL_CallFuncO selector, CCObject* object) {
    CCCallFuncO* action = new CCCallFuncO();
    action->setSelectorTarget(target);
    action->m_pCallFuncO = selector;
    CC_SAFE_RETAIN(object);
    action->m_pObject = object;
    return autoreleased(action);
}

void CCCallFuncO::execute() {
    if (m_pSelectorTarget && m_pCallFuncO)
        std::invoke(m_pCallFuncO, m_pSelectorTarget, m_pObject);
}

}  // namespace cocos2d
