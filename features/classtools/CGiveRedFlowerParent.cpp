/*
 * Moves one cached red-flower screen into a new host scene at each opening instead of building it
 * again. SceneOfKeptScreen drops a screen that no longer fits, pops back to one hosted below the
 * top of the stack, or else takes it from its old host. A host that has lost the screen finds out
 * in onEnter when it is shown again.
 */
#include "features/classtools/CGiveRedFlowerParent.h"

#include "app/public/vqSessionAttachment.h"
#include "engine/core/CCDirector.h"
#include "features/classtools/CGiveRedFlower.h"

using namespace cocos2d;

void vqRedFlowerScreenCache::Forget() {
    if (!screen)
        return;
    // A screen still shown stays with its scene; only the cache lets go of it.
    screen->release();
    screen = nullptr;
}

CGiveRedFlowerParent* CGiveRedFlowerParent::create() {
    auto* scene = new CGiveRedFlowerParent();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

void CGiveRedFlowerParent::onEnter() {
    vqRedFlowerScreenCache* cache = GetSessionAttachment<vqRedFlowerScreenCache>();
    CCScene::onEnter();
    if (!cache || !cache->screen || cache->screen->getParent() != this)
        CCDirector::sharedDirector()->popScene();
}

namespace {

// The stack level of that scene below the top one, or -1.
int LevelBelowTop(CCScene* scene) {
    // The loop stops before the top: with three scenes it looks at levels 0 and 1, so a screen in
    // the top scene gives -1 and is moved.
    CCDirector* director = CCDirector::sharedDirector();
    const int count = director->getSceneStackCount();
    for (int level = 0; level + 1 < count; ++level) {
        if (director->getSceneStackLevelScene(level) == scene)
            return level;
    }
    return -1;
}

}  // namespace

CCScene* CGiveRedFlowerParent::SceneOfKeptScreen(int userId, int classId, const CCSize& windowSize) {
    vqRedFlowerScreenCache* cache = GetSessionAttachment<vqRedFlowerScreenCache>();
    if (!cache)
        return nullptr;
    // An id of 0 in the cache counts as not set and matches anyone.
    if (cache->screen && (!cache->windowSize.equals(windowSize) ||
                          (cache->userId != 0 && cache->userId != userId) ||
                          (cache->classId != 0 && cache->classId != classId)))
        cache->Forget();
    cache->userId = userId;
    cache->classId = classId;
    if (cache->screen) {
        if (auto* shown = dynamic_cast<CCScene*>(cache->screen->getParent())) {
            const int level = LevelBelowTop(shown);
            if (level >= 0) {
                // Levels start at 0 but the argument counts the scenes that stay: level 1 passes
                // 2, leaving that scene on top.
                CCDirector::sharedDirector()->popToSceneStackLevel(level + 1);
                return nullptr;
            }
        }
        // Without cleanup, so that its timers and handlers go with it to the new scene.
        cache->screen->removeFromParentAndCleanup(false);
    }
    CGiveRedFlowerParent* scene = create();
    if (!scene)
        return nullptr;
    if (!cache->screen) {
        cache->screen = CGiveRedFlower::create();
        if (!cache->screen)
            return nullptr;
        // The cache's own reference keeps the screen alive between leaving one host and joining
        // the next.
        cache->screen->retain();
        cache->windowSize = windowSize;
    }
    scene->addChild(cache->screen);
    scene->setUserData(cache->screen);
    return scene;
}
