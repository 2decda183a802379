#pragma once

#include "engine/core/CCGeometry.h"

#include <functional>

// Measures text the way a label lays it out: dimensions (0, 0) measure one line, a width with height 0
// measures the text wrapped at that width. *inOutSize becomes the label's size; unchanged when the label
// cannot be made.
void MeasureText(const char* text, const char* fontName, float fontSize, cocos2d::CCSize* inOutSize);

// How many leading UTF-8 characters of text, followed by suffix, fit in maxWidth (one line when maxHeight
// <= 0, else wrapped at maxWidth within maxHeight). The whole text fits without the suffix and gives its
// character count unless skipWholeTest. Never below minChars; a width of 0 or below gives minChars. Callers
// cut the text to the result and append the suffix when it is below the text's length.
int FitTextCharCount(const char* text, const char* fontName, float fontSize, float maxWidth, float maxHeight,
                     int minChars, const char* suffix, bool skipWholeTest);

// The largest count between low and high (both excluded) for which fits holds, found by halving; low when
// none. fits must hold for every count below one for which it holds, as measured sizes of prefixes do.
int LongestFittingCount(int low, int high, const std::function<bool(int)>& fits);
