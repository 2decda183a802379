#pragma once

#include "ui/layers/CTouchLayerColor.h"

// The layer under every control: its type code and the border lines drawn after its colour quad.
class CLCBaseLayer : public CTouchLayerColor {
public:
    int typeCode = 0;
    bool borderEnabled = false;
    cocos2d::ccColor3B borderColor = {0, 0, 0};
    int borderSides = 15;  // 1 top, 2 bottom, 4 left, 8 right
    int borderWidth = 1;
    float borderInsetY = 0;
    float borderInsetX = 0;
};
