#pragma once

#include "ui/layers/CCLayerRectangle.h"

// A framed rectangle with an inner bar showing a percentage (downloads, uploads, tasks).
class CProgressNode : public CCLayerRectangle {
public:
    CREATE_FUNC(CProgressNode);

    bool InitProgress(cocos2d::ccColor3B borderColor, cocos2d::ccColor3B frameColor,
                      cocos2d::ccColor3B barColor, cocos2d::CCSize size);
    // 0..100; callers keep it in range.
    void SetPercent(int percent);
    void setOpacity(cocos2d::GLubyte opacity) override;
    cocos2d::CCLayerColor* GetBar() const { return m_pBar; }

private:
    cocos2d::ccColor3B m_barColor{0, 0, 0};
    cocos2d::CCLayerColor* m_pBar = nullptr;  // a child
};

// A plain colour layer with an inner bar, for content controls. Takes no touches.
class CProgressBar : public cocos2d::CCLayerColor {
public:
    CREATE_FUNC(CProgressBar);

    // percent is clamped to 0..100.
    virtual bool InitWithSize(float width, float height, float percent);
    cocos2d::CCLayerColor* GetBar() const { return m_pBar; }

    cocos2d::ccColor3B backgroundColor{211, 211, 211};
    cocos2d::ccColor3B barColor{255, 0, 0};

private:
    cocos2d::CCLayerColor* m_pBar = nullptr;  // a child
};
