/*
 * Creates the class-space scene with the zone id packed into its user-data pointer, to be read
 * back through intptr_t.
 */
#include "features/classspace/vqClassSpaceFeature.h"

#include "engine/core/CCScene.h"
#include "features/classspace/CClassSpaceScene.h"

cocos2d::CCScene* vqClassSpaceFeature::CreateClassSpaceScene(int zoneId) {
    cocos2d::CCScene* scene = CClassSpaceScene::scene();
    if (scene)
        scene->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(zoneId)));
    return scene;
}
