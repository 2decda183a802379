#include "app/public/vqAppDispatch.h"

#include "app/AppDelegateBase.h"
#include "app/public/vqShellServices.h"
#include "app/shell/CAppInfo.h"

namespace vqApp {

bool ShowMainScene() {
    AppDelegateBase* app = GetAppDelegateBase();
    return app && app->ShowMainScene();
}

void QuitApp() {
    if (AppDelegateBase* app = GetAppDelegateBase())
        app->QuitApp();
}

bool AllowsSelfQuit() {
    AppDelegateBase* app = GetAppDelegateBase();
    return app && app->AllowsSelfQuit();
}

std::string GetAppLogoResource(int appId) {
    AppDelegateBase* app = GetAppDelegateBase();
    return app ? app->GetAppLogoResource(appId) : std::string();
}

std::optional<int> GetAppVersion(int appId) {
    CAppInfo* info = GetShellServices().FindAppInfo(appId);
    return info ? std::optional<int>(info->m_nVersion) : std::nullopt;
}

}  // namespace vqApp
