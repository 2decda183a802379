#pragma once

namespace cocos2d {
class CCNode;
class CCScene;
}  // namespace cocos2d

// A new scene holding the layer as its one child and its user data, as a home tab's scene and the screens
// pushed over the home page are; null for no layer.
cocos2d::CCScene* vqWrapLayer(cocos2d::CCNode* layer);
// Closes such a screen: pops its scene when that is the running one and not the last of the stack.
void vqPopLayer(cocos2d::CCNode* layer);
