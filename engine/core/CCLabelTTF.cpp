/*
 * Turns a string and its font settings into a sprite's picture in two stages. The first,
 * updateTexture(), measures the text and sets the content size at once, but only marks the picture
 * as pending. The second, drawPicture(), renders the stored m_block into a texture when the sprite
 * needs one, so several changes in a row cost several layouts but no wasted drawing. The setters
 * pass through change(), which starts a new layout only when a value differs and the label is
 * initialised.
 */
#include "engine/core/CCLabelTTF.h"

#include "engine/core/CCTexture2D.h"
#include "engine/core/image/ImageCodec.h"
#include "engine/core/text/TextLayout.h"

#include <cmath>

namespace cocos2d {
namespace {

constexpr int kNormalWeight = 400;
constexpr int kBoldWeight = 700;

// Cuts toward zero, so 12.9 becomes 12 and 0.5 becomes 0. Zero and negative sizes give 0.
float wholeSize(float size) { return size > 0 ? std::trunc(size) : 0.0f; }

}  // namespace

CCLabelTTF* CCLabelTTF::create() { return create("", "", 12); }

// The create() overloads without an alignment centre the text, whereas the initWithString()
// overload without one aligns it left.
CCLabelTTF* CCLabelTTF::create(const char* string, const char* fontName, float fontSize) {
    return create(string, fontName, fontSize, CCSizeZero, kCCTextAlignmentCenter, kCCVerticalTextAlignmentTop,
                  false, false, kNormalWeight);
}

CCLabelTTF* CCLabelTTF::create(const char* string, const char* fontName, float fontSize, bool bold, bool italic,
                               int weight) {
    return create(string, fontName, fontSize, CCSizeZero, kCCTextAlignmentCenter, kCCVerticalTextAlignmentTop, bold,
                  italic, weight);
}

CCLabelTTF* CCLabelTTF::create(const char* string, const char* fontName, float fontSize, const CCSize& dimensions,
                               CCTextAlignment hAlignment) {
    return create(string, fontName, fontSize, dimensions, hAlignment, kCCVerticalTextAlignmentTop, false, false,
                  kNormalWeight);
}

CCLabelTTF* CCLabelTTF::create(const char* string, const char* fontName, float fontSize, const CCSize& dimensions,
                               CCTextAlignment hAlignment, bool bold, bool italic, int weight) {
    return create(string, fontName, fontSize, dimensions, hAlignment, kCCVerticalTextAlignmentTop, bold, italic,
                  weight);
}

CCLabelTTF* CCLabelTTF::create(const char* string, const char* fontName, float fontSize, const CCSize& dimensions,
                               CCTextAlignment hAlignment, CCVerticalTextAlignment vAlignment) {
    return create(string, fontName, fontSize, dimensions, hAlignment, vAlignment, false, false, kNormalWeight);
}

// The other create() overloads end here. The result is autoreleased, so a caller that wants to
// keep it must retain it or add it to a parent; null means initialisation failed.
CCLabelTTF* CCLabelTTF::create(const char* string, const char* fontName, float fontSize, const CCSize& dimensions,
                               CCTextAlignment hAlignment, CCVerticalTextAlignment vAlignment, bool bold, bool italic,
                               int weight) {
    auto* label = new CCLabelTTF();
    if (!label->initWithString(string, fontName, fontSize, dimensions, hAlignment, vAlignment, bold, italic, weight)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

bool CCLabelTTF::init() { return initWithString("", "", 12); }

bool CCLabelTTF::initWithString(const char* string, const char* fontName, float fontSize) {
    return initWithString(string, fontName, fontSize, CCSizeZero, kCCTextAlignmentLeft, kCCVerticalTextAlignmentTop);
}

bool CCLabelTTF::initWithString(const char* string, const char* fontName, float fontSize, const CCSize& dimensions,
                                CCTextAlignment hAlignment) {
    return initWithString(string, fontName, fontSize, dimensions, hAlignment, kCCVerticalTextAlignmentTop);
}

bool CCLabelTTF::initWithString(const char* string, const char* fontName, float fontSize, const CCSize& dimensions,
                                CCTextAlignment hAlignment, CCVerticalTextAlignment vAlignment) {
    // Bold and italic set before (enableBold, enableItalic) stay as they are.
    if (!CCPictureSprite::initWithTexture(nullptr, CCRectZero, false))
        return false;
    m_string = string != nullptr ? string : "";
    // A null or empty name keeps the font already set, which at first is the member's default.
    // This is how init() can pass "".
    if (fontName != nullptr && *fontName != '\0') m_fontName = fontName;
    m_fontSize = wholeSize(fontSize);
    m_dimensions = dimensions;
    m_hAlignment = hAlignment;
    m_vAlignment = vAlignment;
    // From here on the setters lay the text out themselves. Until now they only stored values, so
    // the settings above lead to one layout instead of several.
    m_initialised = true;
    updateTexture();
    return true;
}

bool CCLabelTTF::initWithString(const char* string, const char* fontName, float fontSize, const CCSize& dimensions,
                                CCTextAlignment hAlignment, CCVerticalTextAlignment vAlignment, bool bold,
                                bool italic, int weight) {
    // Stored directly rather than through change(), because the call below lays the text out
    // anyway. The weight is taken as given, without the fallback that enableBold() applies.
    m_bold = bold;
    m_italic = italic;
    m_weight = weight;
    return initWithString(string, fontName, fontSize, dimensions, hAlignment, vAlignment);
}

// Shared body of the setters: an equal value returns early and keeps the current texture. Callers
// convert the value first, so setFontSize(12.7f) on a label of size 12 changes nothing.
template <typename Field, typename Value>
void CCLabelTTF::change(Field& field, const Value& value) {
    if (field == value) return;
    field = value;
    if (m_initialised) updateTexture();
}

void CCLabelTTF::setString(const char* string) { change(m_string, std::string(string != nullptr ? string : "")); }
void CCLabelTTF::setFontName(const char* fontName) { change(m_fontName, std::string(fontName != nullptr ? fontName : "")); }
void CCLabelTTF::setFontSize(float fontSize) { change(m_fontSize, wholeSize(fontSize)); }
void CCLabelTTF::setDimensions(const CCSize& dimensions) { change(m_dimensions, dimensions); }
void CCLabelTTF::setHorizontalAlignment(CCTextAlignment alignment) { change(m_hAlignment, alignment); }
void CCLabelTTF::setVerticalAlignment(CCVerticalTextAlignment alignment) { change(m_vAlignment, alignment); }

void CCLabelTTF::enableBold(int weight) {
    // Zero or a negative weight selects 700.
    m_weight = weight > 0 ? weight : kBoldWeight;
    change(m_bold, true);
}

void CCLabelTTF::enableItalic() { change(m_italic, true); }

bool CCLabelTTF::updateTexture() {
    const text::FontSpec font{m_fontName, m_fontSize, m_bold, m_italic, m_weight};
    // The casts need the engine's alignment enums and those of the text layout to number their
    // values alike; reordering one of them would misalign text without a compile error.
    const text::TextBox box{m_dimensions.width, m_dimensions.height, static_cast<text::HAlign>(m_hAlignment),
                            static_cast<text::VAlign>(m_vAlignment)};
    m_block = text::layoutText(m_string, font, text::fontProvider(), box);
    const CCSize size(m_block.width, m_block.height);
    // Rounded up so that a partly covered last column or row is not cut off. A block 40.2 wide and
    // 15 high gets a 41 x 15 picture, while the content size stays 40.2 x 15.
    const int width = static_cast<int>(std::ceil(m_block.width));
    const int height = static_cast<int>(std::ceil(m_block.height));
    setTexture(nullptr);
    // Empty text, or text larger than the image code allows, leaves nothing pending. The content
    // size is still set from the layout below.
    setPicturePending(width > 0 && height > 0 && image::sizeAllowed(width, height));
    const CCRect rect =
        isPicturePending() ? CCRect(0, 0, static_cast<float>(width), static_cast<float>(height)) : CCRectZero;
    setTextureRect(rect, false, size);
    return isPicturePending();
}

// Relies on m_block from the last updateTexture() and does not measure again. The outcomes that
// set a texture rectangle pass the current content size back in, so drawing does not shift nodes
// placed by the label's size.
bool CCLabelTTF::drawPicture() {
    const text::FontSpec font{m_fontName, m_fontSize, m_bold, m_italic, m_weight};
    text::TextBitmap bitmap = text::renderText(m_block, font, text::fontProvider());
    // Nothing was rendered, so the rectangle is emptied and the sprite is left without a picture.
    if (bitmap.rgba.empty()) {
        setTextureRect(CCRectZero, false, getContentSize());
        return false;
    }
    auto* texture = new CCTexture2D();
    const CCRect picture(0, 0, static_cast<float>(bitmap.width), static_cast<float>(bitmap.height));
    if (texture->initWithPixels(image::Pixels{bitmap.width, bitmap.height, std::move(bitmap.rgba)})) {
        setTexture(texture);
        // Ink past the last advance shows beyond the label's size; its size, and so its alignment, stay.
        setTextureRect(picture, false, getContentSize());
    } else
        setTextureRect(CCRectZero, false, getContentSize());
    // Gives up the reference from new. After success the sprite's own reference keeps the texture
    // alive; after a failed upload this frees it.
    texture->release();
    return m_pobTexture != nullptr;
}

}  // namespace cocos2d
