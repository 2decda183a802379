/*
 * Creates a page that is just its layout and a back button; if init fails the page is deleted and
 * scene() returns null.
 */
#include "features/mysetup/agreements/vqMySetupXuzhiScene.h"

#include "engine/core/CCScene.h"

using Page = vqMySetupHomeScene::vqMySetupXuzhiScene;

Page* Page::create() {
    auto* page = new Page();
    if (!page->init()) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

cocos2d::CCScene* Page::scene() {
    Page* page = create();
    return page ? SceneHolding(page) : nullptr;
}

bool Page::init() {
    return CEasyScene::init() && LoadLayoutAsControls(kLayout) && BindBack("back");
}
