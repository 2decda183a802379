#pragma once

#include "ui/layers/CTouchLayerColor.h"

class LCSlideLayer;

// (target->*callback)(layer, outsideTouch, slidOut, value): a slide ended or a touch fell outside.
typedef void (cocos2d::CCObject::*SEL_SlideCallback)(LCSlideLayer* layer, int outsideTouch, int slidOut,
                                                     int value);
#define slide_selector(_SELECTOR) (SEL_SlideCallback)(&_SELECTOR)

// A touch layer that clips what its children draw to its own rectangle on screen, inside any outer clip.
class LCScissorLayer : public CTouchLayerColor {
public:
    struct Rect {
        cocos2d::CCPoint origin;
        cocos2d::CCSize size;
        cocos2d::ccColor3B color{0, 0, 0};
        cocos2d::GLubyte opacity = 0;
    };

    CREATE_FUNC(LCScissorLayer);

    virtual bool InitWithRect(const Rect& rect);
    virtual void BeginClip();
    virtual void EndClip();
    void visit() override;

    // The node's rectangle on screen, from its world position and the scales of it and its ancestors.
    static cocos2d::CCRect GetScreenRect(cocos2d::CCNode* node);
    // The clip inside an outer clip: their intersection, or the outer one alone when they do not meet.
    static cocos2d::CCRect NestedClip(const cocos2d::CCRect& outer, const cocos2d::CCRect& inner);

    // Receiver of the slide callback (not retained); set by owners.
    cocos2d::CCObject* callbackTarget = nullptr;
    SEL_SlideCallback callback = nullptr;
    int callbackValue = 0;

private:
    bool m_bClipPushed = false;
};
