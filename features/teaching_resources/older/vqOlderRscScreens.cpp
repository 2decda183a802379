/*
 * Keeps one shared table of screen factories and pushes the screens they make.
 */
#include "features/teaching_resources/older/vqOlderRscScreens.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCScene.h"

vqOlderRscScreens& vqOlderRscScreens::Get() {
    static vqOlderRscScreens screens;
    return screens;
}

bool PushOlderRscScreen(const vqOlderRscScreens::Factory& factory) {
    // An unset factory or a null layer leaves the scene stack unchanged and gives false.
    cocos2d::CCLayer* layer = factory ? factory() : nullptr;
    cocos2d::CCScene* scene = layer ? cocos2d::CCScene::create() : nullptr;
    if (!scene)
        return false;
    scene->addChild(layer);
    cocos2d::CCDirector::sharedDirector()->pushScene(scene);
    return true;
}
