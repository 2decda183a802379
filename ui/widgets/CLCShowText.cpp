/*
 * Shows read-only text by using the rich editor's layout with editing and touch switched off. The
 * style is taken from another view or a label, or set in the fields, before SetText, which passes
 * it along with the text. GetLinesHeight then reads the finished layout to tell how much of it a
 * given number of lines needs.
 */
#include "ui/widgets/CLCShowText.h"

#include "runtime/CPlatformInterface.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/richtext/CRECIBase.h"
#include "ui/widgets/richtext/CRichEditLine.h"

CLCShowText* CLCShowText::create() {
    auto* text = new CLCShowText();
    if (!text->init()) {
        text->release();
        return nullptr;
    }
    text->autorelease();
    return text;
}

bool CLCShowText::init() {
    if (!CRichEditBase::init())
        return false;
    fontSize = defaultFontSize;
    editable = false;
    setTouchMode(cocos2d::kCCTouchesOneByOne);
    setDelegate(this);
    GetPlatformInterface().UnregisterWheelScrollView(this);
    setTouchEnabled(false);
    return true;
}

void CLCShowText::TakeSize(const cocos2d::CCSize& size) {
    InitWithSize(size);
    setContentSize(size);
}

void CLCShowText::CopyStyleFrom(const CLCShowText& other) {
    textFont = other.textFont;
    fontSize = other.fontSize;
    textColor = other.textColor;
    bold = other.bold;
    italic = other.italic;
    TakeSize(other.getContentSize());
}

void CLCShowText::CopyStyleFromLabel(const CLCText& label) {
    textFont = label.fontName;
    fontSize = label.fontSize;
    textColor = label.textColor;
    bold = label.bold;
    italic = label.italic;
    TakeSize(label.getContentSize());
}

void CLCShowText::SetText(const std::string& text) {
    Clear();
    AppendStyledText(text.c_str(), static_cast<int>(text.size()), textFont.c_str(), fontSize, 1.0f, bold,
                     italic, &textColor);
    Relayout(false);
}

float CLCShowText::GetLinesHeight(float contentHeight, int maxLines) const {
    const int shown = maxLines - 1;
    for (int line = 0; line < GetLineCount(); ++line) {
        CRichEditLine* items = GetLine(line);
        for (int i = 0; items && i < items->Count(); ++i) {
            const CRECIBase* run = items->Item(static_cast<unsigned>(i));
            if (run->visualLine < shown)
                continue;
            // Down to the bottom of the last line shown; a run of a later line (empty lines before it) takes
            // the lines it is below off again.
            float height = contentHeight - run->position.y;
            if (run->visualLine > shown)
                height -= (run->visualLine - shown) * (run->size.height + lineSpacing);
            return height;
        }
    }
    return contentHeight;
}
