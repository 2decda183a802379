/*
 * Gives a selector layer a scene of its own and pushes that on the director's stack.
 */
#include "ui/widgets/base/vqClassToolServices.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCScene.h"

using namespace cocos2d;

bool PushSelectorScene(CCLayer* selector) {
    if (!selector)
        return false;
    CCScene* scene = CCScene::create();
    scene->addChild(selector);
    // User data is a plain pointer; the child link above is what keeps the selector alive.
    scene->setUserData(selector);
    CCDirector::sharedDirector()->pushScene(scene);
    return true;
}
