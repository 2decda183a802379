// The home page's box for a password change the platform demands.

#include "features/home/vqHomePageScene.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqShellApp.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/popups/vqMySetupServices.h"

namespace {

// OK and Cancel with a stop sign, the text centred.
constexpr int kForcePasswordBoxFlags = 0x20803;
// Goes to ReportButtonClick as the page of the click.
constexpr int kSettingsPage = 14;

}  // namespace

bool vqHomePageScene::ShowForceChangePassword() {
    if (!vqApp::IsForceChangePassword())
        return false;
    // Cleared before the box opens, so one demand gives one box: even after a Cancel, the next
    // call returns false unless the flag has been set again.
    vqApp::SetForceChangePassword(false);
    GetDialogServices().ShowMsgBox("@msg_force_change_pwd", nullptr, kForcePasswordBoxFlags, this,
                                   msgbox_selector(vqHomePageScene::OnForceChangePasswordButton));
    return true;
}

void vqHomePageScene::OnForceChangePasswordButton(int, int buttonId, void*, void*) {
    vqShellApp* app = vqApp::GetShellApp();
    // Cancel, or a missing shell app, ends here with neither a report nor a scene.
    if (buttonId != vqAnswers::kOk || !app)
        return;
    app->ReportButtonClick(kSettingsPage, GetRscString("@setup_self_modifypassword", ""));
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    // Without a signed-in user no scene is built, though the click has already been reported.
    cocos2d::CCScene* next = user ? CreatePasswordChangeScene(user->m_nUserRole) : nullptr;
    if (next)
        cocos2d::CCDirector::sharedDirector()->pushScene(next);
}
