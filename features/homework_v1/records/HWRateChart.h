#pragma once

#include "engine/core/ccTypes.h"

#include <vector>

namespace cocos2d {
class CCSprite;
}

// The small chart behind a sent homework's details line: a white rounded box twice as wide as high with up
// to three bars from the bottom up, each as long as its rate of the inner width.
class HWRateChart {
public:
    struct Bar {
        int percent;
        cocos2d::ccColor3B colour;
    };
    // The chart of height `size` (its font size); null when nothing can be drawn.
    static cocos2d::CCSprite* Create(float size, const std::vector<Bar>& bars);
};
