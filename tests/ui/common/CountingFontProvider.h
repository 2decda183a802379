#pragma once

#include "engine/core/text/FixedMetricsFontProvider.h"
#include "engine/core/text/FontProvider.h"

#include <memory>

namespace uicommontest {

// The fixed-metrics font that counts the glyphs it draws: a label of one character drawn once counts one.
class CountingFontProvider : public cocos2d::text::FixedMetricsFontProvider {
public:
    bool rasterize(const cocos2d::text::FontSpec& font, char32_t codepoint,
                   cocos2d::text::GlyphBitmap& out) override {
        ++drawn;
        return FixedMetricsFontProvider::rasterize(font, codepoint, out);
    }

    // Installs a counting provider in place of the harness's; returns it.
    static std::shared_ptr<CountingFontProvider> install() {
        auto provider = std::make_shared<CountingFontProvider>();
        cocos2d::text::setFontProvider(provider);
        return provider;
    }

    int drawn = 0;
};

}  // namespace uicommontest
