/*
 * Turns UTF-8 text into placed lines, and placed lines or single glyphs into RGBA pixels.
 * layoutText decodes the text, cuts it at newlines and hands each paragraph to LineBreaker, then
 * derives the block's size and offsets from the finished lines. renderText walks that block with
 * the same pen steps, so it needs the font and provider the layout was measured with. renderGlyphs
 * skips the layout and takes positions from its caller. Both drawing paths share allocate, which
 * fixes the picture's size, and blitGlyph, which clips to it.
 */
#include "engine/core/text/TextLayout.h"

#include "engine/core/image/ImageCodec.h"
#include "engine/core/text/Utf8.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace cocos2d::text {
namespace {

// Scripts written without spaces between words: a line may end after any of their characters.
bool breaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

bool isSpace(char32_t c) { return c == U' ' || c == U'\t'; }

// A run of spaces stays whole: in "a  b" the only break is before 'b', so the spaces end the upper
// line, where makeLine trims them.
bool canBreakBetween(char32_t before, char32_t after) {
    return (isSpace(before) && !isSpace(after)) || breaksAnywhere(before) || breaksAnywhere(after);
}

// Wraps one paragraph at a time for a fixed font and width. It holds references to the font and
// the provider, so both must outlive it.
class LineBreaker {
public:
    LineBreaker(const FontSpec& font, FontProvider& provider, float maxWidth)
        : font_(font), provider_(provider), maxWidth_(maxWidth) {}

    void addParagraph(const std::u32string& text, std::vector<TextLine>& lines) {
        // Measured once here, then shared by lineEnd, which looks for the break, and makeLine,
        // which sums the width.
        std::vector<float> advances(text.size());
        for (std::size_t i = 0; i < text.size(); ++i) advances[i] = provider_.advance(font_, text[i]);
        std::size_t start = 0;
        // The body runs at least once, so an empty paragraph still yields an empty line and keeps
        // its height in the block. While text is left, lineEnd returns an index beyond start,
        // which is what ends the loop.
        do {
            const std::size_t end = lineEnd(text, advances, start);
            lines.push_back(makeLine(text, advances, start, end));
            // Spaces after a break are dropped, so a wrapped line doesn't begin with a blank; the
            // paragraph's own leading spaces stay.
            start = end;
            while (start < text.size() && isSpace(text[start])) ++start;
        } while (start < text.size());
    }

private:
    // Returns the index one past the line's last character. With every advance 10 and a width of
    // 30, "ab cd" overflows at 'c' and breaks at 3, after the space; "abcd" has no break point and
    // is cut at 3, before 'd'. A first character wider than the box is still taken, or
    // addParagraph would never move on.
    std::size_t lineEnd(const std::u32string& text, const std::vector<float>& advances, std::size_t start) const {
        if (maxWidth_ <= 0) return text.size();
        float width = 0;
        std::size_t lastBreak = start;
        for (std::size_t i = start; i < text.size(); ++i) {
            // Spaces may hang past the edge; they are trimmed from the line.
            if (width + advances[i] > maxWidth_ && i > start && !isSpace(text[i])) {
                return lastBreak > start ? lastBreak : i;
            }
            width += advances[i];
            if (i + 1 < text.size() && canBreakBetween(text[i], text[i + 1])) lastBreak = i + 1;
        }
        return text.size();
    }

    // The width is summed after the trimming, so trailing spaces don't shift centred or
    // right-aligned text.
    TextLine makeLine(const std::u32string& text, const std::vector<float>& advances, std::size_t start,
                      std::size_t end) const {
        while (end > start && isSpace(text[end - 1])) --end;
        TextLine line;
        line.text = text.substr(start, end - start);
        for (std::size_t i = start; i < end; ++i) line.width += advances[i];
        return line;
    }

