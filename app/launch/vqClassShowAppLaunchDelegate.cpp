#include "app/launch/vqClassShowAppLaunchDelegate.h"

#include "app/AppDelegateBase.h"
#include "app/services/vqShellServices.h"
#include "runtime/CPlatformInterface.h"
#include "engine/core/CCEGLView.h"

using namespace cocos2d;

bool vqClassShowAppLaunchDelegate::GetOrientation(CCEGLView* view, bool, bool* landscape, int* angle) {
    *landscape = true;
    GetPlatformInterface().SetScreenOrientation(90);
    *angle = 90;
    if (view) {
        CCSize frame = view->getFrameSize();
        if (frame.height > frame.width)
            view->setFrameSize(frame.height, frame.width);
    }
    return true;
}

void vqClassShowAppLaunchDelegate::GetVersionKey(std::string* out, const char* platformName) {
    if (out)
        *out = std::string("vqDivavu_Version_") + (platformName ? platformName : "");
}

void vqClassShowAppLaunchDelegate::ShowWindowAndLogin() {
    if (AppDelegateBase* app = GetAppDelegateBase())
        app->Logout(false, false, false);
    vqLaunchLogin login;
    if (EnsureWaitingScene() && GetLaunchLogin(&login))
        GetShellServices().LoginAgain(m_pLaunchScene, login);
}

bool vqClassShowAppLaunchDelegate::OnLaunchCompleted() {
    GetShellServices().OpenBoardHome();
    return true;
}
