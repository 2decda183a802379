/*
 * Passes controller messages to the slot's current target and drops them when there is none. A
 * screen that releases late leaves its successor's listener in place.
 */
#include "features/classroom/keypad/CEventBridge.h"

CEventBridge& CEventBridge::Get() {
    static CEventBridge bridge;
    return bridge;
}

void CEventBridge::TakeSlot(cocos2d::CCObject* target, SEL_EventHandler handler) {
    m_slot.SetHandler(target, handler, nullptr);
}

void CEventBridge::ReleaseSlot(cocos2d::CCObject* target) {
    if (m_slot.GetTarget() == target)
        m_slot.ClearHandler();
}

void CEventBridge::Dispatch(CCTControllerMsg* message) {
    if (m_slot.GetTarget())
        m_slot.Fire(kControllerMsg, message, nullptr);
}
