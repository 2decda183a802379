#include "features/mysetup/vqMySetupScreens.h"

#include "features/mysetup/msgcenter/vqMsgCenterHomeScene.h"
#include "features/mysetup/storage/vqMySetupClearScene.h"

cocos2d::CCScene* vqMySetupScreens::CreateMsgCenterHomeScene() {
    return vqMsgCenterHomeScene::scene();
}

cocos2d::CCScene* vqMySetupScreens::CreateClearDataScene(int mode) {
    return vqMySetupClearScene::scene(mode == 1);
}
