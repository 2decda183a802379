#pragma once

#include "engine/core/CCNodeRGBA.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCEvent;
class CCTouch;
}  // namespace cocos2d

namespace cocos2d::ui {

// The touch event types a widget reports to its listener.
enum TouchEventType {
    TOUCH_EVENT_BEGAN = 0,
    TOUCH_EVENT_MOVED = 1,
    TOUCH_EVENT_ENDED = 2,
    TOUCH_EVENT_CANCELED = 3,
};

// Listeners take the event type as a plain int, as the screens' handlers declare it.
typedef void (CCObject::*SEL_TouchEvent)(CCObject* sender, int type);
#define toucheventselector(_SELECTOR) (cocos2d::ui::SEL_TouchEvent)(&_SELECTOR)

// A node of a layout tree: a named widget with a size, states and touch handling.
//
// The widget tree is the widgets added as children; the pictures and texts a widget shows are
// renderer nodes below them, which getChildren() leaves out. A child widget is placed relative to
// its parent widget's anchor point, so a panel's children keep their place whatever its anchor.
//
// Touch: a widget takes a touch when it is touch enabled, enabled, visible with all its ancestors,
// and the point lies inside it and inside every clipping ancestor. It then reports began (0), moved
// (1), and ended (2) when released over itself or cancelled (3) when released elsewhere.
class Widget : public CCRGBANode<CCNode> {
public:
    CREATE_FUNC(Widget);
    Widget();
    ~Widget() override;
    bool init() override;

    // The kind's name ("Button", "Layout", ...); the base answers "Widget".
    virtual std::string getDescription() const { return "Widget"; }

    void setName(const char* name) { m_name = name ? name : ""; }
    const char* getName() const { return m_name.c_str(); }

    // Widget tree.
    using CCNode::addChild;
    void addChild(CCNode* child, int zOrder, int tag) override;
    void removeChild(CCNode* child, bool cleanup) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    // The child widgets, in the order they were added.
    CCArray* getChildren() override { return m_pWidgetChildren; }
    // The direct child widget of that exact name, or null.
    Widget* getChildByName(const char* name);
    // The parent when it is a widget, else null.
    Widget* getWidgetParent();

    // Size. The content size is the widget size, or the natural size of what it shows (a text, a
    // picture) while it ignores the size it was given.
    virtual void setSize(const CCSize& size);
    const CCSize& getSize() const { return m_size; }
    virtual void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return m_bIgnoreSize; }
    CCAffineTransform nodeToParentTransform() override;

    // States.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return m_bEnabled; }
    // Not bright: the widget shows its disabled look; touch handling is unchanged.
    virtual void setBright(bool bright);
    bool isBright() const { return m_bBright; }
    virtual void setTouchEnabled(bool enabled) { m_bTouchEnabled = enabled; }
    bool isTouchEnabled() const { return m_bTouchEnabled; }
    bool isHighlighted() const { return m_bHighlighted; }

    void setColor(const ccColor3B& color) override;
    void setOpacity(GLubyte opacity) override;

    // Touch. The target is not retained: it is the screen that owns this widget.
    void addTouchEventListener(CCObject* target, SEL_TouchEvent selector);
    // Whether the world point lies inside the widget's rectangle.
    virtual bool hitTest(const CCPoint& worldPoint);
    // Whether a touch at the world point may start here (the touch rules above).
    bool canTakeTouchAt(const CCPoint& worldPoint);
    virtual bool onTouchBegan(CCTouch* touch, CCEvent* event);
    virtual void onTouchMoved(CCTouch* touch, CCEvent* event);
    virtual void onTouchEnded(CCTouch* touch, CCEvent* event);
    virtual void onTouchCancelled(CCTouch* touch, CCEvent* event);
    const CCPoint& getTouchStartPos() const { return m_touchStartPos; }
    const CCPoint& getTouchMovePos() const { return m_touchMovePos; }
    const CCPoint& getTouchEndPos() const { return m_touchEndPos; }

    // Whether this widget cuts its children to its rectangle (panels may).
    virtual bool isClippingEnabled() const { return false; }

protected:
    // Renderer nodes stay out of the widget tree; they are drawn below the child widgets.
    void addRenderer(CCNode* renderer, int zOrder = -1);
    // The natural size of what the widget shows, used while it ignores its given size.
    virtual CCSize naturalSize() { return m_size; }
    // Called after the content size changed: renderers follow it.
    virtual void onSizeChanged() {}
    // Called when bright, enabled or pressed changed: renderers show the matching look.
    virtual void onLookChanged() {}
    // Called after the colour or the opacity changed.
    virtual void onColorChanged() {}
    // A touch was released over the widget, after the ended event went out.
    virtual void onReleasedInside() {}
    // Dragging: the touch moved to a world point while the widget held it.
    virtual void onDragTo(const CCPoint& worldPoint) { CC_UNUSED_PARAM(worldPoint); }
    // Recomputes the content size from the given or the natural size.
    void updateContentSize();
    void pushEvent(int type);

    std::string m_name;
    CCSize m_size;
    bool m_bIgnoreSize = false;
    bool m_bEnabled = true;
    bool m_bBright = true;
    bool m_bTouchEnabled = false;
    bool m_bHighlighted = false;
    CCPoint m_touchStartPos;
    CCPoint m_touchMovePos;
    CCPoint m_touchEndPos;

private:
    CCArray* m_pWidgetChildren = nullptr;
    CCObject* m_pTouchTarget = nullptr;
    SEL_TouchEvent m_pfnTouchSelector = nullptr;
};

}  // namespace cocos2d::ui
