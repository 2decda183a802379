#pragma once

#include "engine/core/CCLayer.h"

namespace cocos2d::ui {

class Widget;

// A layer that holds widget trees and hands them its touches: a touch goes to the topmost widget
// that takes it (see Widget), which then gets the touch's moves and its end. A touch no widget
// takes, or one an ancestor keeps out (CCNode::isTouchInNode), passes on to the handlers below.
class TouchGroup : public CCLayer {
public:
    CREATE_FUNC(TouchGroup);
    TouchGroup();
    ~TouchGroup() override;
    bool init() override;

    void addWidget(Widget* widget);
    void removeWidget(Widget* widget);
    void clear();
    Widget* getRootWidget() { return m_pRoot; }
    // Depth-first, first match.
    Widget* getWidgetByName(const char* name);
    Widget* getWidgetByTag(int tag);

    // A touch in progress is dropped: the dispatcher sends it no end once the group has left.
    void onExit() override;
    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;
    void ccTouchMoved(CCTouch* touch, CCEvent* event) override;
    void ccTouchEnded(CCTouch* touch, CCEvent* event) override;
    void ccTouchCancelled(CCTouch* touch, CCEvent* event) override;

private:
    void forget();

    Widget* m_pRoot = nullptr;
    Widget* m_pTouchedWidget = nullptr;  // retained while it holds the touch
};

}  // namespace cocos2d::ui
