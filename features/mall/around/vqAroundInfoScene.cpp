/*
 * Shows a fixed layout whose button and back key both leave through keyBackClicked, which pops the
 * scene. create gives an autoreleased screen or null, and scene() passes the null on.
 */
#include "features/mall/around/vqAroundInfoScene.h"

#include "engine/core/CCDirector.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCButton.h"

vqAroundInfoScene* vqAroundInfoScene::create() {
    auto* screen = new vqAroundInfoScene();
    if (!screen->init()) {
        // The screen is not in the autorelease pool yet, so it is deleted directly; once
        // autoreleased, the pool would release it as well.
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

cocos2d::CCScene* vqAroundInfoScene::scene() {
    vqAroundInfoScene* screen = create();
    return screen ? SceneHolding(screen) : nullptr;
}

bool vqAroundInfoScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    pageAppId = kAppId;
    // A layout without the bar or the button still opens; the back key then remains as the way
    // out.
    CLCBase* bar = static_cast<CLCBase*>(rootControl)->FindByName("top_menu");
    if (auto* back = dynamic_cast<CLCButton*>(bar ? bar->FindByName("return") : nullptr))
        back->event.SetHandler(this, event_selector(vqAroundInfoScene::onReturn), nullptr);
    return true;
}

bool vqAroundInfoScene::onReturn(int id, void*, void*, void*) {
    if (id == CLCButton::kEventClicked)
        keyBackClicked();
    return true;
}

void vqAroundInfoScene::keyBackClicked() {
    cocos2d::CCDirector::sharedDirector()->popScene();
}
