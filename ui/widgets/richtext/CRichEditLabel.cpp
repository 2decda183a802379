/*
 * Measures plain text one character at a time, wraps it with the same WrapRichEditParagraph
 * template that the editor uses, and paints the result into a single texture. Reset fixes the font
 * size, Append measures with that size and stores one Char per character, and Layout turns the
 * stored widths into positions, so the calls must come in that order. Layout only marks the
 * picture as pending; drawPicture makes the texture later from the same positions. Leaving the
 * scene drops the texture and marks it pending again, while the characters and their layout stay.
 */
#include "ui/widgets/richtext/CRichEditLabel.h"

#include "base/vqText.h"
#include "engine/core/CCTexture2D.h"
#include "engine/core/image/ImageCodec.h"
#include "engine/core/text/FontProvider.h"
#include "engine/core/text/TextLayout.h"
#include "ui/common/vqLabelCache.h"
#include "ui/widgets/richtext/CRECIBase.h"
#include "ui/widgets/richtext/CRichEditBase.h"
#include "ui/widgets/richtext/CRichEditWrap.h"

#include <algorithm>
#include <cmath>

using namespace cocos2d;

namespace {

// The font of the editor's character labels, whose sizes are whole numbers.
text::FontSpec LabelFont(float fontSize) {
    text::FontSpec font;
    font.name = CRichEditBase::kDefaultFontName;
    // The fraction is dropped, so 17.6 measures and draws as 17; zero or a negative size becomes
    // 0.
    font.size = fontSize > 0 ? std::trunc(fontSize) : 0;
    font.weight = kLabelBoldWeight;
    return font;
}

// A label trims a space to nothing; in running text the editor gives it the font's advance.
float CharWidth(char32_t c, const text::FontSpec& labelFont, float fontSize) {
    text::FontProvider& provider = text::fontProvider();
    // A space is given width 0 here to force the fallback below, which measures at the untruncated
    // size and without the label weight. Other characters whose label advance is not positive take
    // the same path.
    const float width = c == U' ' ? 0 : provider.advance(labelFont, c);
    if (width > 0)
        return width;
    text::FontSpec spaceFont;
    spaceFont.name = labelFont.name;
    spaceFont.size = fontSize;
    return provider.advance(spaceFont, c);
}

// The code point of one whole character of length bytes.
char32_t DecodeChar(const char* bytes, int length) {
    static constexpr unsigned char kLeadMasks[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    // The mask strips the length bits of the lead byte and each later byte adds six bits. For E4
    // B8 AD, length 3: E4 & 0F = 4, then 0x138 after B8, then 0x4E2D after AD.
    char32_t c = static_cast<unsigned char>(bytes[0]) & kLeadMasks[std::min(length, 4)];
    for (int i = 1; i < length; ++i)
        c = (c << 6) | (static_cast<unsigned char>(bytes[i]) & 0x3F);
    return c;
}

}  // namespace

// The characters as the editor's wrapping sees them.
struct CRichEditLabel::Items {
    CRichEditLabel& label;
    // For each character, the distance from the top of the text down to the bottom of its visual
    // line. Layout flips these into upward positions once the full height is known.
    std::vector<float> bottoms;

