#include "app/vqLoginSceneServices.h"

#include "app/AppDelegateBase.h"
#include "app/vqLoginPlaceholderScene.h"

cocos2d::CCScene* vqLoginSceneServices::CreateLoginScene(vqJson*, bool, bool) {
    AppDelegateBase* app = GetAppDelegateBase();
    return app ? vqLoginPlaceholderScene::scene(app->GetServerEntry(AppDelegateBase::kLoginServer)) : nullptr;
}
