#pragma once

#include "engine/core/ccTypes.h"

namespace cocos2d {
class CCLayer;
class CCLayerColor;
}  // namespace cocos2d

// Faces for the items of a multi-node button. Texts that begin with "@" are looked up in "RscStrings".

// An icon (tag 1) at the left and a label (tag 2) at the right, both centred on the height; the icon is
// 1.2 label heights high and 20 design units from the label. A missing icon leaves its place empty.
cocos2d::CCLayerColor* MakeIconTextNode(const cocos2d::ccColor3B& textColour, const char* iconPath, const char* text,
                                        float fontSize);
// The search picture tinted iconColour at the bottom left, then the label centred on the picture's height.
cocos2d::CCLayerColor* MakeSearchTextNode(const cocos2d::ccColor3B& iconColour, const cocos2d::ccColor3B& textColour,
                                          const char* text, float fontSize);
// The picture (scale 0 or below: the design scale) with a centred label half its height high over it; null
// when the picture cannot be loaded.
cocos2d::CCLayer* MakeImageTextNode(const cocos2d::ccColor3B& textColour, const char* imagePath, const char* text,
                                    float scale);
