#include "features/rewards/vqRewardsScreens.h"

#include "features/rewards/flowers/vqFlowerListScene.h"

cocos2d::CCScene* vqRewardsScreens::CreateFlowerListScene() {
    return vqFlowerListScene::scene();
}
