/*
 * Declares a page obtained through create() or scene(), as its constructor is private; init()
 * loads the layout and binds the back button.
 */
#pragma once

#include "features/mysetup/home/vqMySetupHomeScene.h"
#include "features/mysetup/vqPoppingPage.h"

// The notes for users that the layout holds.
class vqMySetupHomeScene::vqMySetupXuzhiScene : public vqPoppingPage {
public:
    static constexpr const char* kLayout = "ui/MySetup/xuzhi.json";

    static vqMySetupXuzhiScene* create();
    static cocos2d::CCScene* scene();
    bool init() override;

private:
    vqMySetupXuzhiScene() = default;
};
