/*
 * Makes the share screen from the item and pushes it over the running scene; false means nothing
 * was pushed.
 */
#include "features/moments/vqMomentsShareService.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/moments/screens/vqMomentsShare.h"

bool vqMomentsShareService::OpenMomentsShare(vqJson* share) {
    cocos2d::CCScene* scene = vqMomentsShare::scene(share);
    if (!scene)
        return false;
    cocos2d::CCDirector::sharedDirector()->pushScene(scene);
    return true;
}
