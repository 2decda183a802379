#pragma once

#include "engine/core/CCGeometry.h"

namespace cocos2d {
class CCLabelTTF;
}
class CVQLabelTTF;

// One-line label of the text, shortened to the longest prefix followed by "..." that fits maxWidth ("..."
// alone when not even one character does).
CVQLabelTTF* CreateEllipsisLabel(const char* text, bool bold, float fontSize, float maxWidth);
// Label wrapped at width, left and top aligned, shortened to the longest prefix followed by the suffix (none
// when null) whose height fits maxHeight.
cocos2d::CCLabelTTF* CreateHeightLimitedLabel(const char* text, float fontSize, int ignored,
                                              const char* suffix, float width, float maxHeight);
// Label of the box's size, centred, at the largest font size from fontSize up (in steps of five design
// units, below maxFontSize) at which the text is estimated to fit three quarters of the box.
CVQLabelTTF* CreateFontFittedLabel(const char* text, float fontSize, const cocos2d::CCSize& box,
                                   float maxFontSize);
