#pragma once

#include "engine/core/ui/Widget.h"

namespace cocos2d::ui {
class Button;
}

// A picture button of the engine's UI, as large as its normal picture: normal and pressed pictures, anchored
// at its bottom-left corner, an optional title ("@key" from "RscStrings") at 40 x scale points, and with a
// target the listener that hears the touch phases (2 on release). Null when the button cannot be made.
cocos2d::ui::Button* CreateUIButton(const char* normalImage, cocos2d::CCObject* target,
                                    cocos2d::ui::SEL_TouchEvent selector, const char* pressedImage,
                                    const char* title, float scale);
