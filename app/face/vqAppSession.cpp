/*
 * Exposes the login session held by the application object: who is logged in, a few session flags,
 * and the logout and login screen commands. Nothing is stored here, so each answer reflects the
 * application's state at the time of the call. Without an application the user reads as logged out
 * and setters do nothing.
 */
#include "app/public/vqAppSession.h"

#include "app/face/vqAppFace.h"

namespace vqApp {

CUserLoginInfo* GetLoginUserInfo() {
    return AskApp([](AppDelegateBase& app) { return app.GetLoginUserInfo(); }, nullptr);
}

bool IsLoggedIn() {
    return AskApp([](AppDelegateBase& app) { return app.IsLoggedIn(); }, false);
}

const char* GetLoginName() {
    // The fallback is an empty literal, not null, so without an application the result can still
    // be read as a C string.
    return AskApp([](AppDelegateBase& app) { return app.GetLoginName(); }, "");
}

int GetSessionCounter() {
    return AskApp([](AppDelegateBase& app) { return app.GetSessionCounter(); }, 0);
}

bool IsForceChangePassword() {
    return AskApp([](AppDelegateBase& app) { return app.IsForceChangePassword(); }, false);
}

void SetForceChangePassword(bool force) {
    TellApp([&](AppDelegateBase& app) { app.SetForceChangePassword(force); });
}

bool GetLoginOptionFlag() {
    return AskApp([](AppDelegateBase& app) { return app.GetLoginOptionFlag(); }, false);
}

void SetLoginOptionFlag(bool on) {
    TellApp([&](AppDelegateBase& app) { app.SetLoginOptionFlag(on); });
}

bool IsInitialAccessPromptAsked() {
    return AskApp([](AppDelegateBase& app) { return app.IsInitialAccessPromptAsked(); }, false);
}

void ShowInitialAccessPrompt() {
    TellApp([](AppDelegateBase& app) { app.ShowInitialAccessPrompt(); });
}

std::string GetSessionValue() {
    return AskApp([](AppDelegateBase& app) { return app.GetSessionValue(); }, std::string());
}

bool RefreshUserData(bool full) {
    // False may mean that the application refused or that there is none; the caller cannot tell
    // which.
    return AskApp([&](AppDelegateBase& app) { return app.RefreshUserData(full); }, false);
}

void Logout(bool kickedOut, bool forgetPassword, bool exchangeUser) {
    // Three adjacent bools convert silently if swapped, so check their order at each call: kicked
    // out, forget password, exchange user.
    TellApp([&](AppDelegateBase& app) { app.Logout(kickedOut, forgetPassword, exchangeUser); });
}

bool ShowLoginScene(bool force, bool flag, const char* userName, const char* authCode, const char* reserved,
                    bool flag2, const char* userToken) {
    return AskApp(
        [&](AppDelegateBase& app) {
            return app.ShowLoginScene(force, flag, userName, authCode, reserved, flag2, userToken);
        },
        false);
}

}  // namespace vqApp
