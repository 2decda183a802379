#include "features/login/vqLoginFeature.h"

#include "app/AppDelegateBase.h"
#include "features/login/vqLoginPlaceholderScene.h"

cocos2d::CCScene* vqLoginFeature::CreateLoginScene(vqJson*, bool, bool) {
    AppDelegateBase* app = GetAppDelegateBase();
    CVQHttpClient* client = app ? app->CreateLoginHttpClient() : nullptr;
    return client ? vqLoginPlaceholderScene::scene(client) : nullptr;
}
