/*
 * Finds named controls under a parent and sets their text, visibility, avatar, click handler or
 * touch priority; a name that is not found is passed over without an error. Dialogs depend on two
 * separate mechanisms: ShowPanel hides a panel and switches off its controls, while BlockTouches
 * decides whether touches that miss the controls go on to the screen below. Avatar taps come back
 * to the one shared instance, which reads the user id from the tapped node.
 */
#include "features/classmgr/vqClassMgrHelper.h"

#include "base/vqText.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCNode.h"
#include "runtime/vqPersonInfoServices.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/layers/vqWaitingCounter.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/richtext/CRichEdit.h"

#include <cstdint>
#include <string>

using namespace cocos2d;

namespace {

// Walks the whole subtree, since controls can sit in nested containers. Showing makes every button
// and editor below visible, even one hidden singly before, so a caller that wants one hidden must
// do that after showing the panel.
void ShowControlsUnder(CCNode* node, bool shown) {
    CCArray* children = node->getChildren();
    for (unsigned i = 0; children && i < children->count(); ++i) {
        auto* child = static_cast<CCNode*>(children->objectAtIndex(i));
        if (dynamic_cast<CLCButton*>(child) || dynamic_cast<CLCCheckButton*>(child))
            child->setVisible(shown);
        // An editor takes taps at its place whatever its parents' visibility, so a hidden one is switched
        // off.
        if (auto* edit = dynamic_cast<CLCEdit*>(child)) {
            edit->setVisible(shown);
            // The edit may have no editor yet, in which case only its visibility changes.
            if (CRichEdit* editor = edit->GetEditor())
                editor->setTouchEnabled(shown);
        }
        ShowControlsUnder(child, shown);
    }
}

}  // namespace

// Created at the first avatar and not released here, so the target held by touch nodes stays valid
// however many screens come and go.
vqClassMgrHelper& vqClassMgrHelper::Instance() {
    static auto* instance = new vqClassMgrHelper();
    return *instance;
}

// The count is kept in vqWaitingCounter, not here; each call needs one matching HideWaiting, also
// when the request fails.
bool vqClassMgrHelper::ShowWaiting(ccColor3B textColor, ccColor3B backgroundColor) {
    return vqWaitingCounter::Show(textColor, backgroundColor);
}

void vqClassMgrHelper::HideWaiting() {
    vqWaitingCounter::Hide();
}

int vqClassMgrHelper::GetWaitingCount() {
    return vqWaitingCounter::Count();
}

// A null text clears the control. A child of any other type is left as it is.
void vqClassMgrHelper::SetChildText(CLCBase* parent, const char* name, const char* text) {
    CLCBase* child = parent && name && *name ? parent->FindByName(name) : nullptr;
    if (auto* label = dynamic_cast<CLCText*>(child))
        label->SetText(text ? text : "");
    else if (auto* button = dynamic_cast<CLCButton*>(child))
        button->SetText(text ? text : "");
    else if (auto* edit = dynamic_cast<CLCEdit*>(child))
        edit->SetText(text ? text : "");
}

void vqClassMgrHelper::SetChildTextString(const std::string& text, CLCBase* parent, const char* name) {
    SetChildText(parent, name, text.c_str());
}

void vqClassMgrHelper::SetChildNumber(CLCBase* parent, const char* name, int value) {
    SetChildText(parent, name, std::to_string(value).c_str());
}

void vqClassMgrHelper::SetChildVisible(CLCBase* parent, const char* name, bool visible) {
    if (CLCBase* child = parent && name && *name ? parent->FindByName(name) : nullptr)
        child->setVisible(visible);
}

// The last child is the rightmost one in the lowest row, found by position and not by child order.
// Example: a container at x 0, 300 wide, with 100 by 40 cells at x 0, 100 and 200. A fourth cell
// would end at 400, so the container grows by 40, the three cells move up to y 40 and the new one
// goes to (0, 0).
void vqClassMgrHelper::AppendFlowChild(CCNode* container, CCNode* node) {
    if (!container || !node)
        return;
    float endX = 0, rowY = 0;
    if (CCArray* children = container->getChildren()) {
        for (unsigned i = 0; i < children->count(); ++i) {
            auto* child = static_cast<CCNode*>(children->objectAtIndex(i));
            const CCPoint at = child->getPosition();
            // A smaller y is a lower row and wins whatever its x; within the same row the larger x
            // wins.
            if (at.y < rowY || (at.y == rowY && at.x >= endX)) {
                endX = at.x + child->getContentSize().width;
                rowY = at.y;
            }
        }
    }
    const CCSize size = node->getContentSize();
    if (endX + size.width > container->getPositionX() + container->getContentSize().width) {
        endX = 0;
        CCSize grown = container->getContentSize();
        grown.height += size.height;
        container->setContentSize(grown);
        // Positions count upwards from the bottom, so the existing rows are raised to free the
        // lowest one for the node.
        if (CCArray* children = container->getChildren()) {
            for (unsigned i = 0; i < children->count(); ++i) {
                auto* child = static_cast<CCNode*>(children->objectAtIndex(i));
                child->setPositionY(child->getPositionY() + size.height);
            }
        }
    }
    node->setPosition(CCPoint(endX, rowY));
    container->addChild(node);
}

