/*
 * Builds the group-name pop-up on the shared text-entry base and filters what the user enters. The
 * dialog passes itself to the base as listener, so entered text reaches OnTextEntered first, and
 * only a non-empty name goes on to the outer listener.
 */
#include "features/classmgr/groups/vqClassGroupNameDialog.h"

#include "features/classmgr/vqClassMgrHelper.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/content/CLCEdit.h"

vqClassGroupNameDialog* vqClassGroupNameDialog::create(vqClassGroupNameListener* listener,
                                                       const char* titleKey, const std::string& name) {
    auto* dialog = new vqClassGroupNameDialog();
    dialog->m_pListener = listener;
    if (!dialog->init() ||
        !dialog->Init({kLayout, "TextField_6", "Button_7", "Button_7_0", "Panel_3", kMaxNameChars}, dialog)) {
        dialog->release();
        return nullptr;
    }
    dialog->autorelease();
    // A null title skips this step, so Label_4 keeps the text from the layout.
    if (titleKey)
        vqClassMgrHelper::SetChildText(dialog->GetTree(), "Label_4", GetRscString(titleKey, ""));
    dialog->GetEdit()->SetPlainText(name);
    return dialog;
}

void vqClassGroupNameDialog::OnTextEntered(const std::string& name) {
    // Only a zero-length name is refused here; a name of spaces passes on.
    if (name.empty()) {
        GetDialogServices().ShowMsgBox(GetRscString("@class_mgr_groupname_empty", ""), nullptr,
                                       kMsgBoxOk | kMsgBoxExclamationIcon, nullptr, nullptr);
        return;
    }
    if (m_pListener)
        m_pListener->OnGroupNameChosen(name);
}
