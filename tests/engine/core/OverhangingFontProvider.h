#pragma once

#include "engine/core/text/FixedMetricsFontProvider.h"

namespace enginetest {

// Fixed metrics, except that "f" draws `kOverhang` pixels past its advance, as a slanted letter does in real
// fonts.
class OverhangingFontProvider : public cocos2d::text::FixedMetricsFontProvider {
public:
    static constexpr int kOverhang = 6;
    bool rasterize(const cocos2d::text::FontSpec& font, char32_t codepoint,
                   cocos2d::text::GlyphBitmap& out) override {
        if (!FixedMetricsFontProvider::rasterize(font, codepoint, out))
            return false;
        if (codepoint == U'f') {
            out.width += kOverhang;
            out.alpha.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height), 255);
        }
        return true;
    }
};

}  // namespace enginetest
