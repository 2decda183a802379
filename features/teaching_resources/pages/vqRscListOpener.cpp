/*
 * Hands two numbers to a new home screen through global parameters and pushes that screen in a
 * scene of its own.
 */
#include "features/teaching_resources/pages/vqRscListOpener.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/teaching_resources/home/vqNewRscScene.h"
#include "runtime/vqGlobalParams.h"

#include <cstdint>

bool OpenRscList(int limitType, int listKind) {
    SetGlobalParam("RscLimitType", reinterpret_cast<void*>(static_cast<intptr_t>(limitType)));
    SetGlobalParam("RscOtherType", reinterpret_cast<void*>(static_cast<intptr_t>(listKind)));
    vqNewRscScene* home = vqNewRscScene::create();
    // Removed before the null check, so a failed creation leaves no values behind for the next
    // screen to pick up.
    RemoveGlobalParam("RscLimitType");
    RemoveGlobalParam("RscOtherType");
    if (!home)
        return false;
    cocos2d::CCScene* scene = cocos2d::CCScene::create();
    scene->addChild(home);
    cocos2d::CCDirector::sharedDirector()->pushScene(scene);
    return true;
}
