/*
 * Passes dialog requests on to the waiting box, the toasts and the message boxes, and turns box
 * events into the callback form the callers use. A box with a callback gets a vqMsgBoxAnswer as
 * its event target, and the answer remembers the caller's target. Later calls that change or close
 * a box find it by that target through FindBoxOf, so callers need no box pointer. A box shown
 * without a target or a callback cannot be found this way.
 */
#include "ui/widgets/popups/vqUiDialogServices.h"

#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CAutoClearMsg.h"
#include "ui/layers/CWaitMsg.h"
#include "ui/widgets/popups/CMsgBox.h"

namespace {

// Hands a box's events to a caller's message-box handler. The box holds it until the box is released;
// it holds the caller's target as long, unless the target is what the box hangs on.
class vqMsgBoxAnswer : public cocos2d::CCObject {
public:
    // Takes no reference to the target yet; HoldTarget decides that after the box is shown.
    vqMsgBoxAnswer(cocos2d::CCObject* target, SEL_MsgBoxHandler callback) : m_pTarget(target), m_pCallback(callback) {}
    ~vqMsgBoxAnswer() override { Detach(); }

    // An answer for the callback, or null without one (autoreleased).
    static vqMsgBoxAnswer* Make(cocos2d::CCObject* target, SEL_MsgBoxHandler callback) {
        if (!target || !callback)
            return nullptr;
        auto* answer = new vqMsgBoxAnswer(target, callback);
        answer->autorelease();
        return answer;
    }
    // Called once the box is shown and its parent known.
    void HoldTarget(CMsgBox* box) {
        // A target above the box already keeps it alive through the node tree. Retaining that
        // target would close a circle of target, box and answer, and none of them would be freed.
        if (m_pTarget && !m_bHeld && !box->IsAboveParent(m_pTarget)) {
            m_pTarget->retain();
            m_bHeld = true;
        }
    }
    void Detach() {
        // The flag lets this run twice, from CloseMsgBoxOf and again from the destructor, while
        // the reference is given back once.
        if (m_bHeld)
            m_pTarget->release();
        m_bHeld = false;
        m_pTarget = nullptr;
    }
    static vqMsgBoxAnswer* Of(CMsgBox* box) { return dynamic_cast<vqMsgBoxAnswer*>(box->event.GetTarget()); }
    cocos2d::CCObject* GetTarget() const { return m_pTarget; }

    bool OnBoxEvent(int id, void* p1, void* p2, void*) {
        // After Detach the events are still taken, but nobody is called.
        if (!m_pTarget || !m_pCallback)
            return true;
        // A press of button 7 becomes callback(kClicked, 7, p2, null). Another event, say 1001,
        // becomes callback(1001, 1001, p1, null). No member is read after the call, because the
        // callback may end the box and this answer with it.
        if (id == CPopNode::kButtonEvent)
            (m_pTarget->*m_pCallback)(vqEvents::kClicked, static_cast<int>(reinterpret_cast<intptr_t>(p1)),
                                      p2, nullptr);
        else
            (m_pTarget->*m_pCallback)(id, id, p1, nullptr);
        return true;
    }

private:
    cocos2d::CCObject* m_pTarget;
    SEL_MsgBoxHandler m_pCallback;
    bool m_bHeld = false;
};

SEL_EventHandler HandlerOf(vqMsgBoxAnswer* answer) {
    return answer ? event_selector(vqMsgBoxAnswer::OnBoxEvent) : nullptr;
}

}  // namespace

// The leading :: here and in the methods below picks the free function of the same name; without
// it the method would call itself endlessly.
void vqUiDialogServices::ShowWaitingBoxOnRunningScene(const char* text, cocos2d::ccColor3B textColor,
                                                      cocos2d::ccColor3B bgColor) {
    ::ShowWaitingBoxOnRunningScene(text, textColor, bgColor);
}

void vqUiDialogServices::HideWaitingBox() {
    ::HideWaitingBox();
}

bool vqUiDialogServices::IsWaitingBoxShown() {
    return GetCurrentWaitingBox() != nullptr;
}

bool vqUiDialogServices::ShowAutoClearToast(const char* text, int direction, float seconds,
                                            cocos2d::ccColor3B textColor, cocos2d::ccColor3B bgColor) {
    return ::ShowAutoClearToast(text, direction, seconds, textColor, bgColor);
}

