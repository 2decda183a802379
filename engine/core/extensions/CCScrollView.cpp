/*
 * Moves a container node behind a clipped window in response to touches, glides and timed
 * animations. Touch handlers turn finger steps into offsets, limitOffset() bounds them and
 * moveContainer() applies and reports them. A released drag schedules deaccelerateScrolling(),
 * which hands over to relocateContainer() when it slows or meets an end. Timed scrolls and zooms
 * share the single m_animation record, so starting one replaces the other. Drawing is bracketed by
 * beforeDraw() and afterDraw(), which keep the scissor stack balanced.
 */
#include "engine/core/extensions/CCScrollView.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCEGLView.h"
#include "engine/core/CCTouch.h"
#include "engine/core/CCTouchDispatcher.h"
#include "engine/core/Renderer.h"

#include <algorithm>
#include <cmath>

namespace cocos2d::extension {

namespace {
// A touch becomes a drag after moving this far (inches).
constexpr float kMoveInch = 7.0f / 160.0f;
// A glide loses this share of its speed every frame and stops below this step (points).
constexpr float kDecelerationRate = 0.95f;
constexpr float kDecelerationStop = 1.0f;
constexpr float kBounceDuration = 0.15f;

// The drag distance for the current screen: 7 at 160 dpi, 14 at 320 dpi. A missing view or a
// density that is not positive counts as 160 dpi.
float dragThreshold() {
    CCEGLView* view = CCDirector::sharedDirector()->getOpenGLView();
    const float dpi = view ? view->getDPI() : 160.0f;
    return kMoveInch * (dpi > 0 ? dpi : 160.0f);
}
}  // namespace

// Shared by all scroll views, so a view can notice that another one is being dragged by the same
// touch.
bool CCScrollView::m_bTouchMovedAll = false;

CCScrollView* CCScrollView::create() {
    auto* view = new CCScrollView();
    if (view->init()) {
        view->autorelease();
        return view;
    }
    delete view;
    return nullptr;
}

CCScrollView* CCScrollView::create(CCSize size, CCNode* container) {
    auto* view = new CCScrollView();
    if (view->initWithViewSize(size, container)) {
        view->autorelease();
        return view;
    }
    delete view;
    return nullptr;
}

CCScrollView::CCScrollView() = default;

CCScrollView::~CCScrollView() {
    CC_SAFE_RELEASE(m_pContainer);
}

bool CCScrollView::init() {
    return initWithViewSize(CCSize(200, 200), nullptr);
}

bool CCScrollView::initWithViewSize(CCSize size, CCNode* container) {
    if (!CCLayer::init())
        return false;
    if (!container) {
        container = CCLayer::create();
        if (!container)
            return false;
        container->ignoreAnchorPointForPosition(false);
        container->setAnchorPoint(CCPointZero);
    }
    setContainer(container);
    setViewSize(size);
    setTouchEnabled(true);
    return true;
}

// Null or the current container is ignored. The view holds its own reference besides the one a
// parent holds on its child, so m_pContainer stays valid until it is replaced or the view is
// destroyed.
void CCScrollView::setContainer(CCNode* container) {
    if (!container || container == m_pContainer)
        return;
    if (m_pContainer) {
        CCLayer::removeChild(m_pContainer, true);
        m_pContainer->release();
    }
    m_pContainer = container;
    m_pContainer->retain();
    m_pContainer->ignoreAnchorPointForPosition(false);
    // With the anchor at zero the position is the container's lower left corner, which the offset
    // limits rely on.
    m_pContainer->setAnchorPoint(CCPointZero);
    m_pContainer->setPosition(CCPointZero);
    CCLayer::addChild(m_pContainer, 0, m_pContainer->getTag());
}

void CCScrollView::setViewSize(CCSize size) {
    m_tViewSize = size;
    // The qualified call sizes the view itself; the override below would resize the container
    // instead.
    CCLayer::setContentSize(size);
}

// Until a container exists the size is dropped, and getContentSize() answers with the layer's own.
void CCScrollView::setContentSize(const CCSize& size) {
    if (m_pContainer)
        m_pContainer->setContentSize(size);
}

const CCSize& CCScrollView::getContentSize() const {
    return m_pContainer ? m_pContainer->getContentSize() : CCLayer::getContentSize();
}

void CCScrollView::addChild(CCNode* child, int zOrder, int tag) {
    if (!child)
        return;
    // The container itself must go to the layer; anything else added later becomes scrolled
    // content.
    if (m_pContainer && child != m_pContainer) {
        m_pContainer->addChild(child, zOrder, tag);
    } else {
        CCLayer::addChild(child, zOrder, tag);
    }
}

CCPoint CCScrollView::getContentOffset() {
    return m_pContainer->getPosition();
}

// The offset at which the content's top right corner meets the view's. For a view 200 high and
// content 500 high at scale 1, y is -300; content 100 high gives +100.
CCPoint CCScrollView::minContainerOffset() {
    const CCSize& size = m_pContainer->getContentSize();
    return CCPoint(m_tViewSize.width - size.width * m_pContainer->getScaleX(),
                   m_tViewSize.height - size.height * m_pContainer->getScaleY());
}

CCPoint CCScrollView::maxContainerOffset() {
    return CCPointZero;
}

// Bounds both axes, which run in opposite directions. With a view of 200 and content of 500, x
// runs from 0 (start) to -300 (end) and y from -300 (start) to 0 (end). With content of 100, both
// y limits become 100 and both x limits 0, which pins it to the top left. An end is left open only
// if the caller allows it, the view bounces and that end's own switch is on.
CCPoint CCScrollView::limitOffset(const CCPoint& offset, bool allowOverScroll) {
    const CCPoint lo = minContainerOffset();
    const CCPoint hi = maxContainerOffset();
    // The beginning of the content shows at the highest x (its left edge) and the lowest y (its
    // top); content smaller than the view rests there.
    const float startX = hi.x;
    const float endX = std::min(lo.x, hi.x);
    const float startY = lo.y;
    const float endY = std::max(lo.y, hi.y);
    const bool over = allowOverScroll && m_bBounceable;
    CCPoint result = offset;
    if (!(over && m_bOverScrollStart)) {
        result.x = std::min(result.x, startX);
        result.y = std::max(result.y, startY);
    }
    if (!(over && m_bOverScrollEnd)) {
        result.x = std::max(result.x, endX);
        result.y = std::min(result.y, endY);
    }
    return result;
}

// The position is set before the reports, so the delegate and subclasses read the new offset.
void CCScrollView::moveContainer(const CCPoint& offset) {
    m_pContainer->setPosition(offset);
    if (m_pDelegate)
        m_pDelegate->scrollViewDidScroll(this);
    onScrollViewDidAction(kActionMoved);
}

void CCScrollView::setContentOffset(CCPoint offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kBounceDuration);
        return;
    }
    // A bounceable view takes the offset as given, even outside the limits. The animated path
    // above does not limit it in either case.
    if (!m_bBounceable)
        offset = limitOffset(offset, false);
    moveContainer(offset);
}

