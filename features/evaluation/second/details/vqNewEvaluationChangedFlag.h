#pragma once

#include "engine/core/CCObject.h"

// Tells the screen that opened the details screen that the template changed: the details screen only sets it.
class vqNewEvaluationChangedFlag : public cocos2d::CCObject {
public:
    bool changed = false;
};
