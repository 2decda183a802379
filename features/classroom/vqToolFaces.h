#pragma once

#include "engine/core/ccTypes.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCNode;
class CCScene;
}  // namespace cocos2d

// Faces shared by the quick classroom tools' screens.

// A choice of a bar of choices: its text in the frame picture stretched around it, white on the selected
// frame, dark on the other.
cocos2d::CCNode* MakeSelectItem(const std::string& text, bool selected, float fontSize);
// A plain band between the rows of a screen's header.
cocos2d::CCNode* MakeSpacer(float width, float height, cocos2d::ccColor3B colour);
// The rows stacked top to bottom on a band of the colour as high as all of them.
cocos2d::CCNode* MakeStackedRows(float width, const std::vector<cocos2d::CCNode*>& rows,
                                 cocos2d::ccColor3B colour);
// A new scene holding the screen as its child and its user data, where the tools' tests and openers find
// it; null for no screen.
cocos2d::CCScene* HoldInScene(cocos2d::CCNode* screen);
