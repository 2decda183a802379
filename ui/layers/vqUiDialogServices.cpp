/*
 * Answers the dialog services with this layer's waiting box, toasts and touch-cleared message
 * boxes. Both message box entries close the current pop-up, gather slots, ids and pending titles,
 * and pass them to Show, which builds the box and attaches a relay holding its target and button
 * ids. Later calls find a box again by walking the running scene's children and asking the relays
 * for their target. A box opened without a callback is also held in m_pCurrent, with one reference
 * that goes back when the box closes, is replaced or the services are destroyed.
 */
#include "ui/layers/vqUiDialogServices.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Button.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CAutoClearMsg.h"
#include "ui/layers/CTouchClearMsg.h"
#include "ui/layers/CWaitMsg.h"
#include "ui/layers/vqMsgBoxRelay.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

namespace {

constexpr cocos2d::ccColor3B kBoxText{255, 255, 255};
constexpr cocos2d::ccColor3B kBoxBackground{40, 40, 40};
constexpr int kMaxButtons = 4;

// Null text gives an empty string, and a title is dropped when there is no text to stand above. A
// title "A" over a text "B" becomes "A\nB".
std::string BoxText(const char* text, const char* title) {
    std::string shown = text ? GetMsgString(text) : "";
    if (title && *title && !shown.empty())
        shown = std::string(GetRscString(title)) + "\n" + shown;
    return shown;
}

}  // namespace

vqUiDialogServices::vqUiDialogServices() = default;

// The box stays on its scene here; it loses its handler and the reference held by m_pCurrent.
vqUiDialogServices::~vqUiDialogServices() {
    if (m_pCurrent) {
        m_pCurrent->ClearHandler();
        m_pCurrent->release();
    }
}

void vqUiDialogServices::ShowWaitingBoxOnRunningScene(const char* text, cocos2d::ccColor3B textColor,
                                                      cocos2d::ccColor3B bgColor) {
    ::ShowWaitingBoxOnRunningScene(text, textColor, bgColor);
}

void vqUiDialogServices::HideWaitingBox() {
    ::HideWaitingBox();
}

bool vqUiDialogServices::ShowAutoClearToast(const char* text, int direction, float seconds,
                                            cocos2d::ccColor3B textColor, cocos2d::ccColor3B bgColor) {
    // The leading :: picks the free function; without it the method would call itself without end.
    return ::ShowAutoClearToast(text, direction, seconds, textColor, bgColor);
}

void vqUiDialogServices::ShowMsgBox(const char* text, const char* title, int flags, cocos2d::CCObject* target,
                                    SEL_MsgBoxHandler callback) {
    CloseCurrentPopup();
    int ids[kMaxButtons];
    // Start from the relay's own slot events, so a slot that is not overridden below answers with
    // its default id.
    std::copy(std::begin(vqMsgBoxRelay::kSlotEvents), std::end(vqMsgBoxRelay::kSlotEvents), ids);
    // The mask strips the network flag and foreign bits. The result is used as CTouchClearMsg slot
    // flags too, so both sets of constants must keep the same bit values.
    int slots = flags & (kMsgBoxOk | kMsgBoxCancel | kMsgBoxBack | kMsgBoxContinue);
    if ((flags & kMsgBoxNetwork) && !(slots & CTouchClearMsg::kContinue)) {
        slots |= CTouchClearMsg::kContinue;
        ids[1] = kButtonIdNetwork;
        *vqMsgBoxRelay::PendingTitle(1) = "@btntxt_net";
    }
    // Without a callback the target is dropped as well, so the relay is attached with a null
    // target.
    Show(BoxText(text, title), slots, ids, callback ? target : nullptr, callback);
}

bool vqUiDialogServices::ShowMessageBox(const char* text, const std::vector<vqMsgBoxButton>& buttons) {
    return ShowMessageBoxFor(text, buttons, nullptr, nullptr);
}

bool vqUiDialogServices::ShowMessageBoxFor(const char* text, const std::vector<vqMsgBoxButton>& buttons,
                                           cocos2d::CCObject* target, SEL_MsgBoxHandler callback) {
    CloseCurrentPopup();
    int ids[kMaxButtons] = {};
    int slots = 0;
    // Buttons after the fourth are ignored. Two buttons with ids 7 and 9 set the first two slot
    // flags and give ids {7, 9, 0, 0}.
    for (size_t i = 0; i < buttons.size() && i < kMaxButtons; ++i) {
        slots |= vqMsgBoxRelay::kSlotFlags[i];
        ids[i] = buttons[i].id;
        *vqMsgBoxRelay::PendingTitle(static_cast<int>(i)) = buttons[i].text;
    }
    return Show(BoxText(text, nullptr), slots, ids, callback ? target : nullptr, callback);
}