void CCScrollView::setContentOffsetInDuration(CCPoint offset, float dt) {
    // Ends a glide or an earlier animation first; otherwise two scheduled selectors would move the
    // container in the same frame.
    stopAnimations();
    m_animation = Animation{};
    m_animation.active = true;
    // A duration of zero or less finishes on the first scheduled frame, not inside this call.
    m_animation.duration = std::max(dt, 0.0f);
    m_animation.fromOffset = getContentOffset();
    m_animation.toOffset = offset;
    // Equal scales mark this as a plain scroll. setZoomScaleInDuration() changes toScale
    // afterwards to make it a zoom.
    m_animation.fromScale = m_animation.toScale = getZoomScale();
    schedule(schedule_selector(CCScrollView::performedAnimatedScroll));
}

void CCScrollView::performedAnimatedScroll(float dt) {
    if (!m_animation.active) {
        unschedule(schedule_selector(CCScrollView::performedAnimatedScroll));
        return;
    }
    m_animation.elapsed += dt;
    const float t =
        m_animation.duration > 0 ? std::min(1.0f, m_animation.elapsed / m_animation.duration) : 1.0f;
    // A copy, because the reports sent below can start a new animation that overwrites
    // m_animation.
    const Animation step = m_animation;
    if (t >= 1) {
        // Ended before the last move, so an animation started from that move's callbacks is not
        // cancelled here.
        m_animation.active = false;
        unschedule(schedule_selector(CCScrollView::performedAnimatedScroll));
    }
    // A zoom derives the offset from the scale, so toOffset is not used. For a scroll from 0 to
    // -300 over 0.15 s, the offset after 0.05 s is -100. At t = 1 the exact target is used, free
    // of rounding.
    if (step.fromScale != step.toScale) {
        setZoomScale(t >= 1 ? step.toScale : step.fromScale + (step.toScale - step.fromScale) * t);
    } else {
        moveContainer(t >= 1 ? step.toOffset : step.fromOffset + (step.toOffset - step.fromOffset) * t);
    }
    if (t >= 1 && step.settles)
        onScrollViewDidAction(kActionSettled);
}

