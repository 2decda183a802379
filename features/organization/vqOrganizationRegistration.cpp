/*
 * Passes both requests straight to the screens' own scene() functions and returns the scene
 * without pushing it; showing it is the caller's task.
 */
#include "features/organization/vqOrganizationRegistration.h"

#include "features/organization/home/vqNewOrganizationHomeScene.h"
#include "features/organization/roles/vqNewUserAuthRoleMgrScene.h"

cocos2d::CCScene* vqOrganizationFeature::CreateOrganizationHomeScene(int departId) {
    return vqNewOrganizationHomeScene::scene(departId);
}

cocos2d::CCScene* vqOrganizationFeature::CreateRoleAuthorisationScene() {
    return vqNewUserAuthRoleMgrScene::scene();
}
