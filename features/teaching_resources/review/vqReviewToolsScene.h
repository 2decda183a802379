#pragma once

#include "ui/scene/CEasyScene.h"

namespace cocos2d {
class CCScene;
}

// App 1072: a fixed page whose top menu's return button (or the back key) closes it.
class vqReviewToolsScene : public CEasyScene {
public:
    static constexpr int kAppId = 1072;
    static constexpr const char* kLayout = "ui/NewLive/live_home.json";

    static vqReviewToolsScene* create();
    // A new scene holding the screen (also its user data), or null.
    static cocos2d::CCScene* scene();

    bool init() override;
    void OnBackClicked(cocos2d::CCObject* sender, int event) override;
    bool OnReturn(int id, void* p1, void* p2, void* userData);

private:
    vqReviewToolsScene();
};
