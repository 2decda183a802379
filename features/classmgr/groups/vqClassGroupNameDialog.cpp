#include "features/classmgr/groups/vqClassGroupNameDialog.h"

#include "engine/core/CCCommon.h"
#include "engine/core/ui/Widget.h"
#include "features/classmgr/vqClassMgrHelper.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/vqLayoutVariant.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"

using namespace cocos2d;

namespace {

constexpr int kButtonPriority = -20;
constexpr int kBackgroundPriority = -10;
constexpr int kSingleLineOption = 1;

}  // namespace

vqClassGroupNameDialog* vqClassGroupNameDialog::create(vqClassGroupNameListener* listener,
                                                       const char* titleKey, const std::string& name) {
    auto* dialog = new vqClassGroupNameDialog();
    if (!dialog->init() || !dialog->Init(listener, titleKey, name)) {
        dialog->release();
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

bool vqClassGroupNameDialog::Init(vqClassGroupNameListener* listener, const char* titleKey,
                                  const std::string& name) {
    ui::Widget* widget = LoadLayoutWidget(kLayout);
    m_pTree = widget ? CLCBase::CreateFromWidget(CCPointZero, widget) : nullptr;
    if (!m_pTree)
        return false;
    addChild(m_pTree);
    m_pEdit = FindChildAs<CLCEdit>(m_pTree, "TextField_6");
    auto* cancel = FindChildAs<CLCButton>(m_pTree, "Button_7");
    auto* confirm = FindChildAs<CLCButton>(m_pTree, "Button_7_0");
    CLCBase* background = m_pTree->FindByName("Panel_3");
    if (!m_pEdit || !cancel || !confirm || !background) {
        CCLog("class management: %s lacks its widgets", kLayout);
        return false;
    }
    m_pListener = listener;
    cancel->EnsureTouchPriority(kButtonPriority);
    confirm->EnsureTouchPriority(kButtonPriority);
    // The panel swallows every touch, so the screen beneath takes none while the pop-up is open.
    background->EnsureTouchPriority(kBackgroundPriority);
    m_pEdit->SetTouchPriority(vqClassMgrHelper::kDialogEditPriority);
    cancel->event.SetHandler(this, event_selector(vqClassGroupNameDialog::OnCancelClicked), nullptr);
    confirm->event.SetHandler(this, event_selector(vqClassGroupNameDialog::OnConfirmClicked), nullptr);
    if (titleKey)
        vqClassMgrHelper::SetChildText(m_pTree, "Label_4", GetRscString(titleKey, ""));
    m_pEdit->SetInputOption(kSingleLineOption);
    m_pEdit->SetMaxTextCount(kMaxNameChars);
    m_pEdit->SetPlainText(name);
    m_pEdit->Focus();
    return true;
}

void vqClassGroupNameDialog::Close() {
    removeFromParent();
}

bool vqClassGroupNameDialog::OnCancelClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        Close();
    return true;
}

bool vqClassGroupNameDialog::OnConfirmClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return true;
    const char* text = m_pEdit->GetText();
    const std::string name = text ? text : "";
    if (name.empty()) {
        GetDialogServices().ShowMsgBox(GetRscString("@class_mgr_groupname_empty", ""), nullptr,
                                       kMsgBoxOk | kMsgBoxExclamationIcon, nullptr, nullptr);
        return true;
    }
    if (m_pListener)
        m_pListener->OnGroupNameChosen(name);
    return true;
}
