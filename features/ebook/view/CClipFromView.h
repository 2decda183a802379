#pragma once

#include "runtime/CVQEvent.h"
#include "ui/layers/CTouchLayerColor.h"

class CCLayerRectangle;
class CNodeView;

// The screen clip over the book: the teacher drags a rectangle, the picture under it is captured once
// and shown enlarged in a CNodeView. Fires 2001 when a drag ends (a handler answering true takes the
// rectangle over and nothing is captured) and 2002 when the clip ends, cancelled or its viewer closed.
class CClipFromView : public CTouchLayerColor, public CVQEvent {
public:
    static constexpr int kEventDragEnded = 2001;
    static constexpr int kEventEnded = 2002;
    // A rectangle whose larger side is shorter captures nothing.
    static constexpr float kMinSide = 10;

    static CClipFromView* create();
    int InitWithSize(const cocos2d::CCSize& size);
    // The rectangle dragged, in the overlay's space.
    cocos2d::CCRect GetRect() const;
    bool IsDone() const { return m_bDone; }
    CNodeView* GetViewer() const { return m_pViewer; }

    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchCancelled(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

private:
    CClipFromView() = default;
    void DrawOutlines();
    void RemoveOutlines();
    void Finish();
    bool Capture(const cocos2d::CCRect& rect);
    bool OnViewerEvent(int id, void* p1, void* p2, void* userData);
    void End();

    bool m_bDone = false;
    bool m_bTracking = false;
    cocos2d::CCPoint m_start, m_end;
    CCLayerRectangle* m_pOuter = nullptr;
    CCLayerRectangle* m_pInner = nullptr;
    CNodeView* m_pViewer = nullptr;  // a child once shown
};
