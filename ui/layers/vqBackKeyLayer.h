#pragma once

#include "engine/core/CCLayer.h"

#include <functional>

// Takes the back key for a pop-up that lives inside a screen's own tree (not a scene of its own) while it is
// on the running scene: the key runs the pop-up's cancel and stops there, so the screen below stays. A box
// opened later over it still gets the key first. Put it into the pop-up's node; it has no size, draws
// nothing and takes no touch.
class vqBackKeyLayer : public cocos2d::CCLayer {
public:
    static vqBackKeyLayer* create(std::function<void()> onBack);

    void keyBackClicked() override;

private:
    std::function<void()> m_onBack;
};
