#pragma once

#include "engine/core/ccTypes.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCLabelTTF;
class CCLayer;
class CCNode;
}  // namespace cocos2d

// The pieces formulas are typeset from: text labels anchored at their lower-left corner, strung into rows.

// A label of the text in the formula font.
cocos2d::CCLabelTTF* CreateMathLabel(const char* text, const cocos2d::ccColor3B& colour, float fontSize);
// A label of the number as FormatAxisNumber writes it.
cocos2d::CCLabelTTF* CreateNumberLabel(const cocos2d::ccColor3B& colour, float value, float fontSize);
// The value in a printf format for one number, in a text that grows to fit.
std::string FormatText(const char* format, double value);
// The number with the fewest decimals (up to four) that show it, else in exponent form.
std::string FormatAxisNumber(float value);
// The nodes side by side, each centred vertically in the tallest one's height.
cocos2d::CCLayer* LayoutLabelRow(const std::vector<cocos2d::CCNode*>& nodes);
// A layer holding the base and, raised by `raise` of the base's height, the exponent after it.
cocos2d::CCLayer* LayoutRaised(cocos2d::CCNode* base, cocos2d::CCNode* exponent, float raise);
