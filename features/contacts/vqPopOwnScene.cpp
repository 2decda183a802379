/*
 * The screen must be a direct child of the running scene; a null or parentless screen pops
 * nothing.
 */
#include "features/contacts/vqPopOwnScene.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"

bool vqPopOwnScene(cocos2d::CCNode* screen) {
    cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
    if (!screen || !screen->getParent() || director->getRunningScene() != screen->getParent())
        return false;
    director->popScene();
    return true;
}