// An animation cut short here does not report kActionSettled.
void CCScrollView::stopAnimations() {
    unschedule(schedule_selector(CCScrollView::deaccelerateScrolling));
    unschedule(schedule_selector(CCScrollView::performedAnimatedScroll));
    m_animation.active = false;
}

void CCScrollView::relocateContainer(bool animated) {
    const CCPoint now = getContentOffset();
    const CCPoint target = limitOffset(now, false);
    if (target == now) {
        // Already within the limits: rest is reported at once, so a glide that ends inside still
        // settles.
        onScrollViewDidAction(kActionSettled);
        return;
    }
    if (animated) {
        setContentOffsetInDuration(target, kBounceDuration);
        // Must follow the call above, which resets the whole animation record.
        m_animation.settles = true;
        return;
    }
    moveContainer(target);
    onScrollViewDidAction(kActionSettled);
}

// Unlike relocateContainer(), this does not report kActionSettled.
void CCScrollView::StopBounce() {
    stopAnimations();
    const CCPoint now = getContentOffset();
    const CCPoint target = limitOffset(now, false);
    if (target != now)
        moveContainer(target);
}

// One glide step per frame; the elapsed time is ignored, so the distance covered depends on the
// number of frames. A step of 10 falls to 1 or less after 45 frames.
void CCScrollView::deaccelerateScrolling(float) {
    // A new touch took hold of the content, so the glide gives way to it.
    if (m_bDragging) {
        unschedule(schedule_selector(CCScrollView::deaccelerateScrolling));
        return;
    }
    const CCPoint wanted = getContentOffset() + m_tScrollDistance;
    const CCPoint allowed = limitOffset(wanted, true);
    moveContainer(allowed);
    m_tScrollDistance = m_tScrollDistance * kDecelerationRate;
    const CCPoint inside = limitOffset(allowed, false);
    // Both axes must be slow; a glide fast along one of them goes on.
    const bool slow = std::fabs(m_tScrollDistance.x) <= kDecelerationStop &&
                      std::fabs(m_tScrollDistance.y) <= kDecelerationStop;
    // Gliding past an end stops the glide; the bounce brings the content back.
    if (slow || inside != allowed || allowed != wanted) {
        // Needed even though relocating stops animations, because relocateContainer() returns
        // early when the content is already in place.
        unschedule(schedule_selector(CCScrollView::deaccelerateScrolling));
        relocateContainer(true);
    }
}

