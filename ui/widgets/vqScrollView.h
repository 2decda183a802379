#pragma once

#include "engine/core/extensions/CCScrollView.h"
#include "runtime/CVQEvent.h"

// The scroll view the program's lists are built on.
class vqScrollView : public cocos2d::extension::CCScrollView {
public:
    CREATE_FUNC(vqScrollView);
    void setContentOffset(cocos2d::CCPoint offset, bool animated = false) override;
};

// Page and arrow keys move a scroll view by a share of its view, animated and kept within the content:
// back towards the top (vertical) or the left end, forward towards the bottom or the right end.
void ScrollViewBack(vqScrollView* view, float fraction);
void ScrollViewForward(vqScrollView* view, float fraction);
// The same move for a view that settles by itself (a pager on a whole page, a carousel on a centred item):
// the content goes by the share at once, then the view's own settling takes it on, animated.
void SettleViewByShare(cocos2d::extension::CCScrollView* view, float fraction, bool forward);

// Fired with (window message, key code, null) before the wheel and key scrolling handles a key; a screen
// that makes itself the handler and answers true keeps the key from the scroll views.
extern CVQEvent WheelScrollKeyEvent;