    int count() const { return label.GetCharCount(); }
    float width(int i) const { return label.m_chars[static_cast<size_t>(i)].width; }
    float height(int) const { return label.m_charHeight; }
    bool isWord(int i) const { return label.m_chars[static_cast<size_t>(i)].word; }
    bool isMark(int i) const {
        // The index may be one past the last character; nothing stands there, so it is no mark.
        if (i >= count())
            return false;
        const Char& c = label.m_chars[static_cast<size_t>(i)];
        return CRichEditBase::IsMarkSymbol(label.m_text.substr(c.offset, c.length));
    }
    bool isItalic(int) const { return false; }
    void place(int i, float x, const CCSize&) { label.m_chars[static_cast<size_t>(i)].position.x = x; }
    // The range is half open. The height argument is unused because y, the running height given to
    // the wrap, already says where the line ends.
    void endVisualLine(int first, int last, float) {
        for (int i = first; i < last; ++i)
            bottoms[static_cast<size_t>(i)] = y;
    }
    float y = 0;
};

// The label comes back autoreleased, so a caller that keeps it must retain it or add it to a
// parent. A failed init gives null.
CRichEditLabel* CRichEditLabel::create() {
    auto* label = new CRichEditLabel();
    if (!label->init()) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

bool CRichEditLabel::init() {
    // Items::isMark consults the mark symbols during Layout, so they are read before any text can
    // arrive.
    CRichEditBase::LoadMarkSymbols();
    return CCPictureSprite::initWithTexture(nullptr, CCRectZero, false);
}

void CRichEditLabel::Reset(float fontSize, float viewWidth, int maxItems) {
    m_text.clear();
    m_chars.clear();
    m_fontSize = fontSize;
    m_viewWidth = viewWidth;
    m_maxItems = maxItems;
    m_textHeight = 0;
    // With nothing pending and no texture, the label stays blank until the next Layout.
    setPicturePending(false);
    setTexture(nullptr);
    setTextureRect(CCRectZero, false, CCSizeZero);
}

void CRichEditLabel::Append(const std::string& utf8, ccColor3B colour) {
    const text::FontSpec font = LabelFont(m_fontSize);
    const int size = static_cast<int>(utf8.size());
    for (int offset = 0; offset < size;) {
        // The limit counts everything held since Reset, not this call alone: with a limit of 5 and
        // 3 characters held, two more are taken and the rest is dropped.
        if (m_maxItems > 0 && GetCharCount() >= m_maxItems)
            return;
        const char* bytes = utf8.data() + offset;
        const int length = vq_utf8_whole_char_size(bytes, size - offset);
        // Bytes that form no whole character end the call; the characters read before them stay.
        if (length <= 0)
            return;
        Char added;
        added.codepoint = DecodeChar(bytes, length);
        // The offset counts from the start of m_text, not of this run, so isMark can find the
        // bytes whichever run they came in.
        added.offset = m_text.size();
        added.length = static_cast<size_t>(length);
        added.colour = colour;
        added.width = CharWidth(added.codepoint, font, m_fontSize);
        added.word = CRichEditBase::IsWordChar(bytes, added.length);
        m_text.append(bytes, added.length);
        m_chars.push_back(added);
        offset += length;
    }
}

void CRichEditLabel::Layout(float minHeight) {
    const text::FontSpec font = LabelFont(m_fontSize);
    const text::LineMetrics metrics = text::fontProvider().lineMetrics(font);
    m_charHeight = metrics.lineHeight + CRECIText::kHeightPad;
    m_ascent = metrics.ascent;
    const CRichEditWrapSpacing spacing{m_viewWidth,
                                       CRichEditBase::kCharSpacingRatio * m_fontSize,
                                       CRichEditBase::kLineSpacingRatio * m_fontSize,
                                       m_fontSize,
                                       true,
                                       true,
                                       0};
    Items items{*this, std::vector<float>(m_chars.size())};
    const CRichEditWrapEnd last = WrapRichEditParagraph(items, spacing, items.y);
    // The wrap leaves the last visual line open: its height is added and its characters get their
    // bottom here.
    items.y += last.height;
    items.endVisualLine(last.start, GetCharCount(), last.height);
    m_textHeight = items.y + spacing.lineSpacing;
    // Positions change from down-from-the-top to up-from-the-bottom. With height 60, a line bottom
    // at 26 becomes y 34. Room added by minHeight therefore falls below the text.
    const float height = std::max(minHeight, m_textHeight);
    for (size_t i = 0; i < m_chars.size(); ++i)
        m_chars[i].position.y = height - items.bottoms[i];

    setTexture(nullptr);
    // The picture ends where the last pixel of a character's label would.
    float right = 0;
    // Uses the same rounding as drawPicture, so the last glyph fits. With x 10.5 and width 7.2 the
    // glyph starts at pixel 10 and the picture reaches 18.
    for (const Char& c : m_chars)
        if (c.position.x < m_viewWidth)
            right = std::max(right, std::ceil(c.position.x - 0.5f) + std::ceil(c.width));
    const int pixelsWide = static_cast<int>(std::min(std::ceil(m_viewWidth), right));
    const int pixelsHigh = static_cast<int>(std::ceil(height));
    setPicturePending(!m_chars.empty() && pixelsWide > 0 && pixelsHigh > 0 &&
                      image::sizeAllowed(pixelsWide, pixelsHigh));
    const CCRect rect = isPicturePending()
                            ? CCRect(0, 0, static_cast<float>(pixelsWide), static_cast<float>(pixelsHigh))
                            : CCRectZero;
    // The rectangle covers just the drawn pixels, but the content size is the full view width, so
    // measuring works even when no picture is pending.
    setTextureRect(rect, false, CCSize(m_viewWidth, height));
}

void CRichEditLabel::onExit() {
    CCPictureSprite::onExit();
    // A label that was never drawn has no texture and keeps its pending state as it was.
    if (m_pobTexture) {
        setTexture(nullptr);
        setPicturePending(true);
    }
}

CCPoint CRichEditLabel::GetCharPosition(int index) const {
    return index >= 0 && index < GetCharCount() ? m_chars[static_cast<size_t>(index)].position : CCPointZero;
}

// Each character on the pixels the editor's label of it covers: that label's picture (its line height,
// in whole pixels) stands on the item's bottom with the glyph on its baseline, and a pixel shows the
// texel its centre falls in, so an edge at a fraction of a pixel takes the next pixel whose centre it
// reaches. Characters past the view's right edge are cut, as the editor's view cuts them.
bool CRichEditLabel::drawPicture() {
    const int width = static_cast<int>(m_obRect.size.width);
    const int height = static_cast<int>(m_obRect.size.height);
    const float labelPixelsHigh = std::ceil(m_charHeight - CRECIText::kHeightPad);
    const int ascent = static_cast<int>(std::lround(m_ascent));
    std::vector<text::PlacedGlyph> glyphs;
    glyphs.reserve(m_chars.size());
    for (const Char& c : m_chars) {
        if (c.position.x >= m_viewWidth)
            continue;
        text::PlacedGlyph glyph;
        glyph.codepoint = c.codepoint;
        glyph.x = static_cast<int>(std::ceil(c.position.x - 0.5f));
        // Rows count from the bottom here and from the top in the bitmap. With y 34, a label 24
        // pixels high and a picture of 60, the top row is ceil(56.5) = 57 and the baseline is 60 -
        // 1 - 57 = 2 rows plus the ascent.
        const int labelTopRow = static_cast<int>(std::ceil(c.position.y + labelPixelsHigh - 1.5f));
        glyph.baseline = height - 1 - labelTopRow + ascent;
        glyph.r = c.colour.r;
        glyph.g = c.colour.g;
        glyph.b = c.colour.b;
        glyphs.push_back(glyph);
    }
    text::TextBitmap bitmap =
        text::renderGlyphs(glyphs, width, height, LabelFont(m_fontSize), text::fontProvider());
    if (bitmap.rgba.empty())
        return false;
    auto* texture = new CCTexture2D();
    if (texture->initWithPixels(image::Pixels{bitmap.width, bitmap.height, std::move(bitmap.rgba)}))
        setTexture(texture);
    // The sprite holds its own reference after setTexture, so the one from new is given up on
    // success and failure alike.
    texture->release();
    return m_pobTexture != nullptr;
}
