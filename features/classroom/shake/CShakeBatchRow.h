#pragma once

#include "runtime/CVQEvent.h"

#include <vector>

namespace cocos2d {
class CCNode;
class CCObject;
}  // namespace cocos2d

// The list rows of one batch of the random pick: its title with the flower icon (item value: the batch's
// index), a separator, the students' cards (item values: their user ids) and a spacer. Taps on the title
// and on a card reach the target as 2001 of a multi-node button.
class CShakeBatchRow {
public:
    struct Taps {
        cocos2d::CCObject* target;
        SEL_EventHandler onTitle;
        SEL_EventHandler onCard;
    };

    // Cards per row across width: at least 4, else as many 300-unit cards as fit.
    static int CardColumns(float width, float scale);
    // A card's width when columns cards share width with a sixth of a column between them.
    static float CardWidth(float width, int columns);
    static std::vector<cocos2d::CCNode*> Make(int index, const std::vector<int>& studentIds, float width,
                                              float scale, const Taps& taps);
};
