#include "features/search/public/vqSearchScreens.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/search/vqSearchScene.h"

vqSearchScene* vqSearch::OpenSearch(int appId, int classId) {
    vqSearchScene* screen = vqSearchScene::create();
    if (!screen)
        return nullptr;
    screen->SetAppId(appId);
    screen->SetClassId(classId);
    cocos2d::CCScene* scene = cocos2d::CCScene::create();
    scene->addChild(screen);
    cocos2d::CCDirector::sharedDirector()->pushScene(scene);
    return screen;
}
