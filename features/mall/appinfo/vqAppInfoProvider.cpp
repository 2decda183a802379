/*
 * Hands out CAppInfoScene's scene through the mall service interface, passing its null on.
 */
#include "features/mall/appinfo/vqAppInfoProvider.h"

#include "features/mall/appinfo/CAppInfoScene.h"

cocos2d::CCScene* vqAppInfoProvider::CreateAppInfoScene() {
    return CAppInfoScene::scene();
}
