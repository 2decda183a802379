#pragma once

namespace cocos2d {
class CCNode;
}

// A white ground under a screen's list, from the window's bottom to the list's top, so that a short list
// leaves no dark area below it.
void AddTrainingGround(cocos2d::CCNode* screen, cocos2d::CCNode* list, int listZOrder);
