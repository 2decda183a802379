#pragma once

#include "engine/core/CCGeometry.h"
#include "ui/drawing/board/CDrawPainter.h"
#include "ui/drawing/board/CPenSmoother.h"

#include <memory>
#include <vector>

namespace cocos2d {
class CCArray;
class CCSprite;
}
class CDrawLine;
class vqJson;

// The freehand drawing surface: turns the painter's touches into strokes, stamps the pen image along the
// smoothed samples, erases areas or whole strokes, keeps undo and redo, tracks the bounds of what it drew
// and saves its strokes as JSON. The pixels are the canvas's business (its virtual canvas operations).
class CDrawPanelBase : public CDrawInterface {
public:
    CDrawPanelBase();
    ~CDrawPanelBase() override;

    bool SetSize(const cocos2d::CCSize& size) override;
    void Clear() override;
    bool TouchBegan(float x, float y) override;
    void TouchMoved(float x, float y) override;
    void TouchEnded(float x, float y) override;

    bool Undo();
    bool Redo();
    virtual void Scale(float factor);
    // A new, autoreleased panel of the same canvas kind.
    virtual CDrawPanelBase* CreateSame() = 0;
    virtual bool LoadJson(vqJson* json, float xFactor, float yFactor);
    virtual bool SaveJson(vqJson* json);
    virtual void Redraw();
    virtual CDrawPanelBase* Clone();

    const cocos2d::CCSize& GetSize() const { return m_size; }
    cocos2d::CCArray* Strokes() const { return m_pStrokes; }
    cocos2d::CCArray* RedoList() const { return m_pRedo; }
    CDrawLine* CurrentStroke() const { return m_pCurrent; }
    const cocos2d::CCPoint& MinCorner() const { return m_min; }
    const cocos2d::CCPoint& MaxCorner() const { return m_max; }
    bool IsDirty() const { return m_bDirty; }
    // The opacity the canvas shows at: that of the panel's pen strokes. Stamps overlap along a stroke, so
    // a translucent stroke is stamped whole and shown through; boards keep each stroke in a panel of its
    // own, so the strokes of one panel share one opacity.
    unsigned char Opacity() const;

protected:
    // The canvas operations.
    virtual void ReleaseCanvas() {}
    virtual bool EnsureCanvas() = 0;
    virtual void BeginStamps() = 0;
    virtual void EndStamps() = 0;
    // The sprite, already coloured and scaled, centred at the point.
    virtual void StampSprite(cocos2d::CCSprite* sprite, const cocos2d::CCPoint& point) = 0;
    virtual void BeginErase() = 0;
    virtual void EndErase() = 0;
    virtual void EraseRect(float x, float y, float width, float height) = 0;
    virtual void StampPolyline(const std::vector<float>& xs, const std::vector<float>& ys,
                               const std::vector<float>& sizes);

    cocos2d::CCSize m_size;

private:
    void AddPoint(float x, float y);
    void SetCurrent(CDrawLine* stroke);
    void CommitCurrent();
    void RenderPen();
    void RenderEraser();
    void MarkStrokesAlong(const cocos2d::CCPoint& from, const cocos2d::CCPoint& to);
    bool RemoveMarkedStrokes();
    bool OutsideBounds(const cocos2d::CCPoint& from, const cocos2d::CCPoint& to, float margin) const;

    bool m_bDirty = false;
    bool m_bOffsetMode = false;
    cocos2d::CCPoint m_min{100000000, 100000000};
    cocos2d::CCPoint m_max{0, 0};
    cocos2d::CCArray* m_pStrokes = nullptr;
    cocos2d::CCArray* m_pRedo = nullptr;
    CDrawLine* m_pCurrent = nullptr;
    std::unique_ptr<CPenSmoother> m_pSmoother;
    size_t m_nSamplesStamped = 0;
    cocos2d::CCPoint m_lastStamp;
    float m_fLastStampSize = 0;
    int m_nStamps = 0;
    bool m_bDrawing = false;
    bool m_bFinishing = false;
};
