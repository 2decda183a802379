#pragma once

#include "engine/core/ccTypes.h"
#include "runtime/CVQEvent.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCNode;
class CCObject;
class CCScene;
}  // namespace cocos2d
class CCommonScene;
class CLCListView;
class CLCMultiNodeButton;

// Faces shared by the quick classroom tools' screens.

// A choice of a bar of choices: its text in the frame picture stretched around it, white on the selected
// frame, dark on the other.
cocos2d::CCNode* MakeSelectItem(const std::string& text, bool selected, float fontSize);
// A plain band between the rows of a screen's header.
cocos2d::CCNode* MakeSpacer(float width, float height, cocos2d::ccColor3B colour);
// The rows stacked top to bottom on a band of the colour as high as all of them.
cocos2d::CCNode* MakeStackedRows(float width, const std::vector<cocos2d::CCNode*>& rows,
                                 cocos2d::ccColor3B colour);
// A screen's bar of buttons, 40 design units high across the width, its taps going to the handler
// (an event selector of the target).
CLCMultiNodeButton* MakeToolBar(float width, float designScale, cocos2d::CCObject* target,
                                SEL_EventHandler handler);
// A white page over the screen's main area, the bar (built) on a band of the colour at its top and a
// list of that name filling the rest, both added to the screen; null when the list cannot be made.
CLCListView* AddBarOverList(CCommonScene& screen, cocos2d::CCNode* bar, cocos2d::ccColor3B band,
                            const char* listName);
// A new scene holding the screen as its child and its user data, where the tools' tests and openers find
// it; null for no screen.
cocos2d::CCScene* HoldInScene(cocos2d::CCNode* screen);
