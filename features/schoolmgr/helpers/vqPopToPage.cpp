/*
 * Searches the scene stack from the top down for a page the test accepts and pops to it; without a
 * match it pops to the bottom scene, which is never tested.
 */
#include "features/schoolmgr/helpers/vqPopToPage.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"

using namespace cocos2d;

void PopToPageWhere(const std::function<bool(CCObject* page)>& isPage) {
    CCDirector* director = CCDirector::sharedDirector();
    int count = director->getSceneStackCount();
    while (count > 1) {
        CCScene* scene = director->getSceneStackLevelScene(count - 1);
        if (scene && isPage(scene->getUserObject()))
            break;
        --count;
    }
    director->popToSceneStackLevel(count);
}
