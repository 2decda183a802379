#pragma once

#include "engine/core/CCLayer.h"

namespace cocos2d::extension {

enum CCScrollViewDirection {
    kCCScrollViewDirectionNone = -1,
    kCCScrollViewDirectionHorizontal = 0,
    kCCScrollViewDirectionVertical = 1,
    kCCScrollViewDirectionBoth = 2,
};

class CCScrollView;

class CCScrollViewDelegate {
public:
    virtual ~CCScrollViewDelegate() = default;
    // After every change of the offset, also during animated moves and deceleration.
    virtual void scrollViewDidScroll(CCScrollView* view) = 0;
    virtual void scrollViewDidZoom(CCScrollView* view) = 0;
};

// A window of viewSize onto a larger container node that the user drags. The container's position
// is the content offset; it normally stays between minContainerOffset() and maxContainerOffset(),
// and a bounceable view lets it be pulled beyond them and brings it back when released. A released
// drag glides on and slows down.
//
// A touch only counts as a drag once it has moved a small physical distance; from then on the
// view's touch-moved flag and the program-wide m_bTouchMovedAll are set until the touch ends, which
// is how lists (and the views inside them) tell a tap from a scroll. A new touch clears both.
//
// Every move of the content is reported through onScrollViewDidAction(kActionMoved); when the
// content comes to rest after a glide or a bounce, kActionSettled follows.
class CCScrollView : public CCLayer {
public:
    enum {
        kActionMoved = 1,
        kActionSettled = 3,
    };

    static CCScrollView* create();
    static CCScrollView* create(CCSize size, CCNode* container = nullptr);
    CCScrollView();
    ~CCScrollView() override;
    bool init() override;
    // A null container gets an empty layer.
    virtual bool initWithViewSize(CCSize size, CCNode* container = nullptr);

    // Offsets.
    virtual void setContentOffset(CCPoint offset, bool animated = false);
    CCPoint getContentOffset();
    // Moves there over dt seconds, reporting every frame, and ends exactly there.
    void setContentOffsetInDuration(CCPoint offset, float dt);
    virtual CCPoint minContainerOffset();
    virtual CCPoint maxContainerOffset();
    // Brings the container back within the offsets.
    virtual void relocateContainer(bool animated);
    // Stops gliding and any animated move, and puts the container within the offsets at once.
    void StopBounce();

    // Zoom, around the middle of the view.
    void setZoomScale(float scale);
    void setZoomScale(float scale, bool animated);
    float getZoomScale();
    void setZoomScaleInDuration(float scale, float dt);
    void setMinScale(float scale) { m_fMinScale = scale; }
    float getMinScale() const { return m_fMinScale; }
    void setMaxScale(float scale) { m_fMaxScale = scale; }
    float getMaxScale() const { return m_fMaxScale; }

    // Visibility of the container's children.
    bool isNodeVisible(CCNode* node);
    bool IsChildFullyVisible(CCNode* node);

    // Set-up.
    CCSize getViewSize() const { return m_tViewSize; }
    void setViewSize(CCSize size);
    CCNode* getContainer() { return m_pContainer; }
    void setContainer(CCNode* container);
    CCScrollViewDirection getDirection() const { return m_eDirection; }
    virtual void setDirection(CCScrollViewDirection direction) { m_eDirection = direction; }
    CCScrollViewDelegate* getDelegate() { return m_pDelegate; }
    void setDelegate(CCScrollViewDelegate* delegate) { m_pDelegate = delegate; }
    bool isBounceable() const { return m_bBounceable; }
    void setBounceable(bool bounceable) { m_bBounceable = bounceable; }
    // Whether a bounceable view may be pulled past the beginning of its content (the top of a
    // vertical list, the left of a horizontal one) or past its end. Both are on by default.
    void setOverScrollAtStart(bool on) { m_bOverScrollStart = on; }
    bool isOverScrollAtStart() const { return m_bOverScrollStart; }
    void setOverScrollAtEnd(bool on) { m_bOverScrollEnd = on; }
    bool isOverScrollAtEnd() const { return m_bOverScrollEnd; }
    bool isClippingToBounds() const { return m_bClippingToBounds; }
    void setClippingToBounds(bool clipping) { m_bClippingToBounds = clipping; }
    // Touches outside this rectangle (world space) are refused; an empty rectangle refuses all.
    // With clip, drawing is cut to it as well.
    void setTouchViewRect(const CCRect& rect, bool clip);
    const CCRect& getTouchViewRect() const { return m_tTouchViewRect; }

    bool isDragging() const { return m_bDragging; }
    bool isTouchMoved() const { return m_bTouchMoved; }
    // The last drag step (or the glide's current step).
    CCPoint getScrollDistance() const { return m_tScrollDistance; }
    static bool m_bTouchMovedAll;

    // Reports content moves (kActionMoved) and rest (kActionSettled); subclasses add their reactions.
    virtual void onScrollViewDidAction(int action) { CC_UNUSED_PARAM(action); }

    // Touch.
    void registerWithTouchDispatcher() override;
    bool isTouchInNode(CCTouch* touch) override;
    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;
    void ccTouchMoved(CCTouch* touch, CCEvent* event) override;
    void ccTouchEnded(CCTouch* touch, CCEvent* event) override;
    void ccTouchCancelled(CCTouch* touch, CCEvent* event) override;

    // The container's size.
    void setContentSize(const CCSize& size) override;
    const CCSize& getContentSize() const override;

    // Children go into the container.
    using CCLayer::addChild;
    void addChild(CCNode* child, int zOrder, int tag) override;

    // A touch in progress is forgotten.
    void onExit() override;
    void visit() override;
    // The clipping bracket around the children's drawing.
    virtual void beforeDraw();
    virtual void afterDraw();

    // Scheduled selectors: the glide after a drag and the animated moves.
    void deaccelerateScrolling(float dt);
    void performedAnimatedScroll(float dt);

protected:
    // The view's rectangle in world space.
    CCRect getViewRect();
    // The offset limited to what the view allows while dragging or gliding.
    CCPoint limitOffset(const CCPoint& offset, bool allowOverScroll);
    void moveContainer(const CCPoint& offset);
    // Forgets the tracked touch; the program-wide flag goes with the drag that set it.
    void endTouch();
    void stopAnimations();

    CCNode* m_pContainer = nullptr;
    CCScrollViewDelegate* m_pDelegate = nullptr;
    CCScrollViewDirection m_eDirection = kCCScrollViewDirectionBoth;
    CCSize m_tViewSize;
    bool m_bDragging = false;
    bool m_bTouchMoved = false;
    bool m_bBounceable = true;
    bool m_bOverScrollStart = true;
    bool m_bOverScrollEnd = true;
    bool m_bClippingToBounds = true;
    CCPoint m_tTouchPoint;
    CCPoint m_tScrollDistance;
    CCTouch* m_pTouch = nullptr;  // the touch being tracked (not retained; compared only)
    float m_fMinScale = 1;
    float m_fMaxScale = 1;
    CCRect m_tTouchViewRect;
    bool m_bTouchViewRectSet = false;
    bool m_bClipToTouchViewRect = false;
    bool m_bScissorPushed = false;

    struct Animation {
        bool active = false;
        bool settles = false;  // a relocation: report rest at its end
        float elapsed = 0;
        float duration = 0;
        CCPoint fromOffset, toOffset;
        float fromScale = 1, toScale = 1;
    } m_animation;
};

}  // namespace cocos2d::extension
