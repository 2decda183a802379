#pragma once

#include "runtime/CVQEvent.h"
#include "ui/layers/CTouchNodeInfo.h"

class CLCBase;

namespace cocos2d {
class CCNode;
class CCObject;
}  // namespace cocos2d

// The action menu of the campaign template editor, from the layout's "cancel", "album" and "photograph"
// buttons and its dimmed background "Panel_75": further buttons are copies stacked upwards without gaps.
// The menu is shown on the host at z-order 200; null everywhere when the layout cannot be loaded.
class vqRscCampaignMenu {
public:
    static constexpr const char* kLayout = "ui/NewsScene/chose.json";
    static constexpr int kButtonPriority = -220;
    static constexpr int kBackgroundPriority = -200;
    static constexpr int kZOrder = 200;

    // The menu added to the host, its background tapping target's handler; null without the layout.
    static CLCBase* Open(cocos2d::CCNode* host, cocos2d::CCObject* target, SEL_TouchNodeHandler onBackground);
    // The layout's button of that name with its text ("@key", null keeps the layout's) and handler.
    static CLCBase* Button(CLCBase* menu, const char* name, const char* text, cocos2d::CCObject* target,
                           SEL_EventHandler handler, void* userData);
    // A copy of the model placed at the slot, which then moves up by the copy's height.
    static CLCBase* Stack(CLCBase* model, float* slot, const char* text, cocos2d::CCObject* target,
                          SEL_EventHandler handler, void* userData);
    // The slot just above the button.
    static float Above(CLCBase* button);
};
