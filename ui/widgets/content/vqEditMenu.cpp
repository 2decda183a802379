/*
 * Builds the popup menu of a tapped content control and routes the chosen entry. An entry's id
 * travels as its button's tag: GetTappedMenuEntry reads it back, then RunControlMenuEntry handles
 * the control's events and the screen action functions handle the screen's. ShowControlMenu ties
 * this together for a control whose owner scene is an insert target.
 */
#include "ui/widgets/content/vqEditMenu.h"

#include "engine/core/ui/Button.h"
#include "ui/common/vqActiveEditor.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/popups/CButtonSelectView.h"

using namespace cocos2d;

namespace {

constexpr ccColor3B kMenuFill{255, 228, 196};
constexpr ccColor3B kMenuInk{33, 33, 33};

}  // namespace

void AppendControlMenuEntries(const CLCBase& control, int cancelId, std::vector<vqEditMenuEntry>* entries) {
    if (control.canInsertBefore)
        entries->push_back({"@lc_insertbefore", CLCBase::kEvent1007});
    if (control.canMove) {
        entries->push_back({"@lc_moveup", CLCBase::kEvent1008});
        entries->push_back({"@lc_movedown", CLCBase::kEvent1009});
    }
    if (control.canDelete)
        entries->push_back({"@lc_delete_self", CLCBase::kEvent1001});
    if (control.canUpload)
        entries->push_back({"@lc_upload", CLCBase::kEvent1002});
    // Added whatever the flags say, so the menu has at least this entry; its spacing is 0 instead
    // of the default.
    entries->push_back({"@cancel", cancelId, 0});
}

CButtonSelectView* MakeEditMenu(const std::vector<vqEditMenuEntry>& entries, CCObject* target,
                                ui::SEL_TouchEvent selector, CLCBase* owner) {
    CButtonSelectView* menu = CButtonSelectView::create();
    menu->m_bFilled = true;
    menu->m_bBordered = true;
    menu->setColor(kMenuFill);
    menu->m_borderColor = kMenuInk;
    menu->titleColor = kMenuInk;
    menu->setOpacity(255);
    for (const vqEditMenuEntry& entry : entries) {
        // The tag goes to the last button, which is this entry's only if the add succeeded.
        // Without the skip, a failed add would overwrite the id of the button before it.
        if (!menu->AddButton(entry.text, target, selector, entry.spacing, owner))
            continue;
        menu->GetButton(menu->GetButtonCount() - 1)->setTag(entry.id);
    }
    return menu;
}

// Calls the same handlers a touch would, with the control as its own sender and the tapped state.
bool RunControlMenuEntry(CLCBase* control, int id) {
    switch (id) {
    case CLCBase::kEvent1007:
        control->OnTouch1007(control, kTouchNodeTapped);
        return true;
    case CLCBase::kEvent1008:
        control->OnTouch1008(control, kTouchNodeTapped);
        return true;
    case CLCBase::kEvent1009:
        control->OnTouch1009(control, kTouchNodeTapped);
        return true;
    case CLCBase::kEvent1001:
        control->OnTouch1001(control, kTouchNodeTapped);
        return true;
    case CLCBase::kEvent1002:
        control->OnTouch1002(control, kTouchNodeTapped);
        return true;
    default:
        return false;
    }
}

bool GetTappedMenuEntry(CCObject* sender, int type, int* id) {
    // For other touch phases or a null sender id is left unwritten, so callers must check the
    // result first. The sender has to be a node, as the cast below isn't checked.
    if (type != ui::TOUCH_EVENT_ENDED || !sender)
        return false;
    *id = static_cast<CCNode*>(sender)->getTag();
    return true;
}

vqInsertTargetScene* GetScreenMenuAction(CLCBase* control, int id, vqInsertTargetScene::Action* action) {
    auto* screen = dynamic_cast<vqInsertTargetScene*>(control->GetOwnerScene());
    // The range is checked before the cast to the enum, with DelegateAction as the highest value
    // accepted. Cancel in ShowControlMenu carries exactly that value, so it passes here as a
    // screen action.
    if (!screen || id < 0 || id > static_cast<int>(vqInsertTargetScene::Action::DelegateAction))
        return nullptr;
    *action = static_cast<vqInsertTargetScene::Action>(id);
    return screen;
}

bool RunScreenMenuAction(CLCBase* control, int id, CCObject* sender) {
    vqInsertTargetScene::Action action;
    // action is set only when a screen comes back, so it must not be read otherwise.
    vqInsertTargetScene* screen = GetScreenMenuAction(control, id, &action);
    if (screen)
        screen->OnInsertAction(action, sender, nullptr);
    return screen != nullptr;
}

void AppendPictureMenuEntries(const char* photo, const char* picture, const char* copy, bool altPickers,
                              std::vector<vqEditMenuEntry>* entries) {
    using Action = vqInsertTargetScene::Action;
    // altPickers switches all the entries together; the ids are screen actions, to be run through
    // RunScreenMenuAction or GetScreenMenuAction.
    entries->push_back({photo, static_cast<int>(altPickers ? Action::TakePhotoAlt : Action::TakePhoto)});
    entries->push_back({picture, static_cast<int>(altPickers ? Action::PickFileStorage : Action::InsertImage)});
    if (copy)
        entries->push_back({copy, static_cast<int>(altPickers ? Action::PickImageForwarder : Action::PickImage)});
}

vqInsertTargetScene* ShowControlMenu(CLCBase* control, std::vector<vqEditMenuEntry> entries,
                                     ui::SEL_TouchEvent selector) {
    auto* screen = dynamic_cast<vqInsertTargetScene*>(control->GetOwnerScene());
    // Checked before anything changes: without a suitable screen the active editor stays attached.
    if (!screen)
        return nullptr;
    vqDetachActiveEditor();
    // entries was taken by value, so the common ones are added to a copy and the caller's list
    // stays as it was.
    AppendControlMenuEntries(*control, static_cast<int>(vqInsertTargetScene::Action::DelegateAction), &entries);
    CButtonSelectView* menu = MakeEditMenu(entries, control, selector, control);
    // The control becomes the delegate before the menu appears, so it is already in place when an
    // entry is tapped.
    screen->SetInsertDelegate(control);
    menu->ShowOnScene();
    return screen;
}
