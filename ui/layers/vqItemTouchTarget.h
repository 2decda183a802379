#pragma once

namespace cocos2d {
class CCNode;
}

// A control that handles touches on its own background node (registered with AddItemTouchNode).
class vqItemTouchTarget {
public:
    virtual ~vqItemTouchTarget() = default;
    virtual void OnItemTouch(cocos2d::CCNode* node, int phase) = 0;
};
