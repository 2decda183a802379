#pragma once

#include "engine/core/CCLayerColor.h"

// The common base of the touch layers and of list-cell layers.
class vqLayerColor : public cocos2d::CCLayerColor {
public:
    CREATE_FUNC(vqLayerColor);
};
