#include "app/launch/vqPollexWaitingScene.h"

bool vqPollexWaitingScene::init() {
    if (!vqLaunchWaitingScene::init())
        return false;
    ShowSplashPicture(kSplash);
    return true;
}
