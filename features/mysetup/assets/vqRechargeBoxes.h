#pragma once

#include "engine/core/ccTypes.h"
#include "runtime/CVQEvent.h"

class CLCBase;
class CLCCheckButton;

// The nine choice boxes of the recharge layout, which the exchange and the coin top-up share: the page sets
// which one is checked, the chosen one's "Label_11" in the layout's selected colour, the others in the
// unselected one.
class vqRechargeBoxes {
public:
    static constexpr int kCount = 9;

    // Finds the boxes and their labels under root and sends their taps to handler with the box's place as
    // user data; false when one is missing.
    bool bind(CLCBase* root, cocos2d::CCObject* target, SEL_EventHandler handler);
    // Checks that box alone (-1: none).
    void choose(int box);
    // The first checked box, -1 for none.
    int checkedBox() const;
    CLCCheckButton* box(int place) const { return m_boxes[place]; }
    // The place a tap's user data names, -1 when it names none.
    static int PlaceOf(void* userData);

private:
    CLCCheckButton* m_boxes[kCount] = {};
    cocos2d::ccColor3B m_selectedColour = {0, 0, 0};
    cocos2d::ccColor3B m_unselectedColour = {0, 0, 0};
};
