#pragma once

#include "ui/scene/vqControlServices.h"

// The widget library's answer to the screen base: layout trees become CLCLayout-rooted controls.
class vqWidgetControlServices : public vqControlServices {
public:
    cocos2d::CCNode* CreateRootLayout(const cocos2d::CCSize& size) override;
    cocos2d::CCNode* CreateFromWidget(cocos2d::ui::Widget* tree, const cocos2d::CCPoint& position) override;
    cocos2d::CCNode* FindControl(cocos2d::CCNode* root, const char* name) override;
};
