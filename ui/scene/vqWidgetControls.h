#pragma once

#include "engine/core/CCGeometry.h"

namespace cocos2d {
class CCNode;
namespace ui {
class Widget;
}
}  // namespace cocos2d

// The widget library's side of the screen base: layout trees become CLCLayout-rooted controls.
class vqWidgetControls {
public:
    // An empty, transparent root layout control of that size at (0, 0).
    static cocos2d::CCNode* CreateRootLayout(const cocos2d::CCSize& size);
    // The layout tree as controls at that position; null when it cannot be converted.
    static cocos2d::CCNode* CreateFromWidget(cocos2d::ui::Widget* tree, const cocos2d::CCPoint& position);
    // The control of that name below root; null when root is no control or has none of that name.
    static cocos2d::CCNode* FindControl(cocos2d::CCNode* root, const char* name);
};