void CCScrollView::setZoomScale(float scale) {
    // std::clamp requires its lower bound not to exceed the upper one, so a maximum below the
    // minimum is raised to it.
    scale = std::clamp(scale, m_fMinScale, std::max(m_fMinScale, m_fMaxScale));
    if (scale == m_pContainer->getScale())
        return;
    // Keep the content point in the middle of the view where it is.
    const CCPoint centre(m_tViewSize.width / 2, m_tViewSize.height / 2);
    // The content point under the middle is taken before scaling, then the container is shifted by
    // how far that point drifted. In a view 200 wide at offset 0, going from scale 1 to 2 puts
    // content x 100 at 200, so the container moves by -100.
    const CCPoint before = m_pContainer->convertToNodeSpace(convertToWorldSpace(centre));
    m_pContainer->setScale(scale);
    const CCPoint after = convertToNodeSpace(m_pContainer->convertToWorldSpace(before));
    m_pContainer->setPosition(m_pContainer->getPosition() + (centre - after));
    if (m_pDelegate)
        m_pDelegate->scrollViewDidZoom(this);
    // The position is already set; this sends the move reports. It is not limited here, so zooming
    // out can leave the content outside its offsets.
    moveContainer(m_pContainer->getPosition());
}

void CCScrollView::setZoomScale(float scale, bool animated) {
    if (animated) {
        setZoomScaleInDuration(scale, kBounceDuration);
    } else {
        setZoomScale(scale);
    }
}

float CCScrollView::getZoomScale() {
    return m_pContainer->getScale();
}

// The first call resets the record and schedules the steps, so the scale has to be set after it.
// The target is not clamped here but in setZoomScale() at each step.
void CCScrollView::setZoomScaleInDuration(float scale, float dt) {
    setContentOffsetInDuration(getContentOffset(), dt);
    m_animation.toScale = scale;
}

bool CCScrollView::isNodeVisible(CCNode* node) {
    const CCRect view = getViewRect();
    const CCRect box =
        CCRectApplyAffineTransform(CCRect(0, 0, node->getContentSize().width, node->getContentSize().height),
                                   node->nodeToWorldTransform());
    return view.intersectsRect(box);
}

// Two opposite corners are enough because both rectangles are upright boxes in world space.
bool CCScrollView::IsChildFullyVisible(CCNode* node) {
    const CCRect view = getViewRect();
    const CCRect box =
        CCRectApplyAffineTransform(CCRect(0, 0, node->getContentSize().width, node->getContentSize().height),
                                   node->nodeToWorldTransform());
    return view.containsPoint(box.origin) && view.containsPoint(CCPoint(box.getMaxX(), box.getMaxY()));
}

CCRect CCScrollView::getViewRect() {
    // Uses m_tViewSize because getContentSize() returns the container's size.
    return CCRectApplyAffineTransform(CCRect(0, 0, m_tViewSize.width, m_tViewSize.height),
                                      nodeToWorldTransform());
}

void CCScrollView::setTouchViewRect(const CCRect& rect, bool clip) {
    m_tTouchViewRect = rect;
    // A separate flag tells an empty rectangle, which refuses touches, from one that was never
    // set.
    m_bTouchViewRectSet = true;
    m_bClipToTouchViewRect = clip;
}

void CCScrollView::registerWithTouchDispatcher() {
    // Not swallowing: the rows inside get the same touch.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, getTouchPriority(), false);
}

bool CCScrollView::isTouchInNode(CCTouch* touch) {
    const CCPoint point = touch->getLocation();
    if (m_bTouchViewRectSet) {
        if (m_tTouchViewRect.size.width <= 0 || m_tTouchViewRect.size.height <= 0)
            return false;
        if (!m_tTouchViewRect.containsPoint(point))
            return false;
    }
    return getViewRect().containsPoint(point);
}

