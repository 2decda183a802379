/*
 * Default answers when no subsystem provides waiting scenes: each call logs that the feature is
 * absent and does nothing more, and the null or false result lets the launch go on.
 */
#include "app/vqLaunchModeScenes.h"

#include "engine/core/CCCommon.h"

using namespace cocos2d;

CCScene* vqLaunchModeScenes::CreateWaitingScene(int launchType) {
    CCLog("no waiting scene for launch type %d", launchType);
    return nullptr;
}

bool vqLaunchModeScenes::StartLogin(CCScene*, const vqLaunchLogin& login) {
    CCLog("launch login of mode %d is not available", login.mode);
    return false;
}

void vqLaunchModeScenes::LoginAgain(CCScene*, const vqLaunchLogin&) {
    CCLog("the board's login is not available");
}

void vqLaunchModeScenes::OnLoginDone(CCScene*) {
    CCLog("no waiting scene goes on after the login");
}
