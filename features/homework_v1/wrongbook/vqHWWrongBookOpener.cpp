/*
 * Lends a copy of the context to the list scene's factory through a global parameter, then pushes
 * the scene made from it.
 */
#include "features/homework_v1/wrongbook/vqHWWrongBookOpener.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/homework_v1/public/CHWWrongExtraInfo.h"
#include "features/homework_v1/scenes/CHomeWorkListScene.h"
#include "runtime/vqGlobalParams.h"

bool OpenWrongBook(const CHWWrongExtraInfo& context) {
    CHWWrongExtraInfo passed(context);
    SetGlobalParam("HWExtraInfo", &passed);
    cocos2d::CCScene* scene = CHomeWorkListScene::scene();
    // The parameter points to a local object, so it must be gone before this function returns.
    RemoveGlobalParam("HWExtraInfo");
    if (scene == nullptr)
        return false;
    cocos2d::CCDirector::sharedDirector()->pushScene(scene);
    return true;
}
