#pragma once

#include "runtime/CVQEvent.h"
#include "ui/widgets/vqScrollView.h"

#include <cstdint>

// A scroll view that reports what the user does on it: taps, double taps, long presses, drags, scrolling
// and zoom. A drag that the view cannot follow (it is at its end) moves the enclosing current list
// ("curlistview") instead. An overlay laid over the view takes the touches first through its children.
//
// Events: 0 a tap that OnTap did not consume, 1 a touch ended after dragging the content, 2 the content
// scrolled, 3 it zoomed, 4 a double tap.
class CEventScrollView : public vqScrollView, public cocos2d::extension::CCScrollViewDelegate, public CVQEvent {
public:
    enum { kEventTap = 0, kEventDragEnded = 1, kEventScrolled = 2, kEventZoomed = 3, kEventDoubleTap = 4 };

    CREATE_FUNC(CEventScrollView);
    ~CEventScrollView() override;

    bool init() override;
    void visit() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchCancelled(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void scrollViewDidScroll(cocos2d::extension::CCScrollView* view) override;
    void scrollViewDidZoom(cocos2d::extension::CCScrollView* view) override;

    // A subclass answers true to consume a tap (world point).
    virtual bool OnTap(const cocos2d::CCPoint& point);
    // A touch began outside the view.
    virtual void OnTouchOutside() {}
    virtual void OnLongPress() {}
    // Removes the overlay from its parent and forgets it.
    virtual void CloseOverlay();

    // The overlay's children (touch delegates) are asked first for every touch; not retained here, its
    // parent keeps it.
    void SetOverlay(cocos2d::CCNode* overlay) { m_pOverlay = overlay; }
    cocos2d::CCNode* GetOverlay() const { return m_pOverlay; }
    void SetHitTestFirst(bool on) { m_bHitTestFirst = on; }
    void SetLongPressTime(int ms) { m_nLongPressTime = ms; }
    bool IsTouching() const { return m_bTouching; }
    // Where the current or last touch on the view is, in world space.
    const cocos2d::CCPoint& GetTouchPoint() const { return m_lastPoint; }

private:
    bool OfferToOverlay(cocos2d::CCTouch* touch, cocos2d::CCEvent* event);
    bool AncestorsContain(const cocos2d::CCPoint& world);
    bool IsDoubleTap(const cocos2d::CCPoint& world) const;
    // At its end the view hands the vertical movement to the enclosing current list.
    void PassMoveToList(const cocos2d::CCPoint& world);

    bool m_bTouching = false;
    bool m_bLongPressFired = false;
    int64_t m_nTouchStartTime = 0;
    cocos2d::CCPoint m_touchStart;
    cocos2d::CCPoint m_lastPoint;
    bool m_bHitTestFirst = true;
    int m_nLongPressTime = 500;
    bool m_bMoved = false;
    // The touch moved the enclosing list: its end is a drag, whatever the scroll views say.
    bool m_bMovedList = false;
    cocos2d::CCNode* m_pOverlay = nullptr;
    cocos2d::CCTouchDelegate* m_pCapturedChild = nullptr;
};
