#pragma once

#include "engine/core/CCLayer.h"

class CLCButton;

// Lets the user move the floating add button of the class-management home: a touch that begins on the
// button and moves carries it along, kept inside the screen; a touch that stays put clicks it.
class vqClassMgrAddButtonDrag : public cocos2d::CCLayer {
public:
    // Sees touches before the button.
    static constexpr int kTouchPriority = -11;
    // A touch that moves less than this (points) is a click.
    static constexpr float kClickSlop = 10;

    // The button and its panel stay owned by the screen, which holds this layer too.
    static vqClassMgrAddButtonDrag* create(CLCButton* button, cocos2d::CCNode* panel);

    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchCancelled(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

private:
    cocos2d::CCPoint Clamped(const cocos2d::CCPoint& location) const;
    CLCButton* m_pButton = nullptr;
    cocos2d::CCNode* m_pPanel = nullptr;
    cocos2d::CCPoint m_lastTouch;
    float m_fTravel = 0;
    bool m_bDragging = false;
};
