#pragma once

#include "engine/core/CCPictureSprite.h"
#include "engine/core/ccTypes.h"
#include "engine/core/text/TextLayout.h"

#include <string>

namespace cocos2d {

// A sprite showing text drawn by the installed font provider. The content size is the measured
// text: one line per paragraph, or wrapped at the dimensions' width when that is given (a height
// of 0 grows with the lines). Each change lays the text out at once and makes a new texture when
// one is needed (the label drawn where it can show, or getTexture() asked).
class CCLabelTTF : public CCPictureSprite {
public:
    static CCLabelTTF* create();
    static CCLabelTTF* create(const char* string, const char* fontName, float fontSize);
    static CCLabelTTF* create(const char* string, const char* fontName, float fontSize, bool bold, bool italic,
                              int weight);
    static CCLabelTTF* create(const char* string, const char* fontName, float fontSize, const CCSize& dimensions,
                              CCTextAlignment hAlignment);
    static CCLabelTTF* create(const char* string, const char* fontName, float fontSize, const CCSize& dimensions,
                              CCTextAlignment hAlignment, bool bold, bool italic, int weight);
    static CCLabelTTF* create(const char* string, const char* fontName, float fontSize, const CCSize& dimensions,
                              CCTextAlignment hAlignment, CCVerticalTextAlignment vAlignment);
    static CCLabelTTF* create(const char* string, const char* fontName, float fontSize, const CCSize& dimensions,
                              CCTextAlignment hAlignment, CCVerticalTextAlignment vAlignment, bool bold, bool italic,
                              int weight);

    bool init() override;
    bool initWithString(const char* string, const char* fontName, float fontSize);
    bool initWithString(const char* string, const char* fontName, float fontSize, const CCSize& dimensions,
                        CCTextAlignment hAlignment);
    bool initWithString(const char* string, const char* fontName, float fontSize, const CCSize& dimensions,
                        CCTextAlignment hAlignment, CCVerticalTextAlignment vAlignment);
    bool initWithString(const char* string, const char* fontName, float fontSize, const CCSize& dimensions,
                        CCTextAlignment hAlignment, CCVerticalTextAlignment vAlignment, bool bold, bool italic,
                        int weight);

    void setString(const char* string);
    const char* getString() const { return m_string.c_str(); }
    void setFontName(const char* fontName);
    const char* getFontName() const { return m_fontName.c_str(); }
    // Sizes are whole numbers: a fraction is cut off.
    void setFontSize(float fontSize);
    float getFontSize() const { return m_fontSize; }
    void setDimensions(const CCSize& dimensions);
    const CCSize& getDimensions() const { return m_dimensions; }
    void setHorizontalAlignment(CCTextAlignment alignment);
    CCTextAlignment getHorizontalAlignment() const { return m_hAlignment; }
    void setVerticalAlignment(CCVerticalTextAlignment alignment);
    CCVerticalTextAlignment getVerticalAlignment() const { return m_vAlignment; }
    // May come before the label is initialised; the style then applies from the start.
    void enableBold(int weight);
    void enableItalic();
    bool isBold() const { return m_bold; }
    bool isItalic() const { return m_italic; }

    // Lays the text out and lets go of the old texture; false when there is nothing to draw.
    virtual bool updateTexture();

protected:
    // Draws the laid-out text into a new texture.
    bool drawPicture() override;

private:
    template <typename Setter, typename Value>
    void change(Setter& field, const Value& value);

    std::string m_string;
    std::string m_fontName = "宋体";
    float m_fontSize = 12;
    CCSize m_dimensions;
    CCTextAlignment m_hAlignment = kCCTextAlignmentLeft;
    CCVerticalTextAlignment m_vAlignment = kCCVerticalTextAlignmentTop;
    bool m_bold = false;
    bool m_italic = false;
    int m_weight = 400;
    bool m_initialised = false;
    text::TextBlock m_block;
};

}  // namespace cocos2d
