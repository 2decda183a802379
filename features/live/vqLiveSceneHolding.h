#pragma once

#include "ui/scene/CEasyScene.h"

namespace cocos2d {
class CCScene;
}

namespace vqLiveVideoV2 {

// A new screen of the kind, initialised and held by a new engine scene; null when it does not initialise.
template <class Screen, class... Args>
cocos2d::CCScene* HoldLiveScreen(Args... args) {
    auto* screen = new Screen(args...);
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return CEasyScene::SceneHolding(screen);
}

}  // namespace vqLiveVideoV2
