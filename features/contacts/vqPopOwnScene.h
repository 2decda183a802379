#pragma once

namespace cocos2d {
class CCNode;
}

// Pops the scene that holds the screen only while it is the running one, so that an answer arriving after
// another screen came on top closes nothing else; false when nothing was popped.
bool vqPopOwnScene(cocos2d::CCNode* screen);
