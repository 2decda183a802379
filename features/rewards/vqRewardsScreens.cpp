/*
 * Forwards each request to the static scene() of the matching page and hands back its result
 * unchanged, keeping nothing itself.
 */
#include "features/rewards/vqRewardsScreens.h"

#include "features/rewards/flowers/vqFlowerListScene.h"
#include "features/rewards/signin/vqSignInScene.h"
#include "features/rewards/signin/vqSignInTeacherScene.h"
#include "features/rewards/stars/vqRedStarListScene.h"

cocos2d::CCScene* vqRewardsScreens::CreateFlowerListScene() {
    return vqFlowerListScene::scene();
}

cocos2d::CCScene* vqRewardsScreens::CreateRedStarListScene() {
    return vqRedStarListScene::scene();
}

// Passes the same false as the registration of app 1057, so both ways in ask for the same sign-in
// page.
cocos2d::CCScene* vqRewardsScreens::CreateSignInScene() {
    return vqSignInScene::scene(false);
}

cocos2d::CCScene* vqRewardsScreens::CreateSignInTeacherScene() {
    return vqSignInTeacherScene::scene();
}
