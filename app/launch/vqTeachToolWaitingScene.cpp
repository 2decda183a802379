#include "app/launch/vqTeachToolWaitingScene.h"

#include "app/AppDelegateBase.h"

bool vqTeachToolWaitingScene::init() {
    if (!vqLaunchWaitingScene::init())
        return false;
    AppDelegateBase* app = GetAppDelegateBase();
    ShowSplashPicture(app && app->GetWindowShape().IsLandscape() ? m_pLandscapeSplash : m_pPortraitSplash);
    return true;
}
