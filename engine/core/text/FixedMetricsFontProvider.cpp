/*
 * Computes metrics and box glyphs from the font size alone, so equal sizes give equal results
 * whatever the font name or style.
 */
#include "engine/core/text/FixedMetricsFontProvider.h"

#include <cmath>

namespace cocos2d::text {

LineMetrics FixedMetricsFontProvider::lineMetrics(const FontSpec& font) {
    return {font.size, font.size * 1.2f};
}

float FixedMetricsFontProvider::advance(const FontSpec& font, char32_t codepoint) {
    return codepoint < 0x80 ? font.size * 0.5f : font.size;
}

bool FixedMetricsFontProvider::rasterize(const FontSpec& font, char32_t codepoint, GlyphBitmap& out) {
    if (codepoint == U' ' || codepoint == U'\t' || font.size < 1.0f) return false;
    out.width = static_cast<int>(std::floor(advance(font, codepoint)));
    out.height = static_cast<int>(std::floor(font.size * 0.8f));
    out.left = 0;
    // Puts the bottom edge on the baseline: at size 20 an ASCII box is 10 wide and 16 high.
    out.top = out.height;
    out.alpha.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height), 255);
    // Tiny sizes can round down to an empty box.
    return out.width > 0 && out.height > 0;
}

}  // namespace cocos2d::text
