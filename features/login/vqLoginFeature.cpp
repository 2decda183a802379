#include "features/login/vqLoginFeature.h"

#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "features/login/qr/CQRCodeGenerationScene.h"
#include "features/login/signin/CFindPasswordScene.h"
#include "features/login/signin/CNewLoginScene.h"
#include "features/login/signin/vqLoginTiShiScene.h"
#include "features/login/registration/vqRegisterJoinClassScene.h"
#include "features/login/registration/vqRegisterSupplementScene.h"
#include "features/login/signin/vqScanQRResScene.h"
#include "features/login/signin/vqSelectAccount.h"
#include "features/login/signin/vqSendSmsScene.h"
#include "features/login/signin/vqSupplement3tpScene.h"

namespace {

bool Push(cocos2d::CCScene* scene) {
    if (scene)
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
    return scene != nullptr;
}

}  // namespace

// The application asks for a login scene to put in place of the running one: a login screen still on the
// stage gives way.
cocos2d::CCScene* vqLoginFeature::CreateLoginScene(vqJson* autoLoginJson, bool autoLogin,
                                                   bool startInQrMode) {
    if (CNewLoginScene* showing = CNewLoginScene::Current())
        showing->Retire();
    return CNewLoginScene::scene(autoLoginJson, startInQrMode, autoLogin);
}

bool vqLoginFeature::IsLoginSceneIdle() {
    return CNewLoginScene::IsLoginIdle();
}

bool vqLoginFeature::IsLoggingIn() {
    CNewLoginScene* screen = CNewLoginScene::Current();
    return screen && screen->IsBusy();
}

bool vqLoginFeature::SetAutoLoginInfo(vqJson* info) {
    return info && *info->getString("username", "") && CNewLoginScene::ApplyAutoLoginInfo(info);
}

cocos2d::CCScene* vqLoginFeature::CreateFirstRunConsentScene() {
    return vqLoginTiShiScene::scene(true, nullptr);
}

cocos2d::CCScene* vqLoginFeature::CreateJoinClassScene(int ownerId, int pupilId,
                                                       const std::string& displayText, int mode) {
    return vqRegisterJoinClassScene::scene(ownerId, pupilId, displayText, mode);
}

cocos2d::CCScene* vqLoginFeature::CreateFindPasswordScene(int mode) {
    return CFindPasswordScene::scene(mode);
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

cocos2d::CCScene* vqLoginFeature::CreateSelectAccountScene() {
    return vqSelectAccount::scene();
}

cocos2d::CCScene* vqLoginFeature::CreateQRCodeGenerationScene() {
    CQRCodeGenerationScene* codes = CQRCodeGenerationScene::create();
    return codes ? CEasyScene::SceneHolding(codes) : nullptr;
}

cocos2d::CCScene* vqLoginFeature::CreatePersonalInfoScene(int userId, const std::string& displayName,
                                                          const std::string& loginName) {
    return vqRegisterSupplementScene::scene(nullptr, displayName, loginName, userId, true);
}
