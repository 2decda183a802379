#pragma once

#include <initializer_list>

namespace cocos2d {
class CCLayer;
class CCNode;
}  // namespace cocos2d

// A node's size as drawn (its content size times its scale); 0 for none.
float vqShownWidth(cocos2d::CCNode* node);
float vqShownHeight(cocos2d::CCNode* node);
// The nodes side by side, gap apart, vertically centred in a layer as high as the highest; null nodes
// are left out.
cocos2d::CCLayer* vqNodeRow(std::initializer_list<cocos2d::CCNode*> nodes, float gap);
