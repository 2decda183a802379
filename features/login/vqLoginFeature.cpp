#include "features/login/vqLoginFeature.h"

#include "app/AppDelegateBase.h"
#include "engine/core/CCDirector.h"
#include "features/login/vqLoginPlaceholderScene.h"
#include "features/login/vqLoginTiShiScene.h"
#include "features/login/vqScanQRResScene.h"
#include "features/login/vqSendSmsScene.h"
#include "features/login/vqSupplement3tpScene.h"

namespace {

bool Push(cocos2d::CCScene* scene) {
    if (scene)
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
    return scene != nullptr;
}

}  // namespace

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

cocos2d::CCScene* vqLoginFeature::CreateFirstRunConsentScene() {
    return vqLoginTiShiScene::scene(true, nullptr);
}

bool vqLoginFeature::PushSmsDeviceCheck(cocos2d::CCObject* target, SEL_vqSmsCheckResult callback,
                                        int userValue) {
    return Push(vqSendSmsScene::scene(target, callback, userValue));
}

bool vqLoginFeature::PushSupplementScene(CVQHttpClient::vqLoginParam* record) {
    return record && Push(vqSupplement3tpScene::scene(record));
}

bool vqLoginFeature::PushScannedText(const char* text) {
    return text && Push(vqScanQRResScene::scene(text));
}
