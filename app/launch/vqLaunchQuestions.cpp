#include "app/launch/vqLaunchQuestions.h"

#include "app/public/AppLaunchDelegate.h"
#include "runtime/vqTextTables.h"

#include <string>

bool vqLaunchQuestions::EnableAutoStart() {
    AppLaunchDelegate* mode = m_host.mode();
    return mode && mode->EnableAutoStart();
}
bool vqLaunchQuestions::DisableAutoStart() {
    AppLaunchDelegate* mode = m_host.mode();
    return mode && mode->DisableAutoStart();
}
bool vqLaunchQuestions::IsAutoStartEnabled() {
    AppLaunchDelegate* mode = m_host.mode();
    return mode && mode->IsAutoStartEnabled();
}

const char* vqLaunchQuestions::GetShellConfirmText() {
    AppLaunchDelegate* mode = m_host.mode();
    return mode ? mode->GetShellConfirmText() : GetMsgString("@msg_shell_confirm_content", "");
}

bool vqLaunchQuestions::ShowsFirstRunConsent() {
    AppLaunchDelegate* mode = m_host.mode();
    return !mode || mode->ShowsFirstRunConsent();
}
bool vqLaunchQuestions::ShowsRateEntry() {
    AppLaunchDelegate* mode = m_host.mode();
    return !mode || mode->ShowsRateEntry();
}
bool vqLaunchQuestions::AllowsManualInstall() {
    AppLaunchDelegate* mode = m_host.mode();
    return !mode || mode->AllowsManualInstall();
}
bool vqLaunchQuestions::IsClassBoardMode() {
    AppLaunchDelegate* mode = m_host.mode();
    return mode && mode->IsClassBoardMode();
}
bool vqLaunchQuestions::WaitsForLaunchLogin() {
    AppLaunchDelegate* mode = m_host.mode();
    return mode && mode->WaitsForLaunchLogin();
}
bool vqLaunchQuestions::StartLaunchLogin() {
    AppLaunchDelegate* mode = m_host.mode();
    return mode && mode->StartLaunchLogin();
}
bool vqLaunchQuestions::IsSpecialLaunchMode() {
    AppLaunchDelegate* mode = m_host.mode();
    return mode && mode->IsSpecialLaunchMode();
}
bool vqLaunchQuestions::AllowsOnlineTimeTip() {
    AppLaunchDelegate* mode = m_host.mode();
    return !mode || mode->AllowsOnlineTimeTip();
}
void vqLaunchQuestions::OnAppWindowClosed(int64_t windowId, int appId) {
    if (AppLaunchDelegate* mode = m_host.mode())
        mode->OnAppWindowClosed(windowId, appId);
}
bool vqLaunchQuestions::AllowsSelfQuit() {
    AppLaunchDelegate* mode = m_host.mode();
    return !mode || mode->AllowsSelfQuit();
}

bool vqLaunchQuestions::AllowsOpeningSystemSettings() {
    AppLaunchDelegate* mode = m_host.mode();
    return !mode || mode->AllowsOpeningSystemSettings();
}

bool vqLaunchQuestions::CanStartApps() {
    if (m_host.storageReadOnly())
        return false;
    AppLaunchDelegate* mode = m_host.mode();
    return !mode || mode->CanStartApps();
}

bool vqLaunchQuestions::IsIMEnabled() {
    AppLaunchDelegate* mode = m_host.mode();
    return !mode || mode->IsIMEnabled();
}
bool vqLaunchQuestions::OnLaunchCompleted() {
    AppLaunchDelegate* mode = m_host.mode();
    return mode && mode->OnLaunchCompleted();
}

bool vqLaunchQuestions::ShowLaunchWaitingScene() {
    AppLaunchDelegate* mode = m_host.mode();
    return mode && mode->ShowLaunchWaitingScene();
}

void vqLaunchQuestions::ShowWindowAndLogin() {
    if (AppLaunchDelegate* mode = m_host.mode())
        mode->ShowWindowAndLogin();
}

bool vqLaunchQuestions::IsPayEnabled() {
    if (!m_host.paymentsSwitch())
        return false;
    AppLaunchDelegate* mode = m_host.mode();
    return !mode || mode->AllowsPayment();
}

void vqLaunchQuestions::GetVersionKey(std::string* out, int deviceKind) {
    if (!out)
        return;
    out->clear();
    if (deviceKind == 0)
        deviceKind = m_host.deviceKind();
    const char* platform = nullptr;
    if (deviceKind == 2)
        platform = "win";
    else if (deviceKind == 4 || deviceKind == 5)
        platform = "android";
    else if (deviceKind == 6 || deviceKind == 7)
        platform = "ios";
    AppLaunchDelegate* mode = m_host.mode();
    if (platform && mode)
        mode->GetVersionKey(out, platform);
}
