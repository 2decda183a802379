/*
 * Lets other features open the home scene without knowing its class.
 */
#include "features/talentshow/public/vqTalentShowScreens.h"

#include "features/talentshow/home/vqNewArtShowScene.h"

cocos2d::CCScene* vqTalentShowHomeScene() {
    return vqNewArtShowScene::scene();
}
