/*
 * Sets up a given panel once and then shows or hides it through the detached panel that keeps it.
 * The edit may be missing: the setup goes on without it, and Typed then gives an empty text.
 */
#include "features/contacts/groups/vqGroupPasswordPanel.h"

#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"

#include <utility>

namespace {

constexpr int kPanelZ = 100;
constexpr int kPanelPriority = -10;
// In cocos2d the lower number gets a touch first, so the edit and the buttons come before the
// panel around them.
constexpr int kPanelButtonPriority = -11;
// What the edit's option 1 means to the editor: letters and digits only.
constexpr int kPasswordInputOption = 1;

}  // namespace

bool vqGroupPasswordPanel::Hold(CLCBase* panel, cocos2d::CCObject* target, SEL_EventHandler handler) {
    if (!panel || IsShown())
        return false;
    panel->setZOrder(kPanelZ);
    panel->EnsureTouchPriority(kPanelPriority);
    m_pEdit = FindChildAs<CLCEdit>(panel, "i_am");
    if (m_pEdit) {
        m_pEdit->SetMaxLength(kMaxPassword);
        m_pEdit->SetInputOption(kPasswordInputOption);
        m_pEdit->SetTouchPriority(kPanelButtonPriority);
    }
    for (auto [name, which] : {std::pair{"cancel", kCancel}, std::pair{"determine", kDetermine}}) {
        if (auto* button = FindChildAs<CLCBase>(panel, name)) {
            button->EnsureTouchPriority(kPanelButtonPriority);
            button->event.SetHandler(target, handler, reinterpret_cast<void*>(which));
        }
    }
    return m_panel.Hold(panel, kPanelZ);
}

void vqGroupPasswordPanel::Show(bool shown) {
    // Cleared only on the way from hidden to shown, so a repeated Show(true) keeps what was typed.
    if (shown && m_pEdit && !IsShown())
        m_pEdit->SetPlainText("");
    m_panel.Show(shown);
}

std::string vqGroupPasswordPanel::Typed() const {
    const char* typed = m_pEdit ? m_pEdit->GetText() : nullptr;
    return typed ? typed : "";
}
