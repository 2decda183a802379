#pragma once

#include "engine/core/CCObject.h"
#include "features/news/vqNewsRecords.h"
#include "runtime/CVQEvent.h"
#include "ui/layers/CTouchNodeInfo.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCNode;
}
class CLCBase;

// The pop-up that shows every column of the portal as a box, the recommend box first, wrapping into
// further rows; the body grows to hold them. A box reports its column id (-1 for recommend) to the
// owner's handler as the event's user data.
class vqNewsColumnPicker {
public:
    using Entry = vqNewsColumnName;

    // A clone of the template added to the screen; null when the template lacks its parts. The boxes and
    // the close button report to the owner's event handler; the order button reports column id -2. The
    // picker takes every touch over the screen: its shade and body report to the touch handler, whose
    // tap on the picker itself (the shade) closes it.
    static CLCBase* Open(cocos2d::CCNode* screen, CLCBase* pickerTemplate, const std::vector<Entry>& entries,
                         int selectedColumnId, cocos2d::CCObject* owner, SEL_EventHandler handler,
                         SEL_TouchNodeHandler touched);

    static constexpr int kClose = -3;
    static constexpr int kOrder = -2;
};
