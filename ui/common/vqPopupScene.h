#pragma once

namespace cocos2d {
class CCNode;
class CCScene;
}  // namespace cocos2d

// A pop-up (a menu, an action sheet, a selector panel) opens in a scene of its own over the screen it
// belongs to. That scene is transparent, so the screen stays drawn beneath the pop-up as it was when the
// pop-up opened: having left the running scene, its timers wait and it takes no touch or key until the
// pop-up's scene pops. A screen that fills the window is pushed in a plain scene instead, drawn alone.

// A new transparent scene holding the pop-up as its child (at zOrder), user data and user object; null
// for no pop-up.
cocos2d::CCScene* vqWrapPopup(cocos2d::CCNode* popup, int zOrder = 0);
// Wraps the pop-up and pushes its scene; false for no pop-up.
bool vqPushPopup(cocos2d::CCNode* popup, int zOrder = 0);