bool CCScrollView::ccTouchBegan(CCTouch* touch, CCEvent*) {
    // One touch is tracked at a time; a second finger is refused until the first is released.
    if (!isVisible() || m_pTouch)
        return false;
    // The touch must also lie inside each ancestor, so content scrolled out of an outer view's
    // window does not react.
    for (CCNode* node = this; node; node = node->getParent()) {
        if (!node->isTouchInNode(touch))
            return false;
    }
    m_bTouchMovedAll = false;
    m_pTouch = touch;
    // Kept in the view's own space, which does not shift as the container moves.
    m_tTouchPoint = convertTouchToNodeSpace(touch);
    m_bTouchMoved = false;
    m_bDragging = true;
    m_tScrollDistance = CCPointZero;
    return true;
}

void CCScrollView::ccTouchMoved(CCTouch* touch, CCEvent*) {
    if (touch != m_pTouch || !m_bDragging)
        return;
    const CCPoint point = convertTouchToNodeSpace(touch);
    CCPoint step = point - m_tTouchPoint;
    // Blocked axes are zeroed before the threshold test, so a sideways swipe on a vertical list
    // never becomes a drag.
    if (m_eDirection == kCCScrollViewDirectionVertical)
        step.x = 0;
    if (m_eDirection == kCCScrollViewDirectionHorizontal)
        step.y = 0;
    if (m_eDirection == kCCScrollViewDirectionNone)
        step = CCPointZero;
    if (!m_bTouchMoved) {
        // m_tTouchPoint is still the point where the touch began, so small steps add up. With a
        // threshold of 7, a finger at 4 does nothing and at 8 starts the drag.
        if (step.getLength() < dragThreshold())
            return;
        // The threshold only decides that this is a drag; the content starts moving from here.
        m_bTouchMoved = true;
        m_bTouchMovedAll = true;
        m_tTouchPoint = point;
        return;
    }
    m_tTouchPoint = point;
    m_tScrollDistance = step;
    moveContainer(limitOffset(getContentOffset() + step, true));
}

void CCScrollView::ccTouchEnded(CCTouch* touch, CCEvent*) {
    if (touch != m_pTouch)
        return;
    // Tested before endTouch(), which clears both flags. The glide starts with the last drag step;
    // if that is zero, its first frame just brings the content back within the limits.
    if (m_bDragging && m_bTouchMoved)
        schedule(schedule_selector(CCScrollView::deaccelerateScrolling));
    endTouch();
}

void CCScrollView::ccTouchCancelled(CCTouch* touch, CCEvent*) {
    if (touch != m_pTouch)
        return;
    endTouch();
    // A cancelled drag does not glide; the content goes straight back within its limits.
    relocateContainer(true);
}

void CCScrollView::endTouch() {
    m_pTouch = nullptr;
    // The drag is over: a glide that follows is no longer the user's touch moving.
    if (m_bTouchMoved)
        m_bTouchMovedAll = false;
    m_bDragging = false;
    m_bTouchMoved = false;
}

void CCScrollView::onExit() {
    // Without this the view would keep a pointer to an old touch, and ccTouchBegan() would refuse
    // new ones after the view is shown again.
    if (m_pTouch)
        endTouch();
    CCLayer::onExit();
}

void CCScrollView::visit() {
    if (!isVisible())
        return;
    beforeDraw();
    CCLayer::visit();
    afterDraw();
}

void CCScrollView::beforeDraw() {
    m_bScissorPushed = false;
    engine::Renderer* renderer = engine::Renderer::active();
    if (!renderer || !m_bClippingToBounds)
        return;
    CCRect box = getViewRect();
    // The intersection can only narrow the clip, so drawing never leaves the view's own rectangle.
    if (m_bTouchViewRectSet && m_bClipToTouchViewRect)
        box = box.intersection(m_tTouchViewRect);
    renderer->pushScissor(box);
    m_bScissorPushed = true;
}

void CCScrollView::afterDraw() {
    // Tests what was really pushed, not the clipping setting, so changing that setting while
    // children draw cannot unbalance the scissor stack.
    if (!m_bScissorPushed)
        return;
    if (engine::Renderer* renderer = engine::Renderer::active())
        renderer->popScissor();
    m_bScissorPushed = false;
}

}  // namespace cocos2d::extension
