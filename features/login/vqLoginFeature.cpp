#include "features/login/vqLoginFeature.h"

#include "app/AppDelegateBase.h"
#include "features/login/vqLoginPlaceholderScene.h"

cocos2d::CCScene* vqLoginFeature::CreateLoginScene(vqJson* autoLoginJson, bool, bool) {
    AppDelegateBase* app = GetAppDelegateBase();
    CVQHttpClient* client = app ? app->CreateLoginHttpClient() : nullptr;
    return client ? vqLoginPlaceholderScene::scene(client, autoLoginJson) : nullptr;
}

bool vqLoginFeature::IsLoginSceneIdle() {
    vqLoginPlaceholderScene* screen = vqLoginPlaceholderScene::Current();
    return screen && !screen->IsLoggingIn();
}

bool vqLoginFeature::IsLoggingIn() {
    vqLoginPlaceholderScene* screen = vqLoginPlaceholderScene::Current();
    return screen && screen->IsLoggingIn();
}

bool vqLoginFeature::SetAutoLoginInfo(vqJson* info) {
    vqLoginPlaceholderScene* screen = vqLoginPlaceholderScene::Current();
    return screen && screen->StartAutoLogin(info);
}
