#pragma once

#include "engine/core/text/FontProvider.h"

namespace cocos2d::text {

// Metrics that do not depend on installed fonts: ASCII advances half an em, everything else one
// em, lines are 1.2 em high. Glyphs are drawn as solid boxes.
class FixedMetricsFontProvider : public FontProvider {
public:
    LineMetrics lineMetrics(const FontSpec& font) override;
    float advance(const FontSpec& font, char32_t codepoint) override;
    bool rasterize(const FontSpec& font, char32_t codepoint, GlyphBitmap& out) override;
};

}  // namespace cocos2d::text
