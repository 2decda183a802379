#include "features/login/vqRegistrationFeature.h"

#include "features/login/registration/vqRegisterSelectIdentityScene.h"

cocos2d::CCScene* vqRegistrationFeature::CreateSelectIdentityScene() {
    return vqRegisterSelectIdentityScene::scene();
}
