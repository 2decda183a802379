#pragma once

#include "engine/core/CCGeometry.h"
#include "engine/core/CCObject.h"
#include "engine/core/ccTypes.h"

namespace cocos2d {
class CCSprite;
}
class CDrawBoard;

// The current drawing tool that every drawing surface reads. Its touches go to its board: modes 1 (eraser)
// and 2 (pen) to the board's drawing panel, the shape modes to its object panel.
class CDrawPainter : public cocos2d::CCObject {
public:
    enum Mode { kEraser = 1, kPen = 2, kIdle = 3, kLine = 4, kTriangle = 5, kRectangle = 6, kEllipse = 7 };
    static constexpr const char* kPenImage = "ui/teachtool/new/pen/pen.png";

    static CDrawPainter* create();
    ~CDrawPainter() override;

    // The pen image, made on first use; null when it cannot be loaded.
    cocos2d::CCSprite* PenSprite();

    // Routing to the board's panels; false without a board or panel, else the panel's answer.
    bool TouchBegan(float x, float y);
    void TouchMoved(float x, float y);
    void TouchEnded(float x, float y);

    int m_nId = 0;
    CDrawBoard* m_pBoard = nullptr;  // not retained
    int m_nTime = 0;
    cocos2d::CCSize m_eraserSize;
    float m_fWidth = 0.6f;
    cocos2d::ccColor3B m_colour;
    // Of the pen's strokes: a highlighter's lets the page show through.
    unsigned char m_opacity = 255;
    int m_nMode = kPen;
    bool m_bVariableWidth = true;

private:
    cocos2d::CCSprite* m_pPenSprite = nullptr;
};

// The six operations of every surface that receives strokes or shapes. It holds the painter.
class CDrawInterface {
public:
    CDrawInterface() = default;
    virtual ~CDrawInterface();
    CDrawInterface(const CDrawInterface&) = delete;
    CDrawInterface& operator=(const CDrawInterface&) = delete;

    void SetPainter(CDrawPainter* painter);
    CDrawPainter* GetPainter() const { return m_pPainter; }

    virtual bool SetSize(const cocos2d::CCSize& size) = 0;
    virtual void Clear() = 0;
    // The rectangle between two corners given in any order.
    virtual void ClearRect(float x1, float y1, float x2, float y2) = 0;
    virtual bool TouchBegan(float x, float y) = 0;
    virtual void TouchMoved(float x, float y) = 0;
    virtual void TouchEnded(float x, float y) = 0;

protected:
    CDrawPainter* m_pPainter = nullptr;
};
