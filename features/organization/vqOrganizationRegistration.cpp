#include "features/organization/vqOrganizationRegistration.h"

#include "features/organization/home/vqNewOrganizationHomeScene.h"

cocos2d::CCScene* vqOrganizationFeature::CreateOrganizationHomeScene(int departId) {
    return vqNewOrganizationHomeScene::scene(departId);
}