bool vqUiDialogServices::Show(const std::string& text, int slots, const int (&ids)[4],
                              cocos2d::CCObject* target, SEL_MsgBoxHandler callback) {
    CTouchClearMsg* box =
        ShowTouchClearMsgBox(text.c_str(), slots, nullptr, nullptr, kBoxText, kBoxBackground);
    if (!box) {
        // A box that was never built leaves its button titles pending; they must not reach the next one.
        for (int slot = 0; slot < kMaxButtons; ++slot)
            vqMsgBoxRelay::PendingTitle(slot)->clear();
        return false;
    }
    // Only a box nobody waits for is the current pop-up that the next one replaces.
    std::function<void()> onClosed;
    if (!callback) {
        // The reference is taken before Attach, since the close callback gives it back.
        box->retain();
        m_pCurrent = box;
        onClosed = [this, box] {
            if (m_pCurrent == box) {
                m_pCurrent = nullptr;
                box->release();
            }
        };
    }
    // If no relay can be attached, the box is taken down again. CloseCurrentPopup then returns the
    // reference of a box without a callback; for one with a callback m_pCurrent is already null
    // and it does nothing.
    if (!vqMsgBoxRelay::Attach(box, target, callback, ids, std::move(onClosed))) {
        box->removeFromParentAndCleanup(true);
        CloseCurrentPopup();
        return false;
    }
    return true;
}

void vqUiDialogServices::CloseCurrentPopup() {
    // m_pCurrent is emptied before the box is removed, so a close callback that runs during the
    // removal finds no match and does not release a second time.
    CTouchClearMsg* box = std::exchange(m_pCurrent, nullptr);
    if (!box)
        return;
    box->ClearHandler();
    box->removeFromParentAndCleanup(true);
    box->release();
}

// Boxes without a relay are skipped, as are other children. The pointers are not retained, so use
// them before anything can remove a box.
std::vector<CTouchClearMsg*> vqUiDialogServices::OpenBoxes() {
    std::vector<CTouchClearMsg*> boxes;
    cocos2d::CCScene* scene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    cocos2d::CCArray* children = scene ? scene->getChildren() : nullptr;
    for (unsigned i = 0; children && i < children->count(); ++i) {
        auto* box = dynamic_cast<CTouchClearMsg*>(children->objectAtIndex(i));
        if (box && vqMsgBoxRelay::Of(box))
            boxes.push_back(box);
    }
    return boxes;
}

CTouchClearMsg* vqUiDialogServices::FindBoxOf(cocos2d::CCObject* target) {
    // Boxes without a callback carry a null target, so a null search must not reach the
    // comparison.
    if (!target)
        return nullptr;
    for (CTouchClearMsg* box : OpenBoxes())
        if (vqMsgBoxRelay::Of(box)->GetTarget() == target)
            return box;
    return nullptr;
}

int vqUiDialogServices::GetOpenMsgBoxCount() {
    return static_cast<int>(OpenBoxes().size());
}

bool vqUiDialogServices::SetMsgBoxText(cocos2d::CCObject* target, const char* text) {
    CTouchClearMsg* box = FindBoxOf(target);
    if (box)
        box->SetText(text);
    return box != nullptr;
}

void vqUiDialogServices::CloseMsgBoxOf(cocos2d::CCObject* target) {
    // This closes the first match in child order; a second box of the same target stays open.
    if (CTouchClearMsg* box = FindBoxOf(target)) {
        box->ClearHandler();
        box->removeFromParentAndCleanup(true);
    }
}

// The button id is mapped to its slot through the relay. The text goes through GetRscString,
// whereas SetMsgBoxText hands its text to the box as given.
bool vqUiDialogServices::SetMsgBoxButtonText(cocos2d::CCObject* target, int buttonId, const char* text) {
    CTouchClearMsg* box = FindBoxOf(target);
    cocos2d::ui::Button* button = box ? box->GetButton(vqMsgBoxRelay::Of(box)->SlotOf(buttonId)) : nullptr;
    if (button)
        button->setTitleText(GetRscString(text));
    return button != nullptr;
}