void vqClassMgrHelper::SetUserAvatar(CLCBase* parent, const char* imageName, int userId,
                                     const char* decoration1, const char* decoration2) {
    auto* image = parent && imageName ? dynamic_cast<CLCImage*>(parent->FindByName(imageName)) : nullptr;
    if (image) {
        image->SetUserLogo(userId, false);
        if (userId != 0) {
            // The id itself is stored in the pointer, not an address, so there is nothing to free;
            // OnAvatarTouched converts it back the same way.
            image->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(userId)));
            image->event.SetHandler(nullptr, nullptr, nullptr);
            image->AddTouchNode(image, &Instance(), touchnode_selector(vqClassMgrHelper::OnAvatarTouched),
                                false);
        }
    }
    // Runs even when the image was not found. A decoration already removed by an earlier call is
    // simply not found again.
    for (const char* name : {decoration1, decoration2}) {
        if (CLCBase* decoration = parent && name && *name ? parent->FindByName(name) : nullptr)
            decoration->removeFromParent();
    }
}

void vqClassMgrHelper::OnAvatarTouched(CCNode* node, int phase) {
    const int userId = node ? static_cast<int>(reinterpret_cast<intptr_t>(node->getUserData())) : 0;
    if (phase == kTouchNodeTapped && userId != 0)
        GetPersonInfoServices().OpenPersonInfo(userId);
}

// The limit counts characters while substr counts bytes, so the prefix length is converted first
// and no UTF-8 character is cut in two: 150 characters of three bytes each come out as 300 bytes.
std::string vqClassMgrHelper::ShownText(const std::string& text) {
    constexpr int kMaxShownChars = 100;
    return text.substr(0, static_cast<size_t>(vq_utf8_prefix_bytes(text.c_str(), kMaxShownChars)));
}

void vqClassMgrHelper::BindClick(CLCBase* parent, const char* name, CCObject* target,
                                 SEL_EventHandler handler, void* userData) {
    if (auto* button = FindChildAs<CLCButton>(parent, name))
        button->event.SetHandler(target, handler, userData);
}

// Lower numbers are asked first: buttons at -201, edits at -30, then the panel at -20. The panel
// ends up hidden, so ShowPanel has to be called to open it.
void vqClassMgrHelper::PrepareDialog(CLCBase* panel, std::initializer_list<const char*> edits) {
    if (!panel)
        return;
    panel->EnsureTouchPriority(kDialogPriority);
    for (const char* button : {"quxiao", "qur"}) {
        if (auto* control = FindChildAs<CLCButton>(panel, button))
            control->EnsureTouchPriority(kDialogButtonPriority);
    }
    for (const char* edit : edits) {
        if (auto* control = FindChildAs<CLCEdit>(panel, edit))
            control->SetTouchPriority(kDialogEditPriority);
    }
    ShowPanel(panel, false);
}

void vqClassMgrHelper::PrepareCodeDialog(CLCBase* dialog) {
    if (!dialog)
        return;
    if (auto* send = FindChildAs<CLCButton>(dialog, "fasong"))
        send->EnsureTouchPriority(kDialogButtonPriority);
    for (const char* button : {"quxiao", "qur"}) {
        // These two get the panel's value of -20, which still puts them before the dialog, as
        // BlockTouches sets that to -10.
        if (auto* control = FindChildAs<CLCButton>(dialog, button))
            control->EnsureTouchPriority(kDialogPriority);
    }
    if (auto* code = FindChildAs<CLCEdit>(dialog, "yanz"))
        code->SetTouchPriority(kDialogEditPriority);
    // Blocking is on from here and ShowPanel does not change it, so whoever hides this dialog must
    // also call BlockTouches with false.
    BlockTouches(dialog, true);
}

void vqClassMgrHelper::BlockTouches(CLCBase* dialog, bool block) {
    // With a null dialog both entries are null and the loop does nothing; a dialog without "bai"
    // is handled alone.
    for (CLCBase* blocker : {dialog, dialog ? dialog->FindByName("bai") : nullptr}) {
        if (!blocker)
            continue;
        blocker->EnsureTouchPriority(kDialogBackgroundPriority);
        blocker->SetKeepUnhandled(block);
    }
}

void vqClassMgrHelper::ShowPanel(CLCBase* panel, bool shown) {
    if (!panel)
        return;
    panel->setVisible(shown);
    // Hiding the panel alone would stop the drawing but not the taps on its controls.
    ShowControlsUnder(panel, shown);
}
