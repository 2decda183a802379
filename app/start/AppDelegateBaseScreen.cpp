// The window's shape: what it asks of the application object.
#include "app/AppDelegateBase.h"
#include "app/public/AppLaunchDelegate.h"

using namespace cocos2d;

void AppDelegateBase::OnSurfaceSizeChanged(int width, int height) {
    m_windowShape.OnSurfaceSizeChanged(width, height);
}

void AppDelegateBase::OnWindowResizedByProgram(int width, int height) {
    m_windowShape.TakeProgramResize(width, height);
}

bool AppDelegateBase::GetLaunchOrientation(CCEGLView* view, bool resize, bool* landscape, int* angle) {
    return m_pLaunchDelegate && m_pLaunchDelegate->GetOrientation(view, resize, landscape, angle);
}

void AppDelegateBase::RebuildScreens() {
    Logout(false, false, true);
    ShowLoginScene(true, false, nullptr, nullptr, nullptr, false, nullptr);
}
