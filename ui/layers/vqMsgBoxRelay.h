#pragma once

#include "engine/core/CCNode.h"
#include "runtime/vqDialogServices.h"
#include "ui/layers/CTouchClearMsg.h"

#include <functional>
#include <string>

// Turns a framed box's button event into a message-box answer (event 2001 with the button's id). It lives
// as an invisible child of its box, so it goes with the box however the box goes, and it keeps the answer's
// target alive until then.
class vqMsgBoxRelay : public cocos2d::CCNode {
public:
    // The box's button slots in the order of the id tables.
    static constexpr int kSlotFlags[4] = {CTouchClearMsg::kOk, CTouchClearMsg::kContinue,
                                          CTouchClearMsg::kBack, CTouchClearMsg::kCancel};
    // The box's own answer of each slot.
    static constexpr int kSlotEvents[4] = {1000, 1003, 1002, 1001};
    // The titles the next box gives its slots.
    static std::string* PendingTitle(int slot);

    // The box's slots (OK, continue, back, cancel) answer ids[0..3]; onClosed runs when a button closed it.
    static bool Attach(CTouchClearMsg* box, cocos2d::CCObject* target, SEL_MsgBoxHandler callback,
                       const int (&ids)[4], std::function<void()> onClosed);
    ~vqMsgBoxRelay() override;

    bool OnBoxEvent(int id, void* p1, void* p2, void* userData);

    // The relay of a box, null for a box without one.
    static vqMsgBoxRelay* Of(CTouchClearMsg* box);
    cocos2d::CCObject* GetTarget() const { return m_pTarget; }
    // The box's slot flag of a button id, 0 when the box has no such button.
    int SlotOf(int buttonId) const;

private:
    vqMsgBoxRelay(cocos2d::CCObject* target, SEL_MsgBoxHandler callback, const int (&ids)[4],
                  std::function<void()> onClosed);

    cocos2d::CCObject* m_pTarget;  // retained
    SEL_MsgBoxHandler m_pCallback;
    int m_ids[4];
    std::function<void()> m_onClosed;
};
