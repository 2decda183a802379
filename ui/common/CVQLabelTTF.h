#pragma once

#include "engine/core/CCLabelTTF.h"

// The program's styled label: bold with a chosen weight and italic are set before the first rendering.
class CVQLabelTTF : public cocos2d::CCLabelTTF {
public:
    static CVQLabelTTF* create(const char* text, const char* fontName, float fontSize,
                               const cocos2d::CCSize& dimensions, cocos2d::CCTextAlignment hAlignment,
                               cocos2d::CCVerticalTextAlignment vAlignment, bool bold, bool italic,
                               int boldWeight);
};
