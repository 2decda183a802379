/*
 * Gives a layer a scene of its own and closes it again, popping only while the layer is a direct
 * child of the running scene, so repeated calls are harmless.
 */
#include "ui/scene/vqLayerScenes.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"

using namespace cocos2d;

CCScene* vqWrapLayer(CCNode* layer) {
    CCScene* scene = layer ? CCScene::create() : nullptr;
    if (!scene)
        return nullptr;
    scene->addChild(layer);
    scene->setUserData(layer);
    return scene;
}

void vqPopLayer(CCNode* layer) {
    CCDirector* director = CCDirector::sharedDirector();
    if (layer && director->getSceneStackCount() > 1 && layer->getParent() == director->getRunningScene())
        director->popScene();
}
