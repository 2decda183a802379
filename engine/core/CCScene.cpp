/*
 * Creates root nodes of the window's size, autoreleased on success and deleted when init() fails.
 */
#include "engine/core/CCScene.h"

#include "engine/core/CCDirector.h"

namespace cocos2d {

CCScene* CCScene::create() {
    return create(false);
}

CCScene* CCScene::create(bool transparent) {
    CCScene* scene = new CCScene();
    scene->m_bTransparent = transparent;
    if (scene->init()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

bool CCScene::init() {
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(CCPoint(0.5f, 0.5f));
    // The size is read once here, so the scene does not follow later changes.
    setContentSize(CCDirector::sharedDirector()->getWinSize());
    return true;
}

}  // namespace cocos2d
