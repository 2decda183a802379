#pragma once

#include "ui/widgets/richtext/CRichEditBase.h"

#include <string>

class CLCText;

// A block of plain text in one style with the rich editor's line breaking and no editing, so that a card
// can cut a long name or summary to its first lines. It scrolls neither by touch nor by the wheel.
class CLCShowText : public CRichEditBase {
public:
    static CLCShowText* create();
    bool init() override;

    // The other's style, and its content size as this view's size.
    void CopyStyleFrom(const CLCShowText& other);
    // A layout label's font, size, colour, bold and italic, and its size as this view's size.
    void CopyStyleFromLabel(const CLCText& label);
    void SetText(const std::string& text);
    // The height that shows the first maxLines lines of a content of that height.
    float GetLinesHeight(float contentHeight, int maxLines) const;

    std::string textFont = kDefaultFontName;
    float fontSize = 0;
    bool bold = false;
    bool italic = false;
    cocos2d::ccColor3B textColor{0, 0, 0};

private:
    void TakeSize(const cocos2d::CCSize& size);
};
