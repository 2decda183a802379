#pragma once

#include "engine/core/extensions/CCScrollView.h"
#include "runtime/vqServiceSlot.h"

// The scroll view the program's lists are built on.
class vqScrollView : public cocos2d::extension::CCScrollView {
public:
    void setContentOffset(cocos2d::CCPoint offset, bool animated = false) override;
};

// Page and arrow keys move a scroll view by a share of its view, animated and kept within the content:
// back towards the top (vertical) or the left end, forward towards the bottom or the right end.
void ScrollViewBack(vqScrollView* view, float fraction);
void ScrollViewForward(vqScrollView* view, float fraction);

// The platform layer keeps the scroll views that the mouse wheel and the page keys move; it registers
// itself here. Until then registering does nothing.
class vqWheelScrollViews {
public:
    virtual ~vqWheelScrollViews() = default;
    virtual void Register(vqScrollView*, int /*priority*/) {}
    virtual void Unregister(vqScrollView*) {}
};

inline void RegisterWheelScrollView(vqScrollView* view, int priority)
{
    vqServiceSlot<vqWheelScrollViews>::get().Register(view, priority);
}

inline void UnregisterWheelScrollView(vqScrollView* view)
{
    vqServiceSlot<vqWheelScrollViews>::get().Unregister(view);
}
