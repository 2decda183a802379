#pragma once

#include "engine/core/ccTypes.h"

namespace cocos2d {
class CCNode;
}

// What a count bar shows: which of its comment, collect and like items, their counts and whether the
// user's own collect or like is on.
struct vqCountBarItems {
    bool comment = true;
    bool collect = true;
    bool like = true;
    int comments = 0;
    int collects = 0;
    int likes = 0;
    bool collected = false;
    bool liked = false;
    float fontSize = 30;
    cocos2d::ccColor3B colour{117, 117, 117};
};

// A row of icon and count pairs, as high as the font; an autoreleased node, null when it cannot be made.
cocos2d::CCNode* CreateCountBar(const vqCountBarItems& items);
