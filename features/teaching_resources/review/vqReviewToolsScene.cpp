/*
 * Loads a fixed layout as a page and closes it by popping the running scene. A click on the return
 * button reaches OnReturn, which passes it to OnBackClicked, so the button and the back key share
 * one way out.
 */
#include "features/teaching_resources/review/vqReviewToolsScene.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "runtime/vqEventIds.h"
#include "ui/widgets/base/CLCBase.h"

using namespace cocos2d;

vqReviewToolsScene::vqReviewToolsScene() {
    pageAppId = kAppId;
}

vqReviewToolsScene* vqReviewToolsScene::create() {
    auto* screen = new vqReviewToolsScene();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqReviewToolsScene::scene() {
    vqReviewToolsScene* screen = create();
    if (!screen)
        return nullptr;
    CCScene* holder = CCScene::create();
    holder->addChild(screen);
    // The child link is what keeps the screen alive; the user data is a plain pointer for finding
    // it again.
    holder->setUserData(screen);
    return holder;
}

bool vqReviewToolsScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    auto* root = static_cast<CLCBase*>(rootControl);
    // A layout without the menu or its button still opens, just with no click handler set.
    CLCBase* menu = root ? root->FindByName("top_menu") : nullptr;
    if (CLCBase* back = menu ? menu->FindByName("return") : nullptr)
        back->event.SetHandler(this, event_selector(vqReviewToolsScene::OnReturn), nullptr);
    return true;
}

void vqReviewToolsScene::OnBackClicked(CCObject*, int) {
    CCDirector::sharedDirector()->popScene();
}

bool vqReviewToolsScene::OnReturn(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    OnBackClicked(nullptr, 0);
    return true;
}
