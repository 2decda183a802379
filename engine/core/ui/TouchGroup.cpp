/*
 * Routes touches, one at a time, into a tree of widgets under one root panel. ccTouchBegan
 * searches the tree from front to back and keeps the taker in m_pTouchedWidget; moves, the end and
 * a cancel then go straight to that widget without a new search. The group holds a reference on it
 * until the touch ends or is dropped.
 */
#include "engine/core/ui/TouchGroup.h"

#include "engine/core/CCTouch.h"
#include "engine/core/ui/Layout.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace cocos2d::ui {

namespace {

// Child widgets from the front (drawn last) to the back.
std::vector<Widget*> frontToBack(Widget* parent) {
    std::vector<Widget*> widgets;
    for (CCObject* object : *parent->getChildren())
        widgets.push_back(static_cast<Widget*>(object));
    // Higher z order comes first, and on a tie the later arrival: A (z 0, arrival 1), B (z 0,
    // arrival 2) and C (z 1) give C, B, A.
    std::stable_sort(widgets.begin(), widgets.end(), [](Widget* a, Widget* b) {
        if (a->getZOrder() != b->getZOrder())
            return a->getZOrder() > b->getZOrder();
        return a->getOrderOfArrival() > b->getOrderOfArrival();
    });
    return widgets;
}

// The frontmost widget below `widget` (itself included) that takes the touch; children come
// before their parent since they are drawn over it. Hidden subtrees are skipped.
Widget* takeTouch(Widget* widget, CCTouch* touch, CCEvent* event) {
    if (!widget->isVisible())
        return nullptr;
    for (Widget* child : frontToBack(widget)) {
        if (Widget* taker = takeTouch(child, touch, event))
            return taker;
    }
    // onTouchBegan highlights the widget and sends its began event when it accepts, so it is asked
    // only after the children have refused, and the search stops at the first taker.
    return widget->onTouchBegan(touch, event) ? widget : nullptr;
}

// Tests a widget before its children, and children in the order of the child list, not by z order.
Widget* findWidget(Widget* widget, const std::function<bool(Widget*)>& match) {
    if (match(widget))
        return widget;
    for (CCObject* object : *widget->getChildren()) {
        if (Widget* found = findWidget(static_cast<Widget*>(object), match))
            return found;
    }
    return nullptr;
}

}  // namespace

TouchGroup::TouchGroup() = default;

TouchGroup::~TouchGroup() {
    CC_SAFE_RELEASE(m_pTouchedWidget);
}

bool TouchGroup::init() {
    if (!CCLayer::init())
        return false;
    m_pRoot = Layout::create();
    if (!m_pRoot)
        return false;
    // The node tree keeps the root alive; m_pRoot takes no reference of its own.
    addChild(m_pRoot);
    setTouchMode(kCCTouchesOneByOne);
    setTouchEnabled(true);
    return true;
}

void TouchGroup::addWidget(Widget* widget) {
    m_pRoot->addChild(widget);
}

void TouchGroup::removeWidget(Widget* widget) {
    m_pRoot->removeChild(widget, true);
}

void TouchGroup::clear() {
    m_pRoot->removeAllChildrenWithCleanup(true);
}

Widget* TouchGroup::getWidgetByName(const char* name) {
    if (!name)
        return nullptr;
    const std::string wanted = name;
    // The root is never a result, even when its own name matches.
    return findWidget(m_pRoot, [&](Widget* w) { return w != m_pRoot && wanted == w->getName(); });
}

Widget* TouchGroup::getWidgetByTag(int tag) {
    return findWidget(m_pRoot, [&](Widget* w) { return w != m_pRoot && w->getTag() == tag; });
}

void TouchGroup::onExit() {
    forget();
    CCLayer::onExit();
}

bool TouchGroup::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    // Gives up a widget still held from an earlier touch, whose reference would otherwise leak
    // when the pointer is overwritten below.
    forget();
    if (!isVisible())
        return false;
    // A container above may narrow where touches count (a scroll view shows part of its content).
    for (CCNode* node = this; node; node = node->getParent()) {
        if (!node->isTouchInNode(touch))
            return false;
    }
    Widget* taker = takeTouch(m_pRoot, touch, event);
    if (!taker)
        return false;
    m_pTouchedWidget = taker;
    // The widget stays valid for the later touch calls even if it is removed from the tree
    // meanwhile.
    m_pTouchedWidget->retain();
    return true;
}

void TouchGroup::ccTouchMoved(CCTouch* touch, CCEvent* event) {
    if (m_pTouchedWidget)
        m_pTouchedWidget->onTouchMoved(touch, event);
}

void TouchGroup::ccTouchEnded(CCTouch* touch, CCEvent* event) {
    Widget* widget = m_pTouchedWidget;
    // Cleared before the handler runs: if that leads to onExit or a new touch, forget does not
    // release this reference a second time.
    m_pTouchedWidget = nullptr;
    if (!widget)
        return;
    widget->onTouchEnded(touch, event);
    widget->release();
}

void TouchGroup::ccTouchCancelled(CCTouch* touch, CCEvent* event) {
    Widget* widget = m_pTouchedWidget;
    m_pTouchedWidget = nullptr;
    if (!widget)
        return;
    widget->onTouchCancelled(touch, event);
    widget->release();
}

void TouchGroup::forget() {
    // Only releases: the widget gets no ended or cancelled event from here.
    CC_SAFE_RELEASE_NULL(m_pTouchedWidget);
}

}  // namespace cocos2d::ui
