#pragma once

#include "engine/core/CCLabelTTF.h"

// The label of the waiting box, toasts and touch-cleared messages: "宋体" at fontSize, centred, bold
// weight; a text wider than 75% of the running scene wraps within that width. Null when the engine
// cannot make it.
cocos2d::CCLabelTTF* CreateWrappedLabel(const char* text, int fontSize);
