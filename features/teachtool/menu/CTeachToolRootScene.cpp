/*
 * Keeps one root scene as the current one and turns its life in the director's stack into events.
 * create publishes the scene only after init succeeds.
 */
#include "features/teachtool/menu/CTeachToolRootScene.h"

namespace {

CTeachToolRootScene* g_current = nullptr;

}  // namespace

CTeachToolRootScene* CTeachToolRootScene::GetCurrent() {
    return g_current;
}

CTeachToolRootScene* CTeachToolRootScene::create() {
    auto* scene = new CTeachToolRootScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    g_current = scene;
    return scene;
}

CTeachToolRootScene::~CTeachToolRootScene() {
    // A newer root may already have taken the place, and the older one's end must not clear it.
    if (g_current == this)
        g_current = nullptr;
    Fire(kDestroyed, nullptr, nullptr);
}

bool CTeachToolRootScene::init() {
    windowPolicy = kWorkArea;
    if (!CCommonScene::init())
        return false;
    RemoveTopBar();
    setColor(cocos2d::ccc3(245, 245, 245));
    return true;
}

void CTeachToolRootScene::onEnter() {
    CCommonScene::onEnter();
    Fire(kEntered, nullptr, nullptr);
}

void CTeachToolRootScene::onExit() {
    // Handlers hear of the cover before the base class tears down.
    Fire(kCovered, nullptr, nullptr);
    CCommonScene::onExit();
}
