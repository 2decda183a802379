#pragma once

#include "engine/core/text/FontProvider.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cocos2d::text {

enum class HAlign { Left = 0, Center = 1, Right = 2 };
enum class VAlign { Top = 0, Center = 1, Bottom = 2 };

struct TextLine {
    std::u32string text;
    float width = 0;
    // Offset of the line's left edge inside the box.
    float x = 0;
};

// Lines of a text placed in its box; y grows downwards from the box's top.
struct TextBlock {
    std::vector<TextLine> lines;
    float width = 0;
    float height = 0;
    float top = 0;  // where the first line starts
    LineMetrics metrics;
};

struct TextBox {
    float width = 0;   // 0: no wrapping, as wide as the widest line
    float height = 0;  // 0: as high as the lines
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
};

// Breaks the text into lines: at '\n', and when a box width is given, before the character that
// would overflow it, preferring the last break point: after spaces between words, and between
// any two characters of CJK scripts.
TextBlock layoutText(std::string_view utf8, const FontSpec& font, FontProvider& provider, const TextBox& box);

// Straight RGBA pixels of the laid-out text in white, with the glyph coverage as alpha. The picture is the
// block's size, wider where the ink of a line's last glyph runs past the block's right edge; the text sits
// where the layout put it either way.
struct TextBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};
TextBitmap renderText(const TextBlock& block, const FontSpec& font, FontProvider& provider);

// A glyph placed by its caller: the pen position on the baseline, in pixels from the picture's top left.
struct PlacedGlyph {
    char32_t codepoint = 0;
    int x = 0;
    int baseline = 0;
    std::uint8_t r = 255, g = 255, b = 255;
};
// Straight RGBA pixels of glyphs each in its own colour, cut at the picture's edges.
TextBitmap renderGlyphs(const std::vector<PlacedGlyph>& glyphs, int width, int height, const FontSpec& font,
                        FontProvider& provider);

}  // namespace cocos2d::text