void vqUiDialogServices::ShowMsgBox(const char* text, const char* title, int flags, cocos2d::CCObject* target,
                                    SEL_MsgBoxHandler callback) {
    vqMsgBoxAnswer* answer = vqMsgBoxAnswer::Make(target, callback);
    // If no box comes back, the target is never retained and the answer goes with the autorelease
    // pool.
    if (CMsgBox* box = ::ShowMsgBox(text, title, flags, answer, HandlerOf(answer)); box && answer)
        answer->HoldTarget(box);
}

bool vqUiDialogServices::ShowMessageBox(const char* text, const std::vector<vqMsgBoxButton>& buttons) {
    return ShowMessageBoxFor(text, buttons, nullptr, nullptr);
}

bool vqUiDialogServices::ShowMessageBoxFor(const char* text, const std::vector<vqMsgBoxButton>& buttons,
                                           cocos2d::CCObject* target, SEL_MsgBoxHandler callback) {
    return ShowBoxFor(text, buttons, 0, target, callback);
}

bool vqUiDialogServices::ShowProgressBoxFor(const char* text, const std::vector<vqMsgBoxButton>& buttons,
                                            cocos2d::CCObject* target, SEL_MsgBoxHandler callback) {
    return ShowBoxFor(text, buttons, MsgBoxFlag::Progress, target, callback);
}

bool vqUiDialogServices::ShowBoxFor(const char* text, const std::vector<vqMsgBoxButton>& buttons, int flags,
                                    cocos2d::CCObject* target, SEL_MsgBoxHandler callback) {
    // The current pop-up closes before the new box is built, so it is gone even when Show fails
    // below.
    CloseCurrentPopNode();
    vqMsgBoxAnswer* answer = vqMsgBoxAnswer::Make(target, callback);
    CMsgBox* box = CMsgBox::create();
    box->InitMessage(nullptr, text, flags);
    for (const vqMsgBoxButton& button : buttons)
        box->AddButton(button.text.c_str(), button.id);
    // A box without buttons has to be closable by a tap outside; one with buttons waits for a
    // press.
    box->closeOnButton = !buttons.empty();
    box->closeOnOutsideTap = buttons.empty();
    if (answer)
        box->event.SetHandler(answer, HandlerOf(answer), nullptr);
    if (!box->Show())
        return false;
    // HoldTarget needs the box's parent, so it follows Show. Only a box without an answer is made
    // the current pop-up here.
    if (answer)
        answer->HoldTarget(box);
    else
        SetCurrentPopNode(box);
    return true;
}

void vqUiDialogServices::CloseCurrentPopup() {
    CloseCurrentPopNode();
}

CMsgBox* vqUiDialogServices::FindBoxOf(cocos2d::CCObject* target) {
    // A null target would otherwise match answers that Detach has already emptied.
    if (!target)
        return nullptr;
    // The first match wins, so with two open boxes for one target only the earlier in the list is
    // reached.
    for (CMsgBox* box : CMsgBox::GetOpenBoxes()) {
        vqMsgBoxAnswer* answer = vqMsgBoxAnswer::Of(box);
        if (answer && answer->GetTarget() == target)
            return box;
    }
    return nullptr;
}

int vqUiDialogServices::GetOpenMsgBoxCount() {
    return ::GetOpenMsgBoxCount();
}

// A null text empties the message. The result only tells whether a box was found.
bool vqUiDialogServices::SetMsgBoxText(cocos2d::CCObject* target, const char* text) {
    CMsgBox* box = FindBoxOf(target);
    if (box)
        box->SetMessageText(text ? GetMsgString(text, "") : "");
    return box != nullptr;
}

void vqUiDialogServices::CloseMsgBoxOf(cocos2d::CCObject* target) {
    if (CMsgBox* box = FindBoxOf(target)) {
        // Detached first, so closing the box does not call the target back. Of cannot return null
        // here, because FindBoxOf matched the box through its answer.
        vqMsgBoxAnswer::Of(box)->Detach();
        box->Close();
    }
}

bool vqUiDialogServices::SetMsgBoxProgress(cocos2d::CCObject* target, int percent) {
    CMsgBox* box = FindBoxOf(target);
    if (box)
        box->SetProgress(percent);
    return box != nullptr;
}

bool vqUiDialogServices::SetMsgBoxButtonText(cocos2d::CCObject* target, int buttonId, const char* text) {
    CMsgBox* box = FindBoxOf(target);
    // False both when no box answers to the target and when the box refuses the button's text.
    return box && box->SetButtonText(buttonId, text);
}
