#pragma once

#include "features/teachtool/bars/vqBarPicture.h"

#include <cstdint>
#include <string>

struct vqBarColour {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
};

// The labels' colour on the menus' pictures.
constexpr vqBarColour kBarLabelColour{62, 64, 68};

// The text in bold "宋体" at that pixel size and colour, its coverage as alpha; false for an empty text or
// when no glyph could be measured.
bool vqMakeTextPicture(const std::string& text, float pixels, vqBarColour colour, vqBarPicture* out);

// A menu item's label: half the picture's height in size, left-aligned in a box from 4/17 of the width to
// 16/17 of it, centred on the picture's middle row; what overflows the box is cut.
bool vqDrawItemLabel(vqBarPicture* picture, const std::string& text, vqBarColour colour);

// The page text of the whiteboard's page item: white bold text centred on a band of the item's height in
// the bar's green, translucent unless high contrast is on.
bool vqMakePageNumberPicture(int current, int total, float scale, int height, bool highContrast,
                             vqBarPicture* out);
