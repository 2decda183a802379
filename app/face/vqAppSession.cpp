#include "app/public/vqAppSession.h"

#include "app/AppDelegateBase.h"

namespace vqApp {

CUserLoginInfo* GetLoginUserInfo() {
    AppDelegateBase* app = GetAppDelegateBase();
    return app ? app->GetLoginUserInfo() : nullptr;
}

bool IsLoggedIn() {
    AppDelegateBase* app = GetAppDelegateBase();
    return app && app->IsLoggedIn();
}

const char* GetLoginName() {
    AppDelegateBase* app = GetAppDelegateBase();
    return app ? app->GetLoginName() : "";
}

int GetSessionCounter() {
    AppDelegateBase* app = GetAppDelegateBase();
    return app ? app->GetSessionCounter() : 0;
}

}  // namespace vqApp
