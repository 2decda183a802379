#pragma once

#include "engine/core/CCPictureSprite.h"
#include "engine/core/ccTypes.h"

#include <string>
#include <vector>

// Plain text in runs of colour, laid out as a rich-text editor of the same font size and view width lays
// out the same characters (gaps, wrapping, the item limit), and drawn as one picture: a line of received
// chat costs one sprite instead of one per character. The picture, as wide as the text, is drawn when
// the label shows and let go when it leaves the scene, so only the lines on the screen hold theirs.
// Only text that CRichEdit::TakesAsPlainText is meant for it. UI thread only.
class CRichEditLabel : public cocos2d::CCPictureSprite {
public:
    static CRichEditLabel* create();
    bool init() override;

    // Empties the label for text of this font size in a view of this width, taking at most maxItems
    // characters (0: no limit).
    void Reset(float fontSize, float viewWidth, int maxItems);
    // Appends the characters in the colour, as far as the item limit allows.
    void Append(const std::string& text, cocos2d::ccColor3B colour);
    // Lays the characters out; the label is as wide as the view and as tall as its lines, at least
    // minHeight, as the editor's view would be.
    void Layout(float minHeight);
    // The height the lines take, as the editor counts it.
    float GetTextHeight() const { return m_textHeight; }
    const std::string& GetPlainText() const { return m_text; }
    int GetCharCount() const { return static_cast<int>(m_chars.size()); }
    // The bottom left of character i in the label, where the editor puts its item.
    cocos2d::CCPoint GetCharPosition(int index) const;

    void onExit() override;

protected:
    bool drawPicture() override;

private:
    struct Char {
        char32_t codepoint = 0;
        size_t offset = 0;  // of its bytes in the text
        size_t length = 0;
        cocos2d::ccColor3B colour{0, 0, 0};
        float width = 0;
        bool word = false;
        cocos2d::CCPoint position;
    };
    struct Items;

    std::string m_text;
    std::vector<Char> m_chars;
    float m_fontSize = 0;
    float m_viewWidth = 0;
    int m_maxItems = 0;
    float m_charHeight = 0;
    float m_ascent = 0;
    float m_textHeight = 0;
};
