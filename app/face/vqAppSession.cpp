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

bool IsInitialAccessPromptAsked() {
    return AskApp([](AppDelegateBase& app) { return app.IsInitialAccessPromptAsked(); }, false);
}

void ShowInitialAccessPrompt() {
    TellApp([](AppDelegateBase& app) { app.ShowInitialAccessPrompt(); });
}

}  // namespace vqApp
