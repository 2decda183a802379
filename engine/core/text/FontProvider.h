#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace cocos2d::text {

struct FontSpec {
    std::string name;
    float size = 12.0f;
    bool bold = false;
    bool italic = false;
    int weight = 400;
};

// Alpha coverage of one glyph, rows top to bottom; `left`/`top` place it from the pen position on
// the baseline (top is the distance above the baseline).
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    std::vector<std::uint8_t> alpha;
};

struct LineMetrics {
    float ascent = 0;
    float lineHeight = 0;
};

// Measures and draws glyphs for the labels. Used on the UI thread only.
class FontProvider {
public:
    virtual ~FontProvider() = default;
    virtual LineMetrics lineMetrics(const FontSpec& font) = 0;
    virtual float advance(const FontSpec& font, char32_t codepoint) = 0;
    // False when the glyph has no pixels (spaces); the advance still applies.
    virtual bool rasterize(const FontSpec& font, char32_t codepoint, GlyphBitmap& out) = 0;
};

// The provider labels use; the FreeType provider unless another was installed.
FontProvider& fontProvider();
void setFontProvider(std::shared_ptr<FontProvider> provider);

}  // namespace cocos2d::text
