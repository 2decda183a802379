/*
 * Passes the login steps on to the launch scene that vqLaunchScene::Of finds for the given scene;
 * when it finds none, StartLogin answers false and the other two do nothing.
 */
#include "app/public/vqShellServices.h"

#include "app/public/vqLaunchScene.h"
#include "engine/core/CCScene.h"

bool vqShellServices::StartLogin(cocos2d::CCScene* scene, const vqLaunchLogin& login) {
    vqLaunchScene* launch = vqLaunchScene::Of(scene);
    return launch && launch->StartLogin(login);
}

void vqShellServices::LoginAgain(cocos2d::CCScene* scene, const vqLaunchLogin& login) {
    if (vqLaunchScene* launch = vqLaunchScene::Of(scene))
        launch->LoginAgain(login);
}

void vqShellServices::OnLoginDone(cocos2d::CCScene* scene) {
    if (vqLaunchScene* launch = vqLaunchScene::Of(scene))
        launch->ContinueAfterLogin();
}
