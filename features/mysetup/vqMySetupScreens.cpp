#include "features/mysetup/vqMySetupScreens.h"

#include "features/mysetup/msgcenter/vqMsgCenterHomeScene.h"

cocos2d::CCScene* vqMySetupScreens::CreateMsgCenterHomeScene() {
    return vqMsgCenterHomeScene::scene();
}
