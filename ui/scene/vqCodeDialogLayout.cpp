#include "ui/scene/vqCodeDialogLayout.h"

#include "engine/core/CCCommon.h"
#include "engine/core/ui/Button.h"
#include "engine/core/ui/ImageView.h"
#include "engine/core/ui/Label.h"
#include "engine/core/ui/TextField.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/CEasyScene.h"

using namespace cocos2d;

namespace {

template <typename Kind>
bool Take(ui::Widget* panel, const char* name, Kind** out) {
    *out = panel ? dynamic_cast<Kind*>(panel->getChildByName(name)) : nullptr;
    if (!*out)
        CCLog("code dialog: no %s", name);
    return *out != nullptr;
}

}  // namespace

bool vqCodeDialogLayout::Find(CEasyScene* screen) {
    return FindPanel(screen->GetWidget(nullptr, "bai"));
}

bool vqCodeDialogLayout::FindIn(ui::Widget* root) {
    return FindPanel(root ? root->getChildByName("bai") : nullptr);
}

bool vqCodeDialogLayout::FindPanel(ui::Widget* dialog) {
    panel = dialog;
    if (!panel) {
        CCLog("code dialog: no bai");
        return false;
    }
    // Every lookup runs, so that the log names each missing widget.
    bool found = Take(panel, "shouji", &phone);
    found = Take(panel, "txt2", &caption) && found;
    found = Take(panel, "tu2", &picture) && found;
    found = Take(panel, "yanz", &code) && found;
    found = Take(panel, "fasong", &send) && found;
    found = Take(panel, "qur", &confirm) && found;
    found = Take(panel, "quxiao", &cancel) && found;
    found = Take(panel, "txt", &tips) && found;
    return found;
}

void vqCodeDialogLayout::ShowSmsDialog(const std::string& phoneText, const char* tipKey) {
    phone->setText(phoneText);
    picture->removeFromParent();
    tips->setText(GetMsgString(tipKey, ""));
    send->setTitleText(GetRscString("@setup_modify_phoneno_verify_button", "Send code"));
}

bool vqCodeDialogLayout::RefuseEmptyCode(const std::string& code) {
    if (!code.empty())
        return false;
    GetDialogServices().ShowMsgBox("@class_mgr_input_verify", nullptr, kMsgBoxOk | kMsgBoxExclamationIcon,
                                   nullptr, nullptr);
    return true;
}
