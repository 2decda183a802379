#pragma once

#include "ui/layers/CTouchNodeInfo.h"

namespace cocos2d {
class CCLayer;
class CCNode;
class CCObject;
}  // namespace cocos2d

// The "new" button of the blog pages: the round picture above the rows at the bottom middle of the page.
class vqBlogNewButton {
public:
    static constexpr int kPriority = -201;
    // The button added to the page, or null when it cannot be made or a parent without children would
    // have nothing to write for.
    static cocos2d::CCNode* Add(cocos2d::CCLayer* page, cocos2d::CCObject* target, SEL_TouchNodeHandler tapped);
};
