#pragma once

#include "engine/core/ui/Widget.h"
#include "runtime/CVQEvent.h"
#include "ui/layers/CCLayerRound.h"

#include <vector>

namespace cocos2d::ui {
class Button;
}
class CLCBase;

// A centred panel of stacked picture buttons, the first added at the top, each with its own listener. It
// takes every touch: a released button closes the panel (and its companion node) and then calls its
// listener; a touch outside the buttons closes it without calling any.
class CButtonSelectView : public CCLayerRound, public CVQEvent {
public:
    static constexpr int kZOrder = 200;
    static constexpr int kTouchPriority = -200;
    static constexpr const char* kNormalImage = "images/selectbutton1.png";
    static constexpr const char* kPressedImage = "images/selectbutton2.png";

    static CButtonSelectView* create();
    ~CButtonSelectView() override;
    bool init() override;

    // "@key" texts come from the resource table; the owner control is the button's user data.
    bool AddButton(const char* text, cocos2d::CCObject* target, cocos2d::ui::SEL_TouchEvent selector, float gap,
                   CLCBase* owner);
    bool ShowOnScene();
    // A node the owner shows with the panel; it leaves with it.
    void SetCompanionNode(cocos2d::CCNode* node);

    int GetButtonCount() const { return static_cast<int>(buttons.size()); }
    cocos2d::ui::Button* GetButton(int index) const { return buttons[index]; }

    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchCancelled(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

    float margin = 80;
    int titleFontSize = 60;
    cocos2d::ccColor3B titleColor{128, 128, 128};

private:
    void Close();

    std::vector<cocos2d::ui::Button*> buttons;  // children, in the order added
    cocos2d::CCNode* companion = nullptr;       // retained
    cocos2d::ui::Button* touched = nullptr;     // retained while pressed
    float scale = 1;
};
