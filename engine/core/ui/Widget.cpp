/*
 * Runs what widgets share: a list of child widgets beside the node tree, a content size taken from
 * the given or the natural size, state flags and touch handling. Setters store a value and then
 * call a hook such as onLookChanged, through which subclasses update what they draw. onTouchBegan
 * decides whether the widget takes a touch; the move, end and cancel methods do not check again,
 * so they are for a widget that accepted it.
 */
#include "engine/core/ui/Widget.h"

#include "engine/core/CCTouch.h"

#include <algorithm>

namespace cocos2d::ui {

Widget::Widget() = default;

Widget::~Widget() {
    CC_SAFE_RELEASE(m_pWidgetChildren);
}

bool Widget::init() {
    if (!CCNode::init())
        return false;
    m_pWidgetChildren = CCArray::create();
    // create returns an autoreleased array; this reference keeps it until the destructor.
    m_pWidgetChildren->retain();
    setAnchorPoint(CCPoint(0.5f, 0.5f));
    return true;
}

void Widget::addChild(CCNode* child, int zOrder, int tag) {
    if (!child || child == this)
        return;
    CCNode::addChild(child, zOrder, tag);
    // A child is listed only if it is a widget and the node tree has accepted it. Other nodes are
    // attached but stay out of getChildren.
    if (auto* widget = dynamic_cast<Widget*>(child); widget && widget->getParent() == this) {
        if (!m_pWidgetChildren->containsObject(widget))
            m_pWidgetChildren->addObject(widget);
    }
}

void Widget::addRenderer(CCNode* renderer, int zOrder) {
    // Calls the base class directly to bypass the child list.
    CCNode::addChild(renderer, zOrder, renderer->getTag());
}

void Widget::removeChild(CCNode* child, bool cleanup) {
    if (!child)
        return;
    // Keep the child alive until the node tree is done with it.
    child->retain();
    m_pWidgetChildren->removeObject(child);
    CCNode::removeChild(child, cleanup);
    child->release();
}

void Widget::removeAllChildrenWithCleanup(bool cleanup) {
    while (m_pWidgetChildren->count() > 0) {
        // Each removal shortens the list, which ends the loop. Renderers are not in it and stay
        // attached.
        removeChild(static_cast<CCNode*>(m_pWidgetChildren->lastObject()), cleanup);
    }
}

Widget* Widget::getChildByName(const char* name) {
    if (!name)
        return nullptr;
    for (CCObject* object : *m_pWidgetChildren) {
        auto* widget = static_cast<Widget*>(object);
        if (widget->m_name == name)
            return widget;
    }
    return nullptr;
}

Widget* Widget::getWidgetParent() {
    return dynamic_cast<Widget*>(getParent());
}

void Widget::setSize(const CCSize& size) {
    // Negative sides become 0. The size is stored even while the widget ignores it, and applies
    // once ignoring is turned off.
    m_size = CCSize(std::max(0.f, size.width), std::max(0.f, size.height));
    updateContentSize();
}

void Widget::ignoreContentAdaptWithSize(bool ignore) {
    m_bIgnoreSize = ignore;
    updateContentSize();
}

void Widget::updateContentSize() {
    setContentSize(m_bIgnoreSize ? naturalSize() : m_size);
    // Runs even when the size came out the same, so a new picture of equal size is still laid out.
    onSizeChanged();
}

CCAffineTransform Widget::nodeToParentTransform() {
    CCAffineTransform t = CCNode::nodeToParentTransform();
    if (Widget* parent = getWidgetParent()) {
        // Moves the child's origin from the parent's corner to its anchor point: in a parent of
        // 200 by 100 anchored at 0.5, 0.5, a child at 0, 0 lands on 100, 50.
        const CCPoint& offset = parent->getAnchorPointInPoints();
        t.tx += offset.x;
        t.ty += offset.y;
    }
    return t;
}

void Widget::setEnabled(bool enabled) {
    m_bEnabled = enabled;
    onLookChanged();
}

void Widget::setBright(bool bright) {
    m_bBright = bright;
    onLookChanged();
}

void Widget::setColor(const ccColor3B& color) {
    CCRGBANode<CCNode>::setColor(color);
    onColorChanged();
}

void Widget::setOpacity(GLubyte opacity) {
    CCRGBANode<CCNode>::setOpacity(opacity);
    onColorChanged();
}

void Widget::addTouchEventListener(CCObject* target, SEL_TouchEvent selector) {
    m_pTouchTarget = target;
    m_pfnTouchSelector = selector;
}

bool Widget::hitTest(const CCPoint& worldPoint) {
    const CCPoint local = convertToNodeSpace(worldPoint);
    const CCSize& size = getContentSize();
    return CCRect(0, 0, size.width, size.height).containsPoint(local);
}

bool Widget::canTakeTouchAt(const CCPoint& worldPoint) {
    if (!m_bTouchEnabled || !m_bEnabled || !hitTest(worldPoint))
        return false;
    // Starts at this widget so that its own visibility counts. Its rectangle was tested above, so
    // clipping is checked on ancestors only.
    for (CCNode* node = this; node; node = node->getParent()) {
        if (!node->isVisible())
            return false;
        auto* widget = dynamic_cast<Widget*>(node);
        if (widget && widget != this && widget->isClippingEnabled() && !widget->hitTest(worldPoint))
            return false;
    }
    return true;
}

bool Widget::onTouchBegan(CCTouch* touch, CCEvent*) {
    m_touchStartPos = touch->getLocation();
    if (!canTakeTouchAt(m_touchStartPos))
        return false;
    m_bHighlighted = true;
    onLookChanged();
    pushEvent(TOUCH_EVENT_BEGAN);
    return true;
}

void Widget::onTouchMoved(CCTouch* touch, CCEvent*) {
    m_touchMovePos = touch->getLocation();
    // Sliding off drops the pressed look and sliding back restores it; the widget keeps the touch
    // either way.
    m_bHighlighted = hitTest(m_touchMovePos);
    onLookChanged();
    // Comes before the moved event, so a handler for it reads the value already dragged, such as a
    // slider's percent.
    onDragTo(m_touchMovePos);
    pushEvent(TOUCH_EVENT_MOVED);
}

void Widget::onTouchEnded(CCTouch* touch, CCEvent*) {
    m_touchEndPos = touch->getLocation();
    // Judged at the release point: the last move may lie elsewhere.
    const bool inside = hitTest(m_touchEndPos);
    m_bHighlighted = false;
    onLookChanged();
    if (!inside) {
        pushEvent(TOUCH_EVENT_CANCELED);
        return;
    }
    // pushEvent's own retain ends before onReleasedInside runs, and the ended handler may have
    // removed the widget, so this one spans both calls.
    retain();
    pushEvent(TOUCH_EVENT_ENDED);
    onReleasedInside();
    release();
}

void Widget::onTouchCancelled(CCTouch* touch, CCEvent*) {
    m_touchEndPos = touch->getLocation();
    m_bHighlighted = false;
    onLookChanged();
    pushEvent(TOUCH_EVENT_CANCELED);
}

void Widget::pushEvent(int type) {
    if (!m_pTouchTarget || !m_pfnTouchSelector)
        return;
    // The handler may remove this widget from its parent.
    retain();
    (m_pTouchTarget->*m_pfnTouchSelector)(this, type);
    release();
}

}  // namespace cocos2d::ui
