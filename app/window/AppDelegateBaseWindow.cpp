// The main window's close, the close-settings dialog and the tray balloon of the application object.

#include "app/AppDelegateBase.h"
#include "app/public/AppLaunchDelegate.h"
#include "app/window/vqCloseDialog.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCEGLView.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqTextTables.h"

#include <string>

using namespace cocos2d;

namespace {

constexpr int kWindowCommand = 0x111;
constexpr int kWindowMouseMove = 0x200;
constexpr int kWindowTrayClick = 0x202;
constexpr int kWindowSkin = 1227;
constexpr int kWindowScaleSkin = 1228;
constexpr int kWindowCloseRequest = 1229;
constexpr intptr_t kCommandShow = 1000;
constexpr intptr_t kCommandShowHome = 1001;
constexpr intptr_t kCommandShowInFront = 1002;
constexpr intptr_t kCommandAskToClose = 1003;
constexpr intptr_t kCommandCloseSettings = 1004;

CCEGLView* mainWindow() {
    return CCDirector::sharedDirector()->getOpenGLView();
}

// Shows the dialog with the saved choice; a choice applied is saved. False when it cannot be shown.
bool showCloseDialog(vqCloseDialog::Mode mode, vqJson* settings) {
    // The application object is looked up when the choice is applied, not when the dialog opens;
    // once it is gone, nothing is saved.
    auto apply = [](const vqCloseSettings& chosen) {
        if (AppDelegateBase* app = GetAppDelegateBase()) {
            chosen.Write(app->GetShareSettings());
            app->SaveShareSettings();
        }
    };
    // The answer may come after the application object is gone: it is looked up again.
    auto end = [mode](vqCloseDialog::Answer answer) {
        AppDelegateBase* app = GetAppDelegateBase();
        // Closing the settings page must neither quit nor hide, so its answer is dropped. On a
        // close, kCancel matches neither test below and the window stays as it is.
        if (!app || mode == vqCloseDialog::Mode::Settings)
            return;
        if (answer == vqCloseDialog::kQuit)
            app->QuitApp();
        else if (answer == vqCloseDialog::kHide)
            app->HideMainWindow();
    };
    // The result says only that the dialog is up; the user's answer comes later through end.
    return vqCloseDialog::Show(mode, vqCloseSettings::Read(settings), apply, end) != nullptr;
}

}  // namespace

// True means that QuitApp was called. False means the program goes on, with the window hidden,
// unchanged or waiting for the dialog, whose answer is carried out later by the end handler of
// showCloseDialog.
bool AppDelegateBase::OnCloseRequest() {
    if (m_pLaunchDelegate && !m_pLaunchDelegate->UsesClosePrompt()) {
        QuitApp();
        return true;
    }
    // A dialog that is already up decides the matter, so a further close request is ignored rather
    // than stacking a second one.
    if (!mainWindow() || vqCloseDialog::Current())
        return false;
    const vqCloseSettings settings = vqCloseSettings::Read(m_pShareSettings.get());
    // When the dialog cannot be shown, the saved choice is carried out as if asking were off: with
    // prompt true and quitOnClose false, a missing layout ends in a hidden window.
    if (settings.prompt && showCloseDialog(vqCloseDialog::Mode::OnClose, m_pShareSettings.get()))
        return false;
    if (!settings.quitOnClose) {
        HideMainWindow();
        return false;
    }
    QuitApp();
    return true;
}

// The meaning of parameter depends on message: a command code for kWindowCommand, the skin's
// number for kWindowSkin, unused otherwise. Without a view every message is dropped, those for the
// launch delegate included.
void AppDelegateBase::OnWindowCommand(int message, intptr_t parameter) {
    CCEGLView* view = mainWindow();
    if (!view || message == kWindowMouseMove)
        return;
    if (message == kWindowCommand) {
        switch (parameter) {
            case kCommandShow:
            case kCommandShowHome:
            case kCommandShowInFront:
                view->showWindow(true);
                break;
            case kCommandAskToClose: {
                // The launch's own question is asked when it is there and not empty, else the text
                // table's. A yes goes through the view's close handling instead of straight to
                // QuitApp.
                const char* text = m_launchQuestions.GetShellConfirmText();
                if (GetPlatformInterface().AskYesNo(GetMsgString("@msg_shell_confirm_title", ""),
                                                    text && *text ? text : GetMsgString("@msg_shell_confirm_content", "")))
                    view->handleCloseRequest();
                break;
            }
            case kCommandCloseSettings:
                ShowCloseSettings();
                break;
            default:
                break;
        }
        return;
    }
    if (message == kWindowTrayClick)
        view->showWindow(true);
    else if (message == kWindowSkin && m_pLaunchDelegate)
        m_pLaunchDelegate->SelectSkin(static_cast<int>(parameter));
    else if (message == kWindowScaleSkin && m_pLaunchDelegate)
        m_pLaunchDelegate->ToggleScaleSkin();
    else if (message == kWindowCloseRequest)
        OnCloseRequest();
}

void AppDelegateBase::ShowCloseSettings() {
    // Keeps the same rule as OnCloseRequest: while a close dialog of either mode is up, no other
    // is opened.
    if (mainWindow() && !vqCloseDialog::Current())
        showCloseDialog(vqCloseDialog::Mode::Settings, m_pShareSettings.get());
}

// Without a tray to hide in, the window is minimised: a hidden window could not be reached again.
void AppDelegateBase::HideMainWindow() {
    CCEGLView* view = mainWindow();
    if (view && !GetPlatformInterface().HideMainWindowToTray())
        view->minimizeWindow();
}

void AppDelegateBase::ShowWindowTitle() {
    // The director is asked for only if it exists, since sharedDirector() creates one on first
    // use.
    if (!m_pLaunchDelegate || !CCDirector::hasSharedDirector())
        return;
    if (CCEGLView* view = mainWindow())
        view->setWindowTitle(m_pLaunchDelegate->GetDisplayTitle());
}

void AppDelegateBase::ShowMessagePopup(vqJson* message) {
    // Admit takes the time slot before the message is looked at, so one that composes to nothing
    // still holds back the next for two seconds.
    if (!m_messagePopup.Admit(Now()) || !mainWindow())
        return;
    CUserLoginInfo* user = GetLoginUserInfo();
    vqMessagePopup::Names names;
    // These callbacks are called only inside Compose, so capturing this and user as plain pointers
    // holds for as long as they are needed.
    names.app = [this](int appId) { return GetAppNameById(appId); };
    // Until display names are looked up, a user is named by the name the login gave, or by the id.
    names.user = [user](int userId) {
        if (user && user->m_nUserID == userId && !user->m_strUserName.empty())
            return user->m_strUserName;
        return std::to_string(userId);
    };
    names.group = [](int zoneId) { return std::to_string(zoneId); };
    vqTrayNotice notice;
    if (!vqMessagePopup::Compose(message, user ? user->m_nUserID : 0, names, &notice))
        return;
    // The platform's balloon is tried first; the view's tip and balloon serve only when it reports
    // false.
    if (GetPlatformInterface().ShowTrayBalloon(notice.title, notice.text, notice.tip))
        return;
    mainWindow()->setShellTip(notice.tip.c_str());
    mainWindow()->showTrayBalloon(notice.title.c_str(), notice.text.c_str(), -1, 1);
}