    const FontSpec& font_;
    FontProvider& provider_;
    float maxWidth_;
};

// Share of the free space that goes before the content. HAlign and VAlign use the same numbers, so
// one function serves both.
float alignFactor(int align) { return align == 1 ? 0.5f : align == 2 ? 1.0f : 0.0f; }

}  // namespace

TextBlock layoutText(std::string_view utf8, const FontSpec& font, FontProvider& provider, const TextBox& box) {
    TextBlock block;
    block.metrics = provider.lineMetrics(font);
    const std::u32string text = decodeUtf8(utf8);
    // No lines at all here, unlike a text of one newline, which gives two empty ones.
    if (text.empty()) {
        block.width = box.width;
        block.height = box.height;
        return block;
    }
    LineBreaker breaker(font, provider, box.width);
    std::size_t start = 0;
    while (true) {
        const std::size_t newline = text.find(U'\n', start);
        // substr stops at the end of the text when the count is npos, so the last paragraph needs
        // no separate case.
        std::u32string paragraph = text.substr(start, newline == std::u32string::npos ? newline : newline - start);
        if (!paragraph.empty() && paragraph.back() == U'\r') paragraph.pop_back();
        breaker.addParagraph(paragraph, block.lines);
        if (newline == std::u32string::npos) break;
        start = newline + 1;
    }
    float widest = 0;
    for (const auto& line : block.lines) widest = std::max(widest, line.width);
    const float textHeight = block.metrics.lineHeight * static_cast<float>(block.lines.size());
    block.width = box.width > 0 ? box.width : widest;
    block.height = box.height > 0 ? box.height : textHeight;
    for (auto& line : block.lines) {
        // In a block 100 wide, a line of 40 gets x = 30 when centred and 60 when right-aligned.
        line.x = (block.width - line.width) * alignFactor(static_cast<int>(box.hAlign));
    }
    // Negative when the text is higher than its box and not top-aligned: 60 centred in 20 starts
    // at -20, and blitGlyph drops the rows outside.
    block.top = (block.height - textHeight) * alignFactor(static_cast<int>(box.vAlign));
    return block;
}

namespace {

// Lays the glyph's coverage over the picture's alpha; a pixel it covers takes the colour when given.
void blitGlyph(TextBitmap& bitmap, const GlyphBitmap& glyph, int ox, int oy, const PlacedGlyph* colour) {
    for (int y = 0; y < glyph.height; ++y) {
        const int py = oy + y;
        if (py < 0 || py >= bitmap.height)
            continue;
        for (int x = 0; x < glyph.width; ++x) {
            const int px = ox + x;
            if (px < 0 || px >= bitmap.width)
                continue;
            const std::uint8_t coverage = glyph.alpha[static_cast<std::size_t>(y) * glyph.width + x];
            if (coverage == 0)
                continue;
            // Overlapping glyphs keep the stronger coverage instead of adding up: alpha 200 met by
            // coverage 120 keeps its alpha and colour. At equal coverage the later glyph's colour
            // wins.
            std::uint8_t* pixel = &bitmap.rgba[(static_cast<std::size_t>(py) * bitmap.width + px) * 4];
            if (colour && coverage >= pixel[3])
                pixel[0] = colour->r, pixel[1] = colour->g, pixel[2] = colour->b;
            pixel[3] = std::max(pixel[3], coverage);
        }
    }
}

bool allocate(TextBitmap& bitmap, int width, int height, std::uint8_t rgb) {
    // A refused size leaves the bitmap untouched, so the callers return it empty, with width and
    // height 0.
    if (!image::sizeAllowed(width, height))
        return false;
    bitmap.width = width;
    bitmap.height = height;
    const std::size_t pixels = static_cast<std::size_t>(width) * height;
    bitmap.rgba.resize(pixels * 4);
    // Whole pixels at a time: a byte loop over every channel costs more than the glyphs themselves.
    const std::uint8_t clear[4] = {rgb, rgb, rgb, 0};
    std::uint8_t* out = bitmap.rgba.data();
    for (std::size_t i = 0; i < pixels; ++i)
        std::memcpy(out + 4 * i, clear, 4);
    return true;
}

// The last inked glyph of a line, drawn ahead so that the picture can be made wide enough for it: a glyph
// may draw past its advance (a slanted letter), and the picture keeps that ink.
struct LastGlyph {
    std::size_t index = std::u32string::npos;
    bool inked = false;
    int right = 0;  // where its ink ends, in pixels from the picture's left
    GlyphBitmap glyph;
};

// Moves the pen just as renderText does, from line.x by each advance; the two must stay in step or
// the measured right edge won't match the drawn one.
LastGlyph lastGlyphOf(const TextLine& line, const FontSpec& font, FontProvider& provider) {
    LastGlyph last;
    float pen = line.x;
    float lastPen = 0;
    for (std::size_t i = 0; i < line.text.size(); ++i) {
        if (!isSpace(line.text[i])) {
            last.index = i;
            lastPen = pen;
        }
        pen += provider.advance(font, line.text[i]);
    }
    if (last.index != std::u32string::npos && provider.rasterize(font, line.text[last.index], last.glyph)) {
        last.inked = true;
        // A pen at 30.4 rounds to 30; with left 1 and width 14 the ink ends at 45.
        last.right = static_cast<int>(std::lround(lastPen)) + last.glyph.left + last.glyph.width;
    }
    return last;
}

}  // namespace

