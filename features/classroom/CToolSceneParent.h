#pragma once

#include "engine/core/CCScene.h"

// Hosts a kept classroom-tool screen (its user data) for one opening. An older host whose screen has
// moved to a newer one leaves at once when it comes back to the top.
class CToolSceneParent : public cocos2d::CCScene {
public:
    static CToolSceneParent* create();
    void onEnter() override;
};
