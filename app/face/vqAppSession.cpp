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

}  // namespace vqApp
