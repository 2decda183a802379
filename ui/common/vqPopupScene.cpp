#include "ui/common/vqPopupScene.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"

using namespace cocos2d;

CCScene* vqWrapPopup(CCNode* popup, int zOrder) {
    CCScene* scene = popup ? CCScene::create(true) : nullptr;
    if (!scene)
        return nullptr;
    scene->addChild(popup, zOrder);
    scene->setUserData(popup);
    scene->setUserObject(popup);
    return scene;
}

bool vqPushPopup(CCNode* popup, int zOrder) {
    CCScene* scene = vqWrapPopup(popup, zOrder);
    if (!scene)
        return false;
    CCDirector::sharedDirector()->pushScene(scene);
    return true;
}
