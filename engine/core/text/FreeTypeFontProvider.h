#pragma once

#include "engine/core/text/FontProvider.h"

#include <map>
#include <memory>
#include <string>
#include <tuple>

namespace cocos2d::text {

// Real fonts: fontconfig maps the family names the program asks for ("宋体", "Times New Roman")
// to installed files, FreeType measures and draws them; bold and italic are synthesised.
class FreeTypeFontProvider : public FontProvider {
public:
    // extraConfig: a fontconfig file with the program's aliases (may be empty).
    explicit FreeTypeFontProvider(const std::string& extraConfig = "");
    ~FreeTypeFontProvider() override;
    FreeTypeFontProvider(const FreeTypeFontProvider&) = delete;
    FreeTypeFontProvider& operator=(const FreeTypeFontProvider&) = delete;

    LineMetrics lineMetrics(const FontSpec& font) override;
    float advance(const FontSpec& font, char32_t codepoint) override;
    bool rasterize(const FontSpec& font, char32_t codepoint, GlyphBitmap& out) override;

    // The file fontconfig chose for a family; empty when none matched.
    std::string fileFor(const std::string& family);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace cocos2d::text