TextBitmap renderText(const TextBlock& block, const FontSpec& font, FontProvider& provider) {
    TextBitmap bitmap;
    std::vector<LastGlyph> lasts;
    lasts.reserve(block.lines.size());
    int width = static_cast<int>(std::ceil(block.width));
    for (const auto& line : block.lines) {
        lasts.push_back(lastGlyphOf(line, font, provider));
        width = std::max(width, lasts.back().right);
    }
    // Colour channels start white, so renderText passes blitGlyph no colour and only alpha is
    // written.
    if (!allocate(bitmap, width, static_cast<int>(std::ceil(block.height)), 255))
        return bitmap;
    // The baseline stays a float and is rounded per glyph, so fractions don't pile up: 15.2 with a
    // line height of 20.4 gives rows 15, 36 and 56.
    float baseline = block.top + block.metrics.ascent;
    GlyphBitmap drawn;
    for (std::size_t l = 0; l < block.lines.size(); ++l) {
        const TextLine& line = block.lines[l];
        float pen = line.x;
        for (std::size_t i = 0; i < line.text.size(); ++i) {
            const char32_t c = line.text[i];
            // lastGlyphOf has already drawn this glyph, so it is reused rather than rasterised
            // twice; without ink it is skipped, but the pen still moves.
            const bool isLast = i == lasts[l].index;
            const GlyphBitmap* glyph = isLast ? (lasts[l].inked ? &lasts[l].glyph : nullptr)
                                              : (provider.rasterize(font, c, drawn) ? &drawn : nullptr);
            if (glyph) {
                blitGlyph(bitmap, *glyph, static_cast<int>(std::lround(pen)) + glyph->left,
                          static_cast<int>(std::lround(baseline)) - glyph->top, nullptr);
            }
            pen += provider.advance(font, c);
        }
        baseline += block.metrics.lineHeight;
    }
    return bitmap;
}

TextBitmap renderGlyphs(const std::vector<PlacedGlyph>& glyphs, int width, int height, const FontSpec& font,
                        FontProvider& provider) {
    TextBitmap bitmap;
    // Pixels start with alpha 0, so the first glyph to cover one also sets its colour.
    if (!allocate(bitmap, width, height, 0))
        return bitmap;
    GlyphBitmap glyph;
    for (const PlacedGlyph& placed : glyphs) {
        if (provider.rasterize(font, placed.codepoint, glyph))
            blitGlyph(bitmap, glyph, placed.x + glyph.left, placed.baseline - glyph.top, &placed);
    }
    return bitmap;
}

}  // namespace cocos2d::text
