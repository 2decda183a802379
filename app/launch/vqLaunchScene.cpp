#include "app/launch/vqLaunchScene.h"

#include "app/AppDelegateBase.h"
#include "app/services/vqShellServices.h"
#include "engine/core/CCScene.h"

using namespace cocos2d;

vqLaunchScene* vqLaunchScene::Of(CCNode* scene) {
    if (auto* self = dynamic_cast<vqLaunchScene*>(scene))
        return self;
    CCArray* children = scene ? scene->getChildren() : nullptr;
    for (unsigned i = 0; children && i < children->count(); ++i) {
        if (auto* child = dynamic_cast<vqLaunchScene*>(children->objectAtIndex(i)))
            return child;
    }
    return nullptr;
}

void vqLaunchScene::onEnter() {
    CEasyScene::onEnter();
    AppDelegateBase* app = GetAppDelegateBase();
    if (app && !app->IsLaunchComplete())
        app->ContinueLaunch();
}

void vqLaunchScene::cleanup() {
    CEasyScene::cleanup();
    AppDelegateBase* app = GetAppDelegateBase();
    AppLaunchDelegate* mode = app ? app->GetLaunchDelegate() : nullptr;
    auto* holder = dynamic_cast<CCScene*>(getParent());
    if (mode && holder && mode->GetLaunchScene() == holder)
        mode->OnLaunchSceneReleased(mode->GetLaunchScene());
}

bool vqLaunchScene::StartLogin(const vqLaunchLogin&) {
    return false;
}
