#pragma once

#include "engine/core/CCNode.h"
#include "ui/layers/vqItemTouchTarget.h"

// A touch-node handler: (target->*handler)(node, phase) with a TouchNodePhase.
typedef void (cocos2d::CCObject::*SEL_TouchNodeHandler)(cocos2d::CCNode* node, int phase);
#define touchnode_selector(_SELECTOR) (SEL_TouchNodeHandler)(&_SELECTOR)

enum TouchNodePhase {
    kTouchNodeBegan = 0,
    kTouchNodeMovedInside = 1,
    kTouchNodeTapped = 2,
    kTouchNodeReleased = 3,
    kTouchNodeLongPress = 100,
    kTouchNodeMovedOutside = 101,
};

// One node registered with a touch layer. Neither the node nor the target is retained.
class CTouchNodeInfo : public cocos2d::CCObject {
public:
    cocos2d::CCNode* node = nullptr;
    cocos2d::CCObject* target = nullptr;
    SEL_TouchNodeHandler handler = nullptr;
    vqItemTouchTarget* itemTarget = nullptr;  // a control's background, instead of target and handler
    bool scaleOnPress = false;
    bool customScale = false;
    float scaleX = 1;
    float scaleY = 1;

    static CTouchNodeInfo* create() {
        CTouchNodeInfo* info = new CTouchNodeInfo();
        info->autorelease();
        return info;
    }

    void Call(int phase) const {
        if (itemTarget)
            itemTarget->OnItemTouch(node, phase);
        else if (target && handler)
            (target->*handler)(node, phase);
    }
};
