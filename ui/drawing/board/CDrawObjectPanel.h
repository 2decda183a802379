#pragma once

#include "engine/core/CCLayerColor.h"
#include "runtime/CVQEvent.h"
#include "ui/drawing/board/CDrawPainter.h"

namespace cocos2d {
class CCSprite;
}
class CDrawObjectBase;

// The layer of a board that holds its shapes and pictures. It gives a touch to the object under it, makes
// a new shape in the painter's shape modes, and shows a row of buttons (delete, fit width, scale, rotate)
// by an object that was tapped.
class CDrawObjectPanel : public cocos2d::CCLayerColor, public CDrawInterface, public CVQEvent {
public:
    static constexpr const char* kDeleteImage = "images/draws/delete.png";
    static constexpr const char* kFitWidthImage = "images/draws/fitwidth.png";
    static constexpr const char* kScaleImage = "images/draws/scale.png";
    static constexpr const char* kRotateImage = "images/draws/rotate.png";

    static CDrawObjectPanel* create();
    ~CDrawObjectPanel() override;
    bool init() override;

    bool SetSize(const cocos2d::CCSize& size) override;
    void Clear() override;
    void ClearRect(float, float, float, float) override {}
    bool TouchBegan(float x, float y) override;
    void TouchMoved(float x, float y) override;
    void TouchEnded(float x, float y) override;

    void ShowObjectMenu(CDrawObjectBase* object);
    void HideObjectMenu();

    CDrawObjectBase* GetMenuObject() const { return m_pMenuObject; }
    CDrawObjectBase* GetCurrentObject() const { return m_pCurrent; }
    // The shown menu buttons in the order delete, fit width, scale, rotate (null where absent).
    cocos2d::CCSprite* MenuButton(int index) const { return m_buttons[index]; }

private:
    enum { kDelete, kFitWidth, kScale, kRotate, kButtonCount };
    static bool Contains(cocos2d::CCSprite* button, const cocos2d::CCPoint& point);
    CDrawObjectBase* MakeShape(int mode);

    bool m_bHandled = false;
    CDrawObjectBase* m_pCurrent = nullptr;     // not retained
    CDrawObjectBase* m_pMenuObject = nullptr;  // not retained
    cocos2d::CCSprite* m_buttons[kButtonCount] = {};
    cocos2d::CCSprite* m_pPressed = nullptr;
    bool m_bScaleHeld = false;
    bool m_bRotateHeld = false;
    cocos2d::CCPoint m_lastTouch;
};
