#include "features/classroom/CToolSceneParent.h"

#include "engine/core/CCDirector.h"

using namespace cocos2d;

CToolSceneParent* CToolSceneParent::create() {
    auto* parent = new CToolSceneParent();
    if (!parent->init()) {
        delete parent;
        return nullptr;
    }
    parent->autorelease();
    return parent;
}

void CToolSceneParent::onEnter() {
    auto* screen = static_cast<CCNode*>(getUserData());
    CCScene::onEnter();
    if (!screen || screen->getParent() != this)
        CCDirector::sharedDirector()->popScene();
}
