#pragma once

#include "engine/core/ccTypes.h"

#include <cstddef>
#include <string>

// How a paragraph is shown and for whom: what a paragraph's header sets and the next paragraph carries on.
struct vqFormatTextStyle {
    std::string fontName = "宋体";
    int alignment = 1;  // 1 left, 2 centre, 3 right; any other value shows nothing
    float fontSize = 45;
    float lineGap = 45;
    cocos2d::ccColor3B colour = {0, 0, 0};
    std::string link;
    int filter = -1;  // the reader groups the paragraph is meant for (bits)
};

// Reads the header "<key=value;...>" at the start of text into style (keys without case; url, filter,
// fontsize, linegap, fontname, align, color); the parsing stops at a pair without "=", with an empty key or
// a key or value past 255 bytes, and what was read before applies. Answers the header's length in bytes
// with both brackets, 0 when text has none (no leading "<" or no ">").
size_t ParseFormatTextHeader(const std::string& text, vqFormatTextStyle* style);
