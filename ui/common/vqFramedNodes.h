#pragma once

#include "engine/core/ccTypes.h"

namespace cocos2d {
class CCLayer;
class CCNode;
}  // namespace cocos2d

// The node inside a thin frame of the colour, padded by a 2.5th of its height on every side.
cocos2d::CCLayer* MakeFramedNode(cocos2d::CCNode* node, const cocos2d::ccColor3B& color);
// A bold label ("@key" of RscStrings or plain text) in a frame of its colour.
cocos2d::CCLayer* MakeFramedLabel(const char* text, float fontSize, const cocos2d::ccColor3B& color);
// The icon scaled to iconWidth with the text (when not empty) gap after it; textPlacement puts the text's
// centre at the top edge (0), the middle (1) or the bottom edge (2) of the icon.
cocos2d::CCLayer* MakeIconTextNode(const char* iconPath, const char* text, float iconWidth, float fontSize,
                                   const cocos2d::ccColor3B& color, float gap, int textPlacement);
