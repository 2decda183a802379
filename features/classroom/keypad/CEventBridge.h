#pragma once

#include "runtime/CVQEvent.h"

class CCTControllerMsg;

// The process-wide keypad listener slot: one screen at a time hears the controller's messages, as
// (1, CCTControllerMsg*). UI thread.
class CEventBridge {
public:
    static constexpr int kControllerMsg = 1;
    static CEventBridge& Get();

    // Replaces the listener; the target is not retained.
    void TakeSlot(cocos2d::CCObject* target, SEL_EventHandler handler);
    // Only while that target holds the slot.
    void ReleaseSlot(cocos2d::CCObject* target);
    bool IsHeldBy(cocos2d::CCObject* target) const { return m_slot.GetTarget() == target; }
    void Dispatch(CCTControllerMsg* message);

private:
    CVQEvent m_slot;
};
