#pragma once

#include "ui/scene/CEasyScene.h"

// App 1073's screen: its page shown as it is, with nothing loaded; the top bar's "return" or the back key
// leaves it.
class vqAroundInfoScene : public CEasyScene {
public:
    static constexpr int kAppId = 1073;
    static constexpr const char* kLayout = "ui/NewLive/live_home.json";

    static vqAroundInfoScene* create();
    static cocos2d::CCScene* scene();
    bool init() override;
    void keyBackClicked() override;

private:
    vqAroundInfoScene() = default;
    bool onReturn(int id, void* p1, void* p2, void* userData);
};
