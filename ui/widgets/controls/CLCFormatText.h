#pragma once

#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/vqFormatTextStyle.h"

#include <string>

// One paragraph of a long text whose leading header "<key=value;...>" sets its font, colour, alignment,
// link and the readers it is meant for. Owners carry a paragraph's style over to the next paragraph.
class CLCFormatText : public CLCBase {
public:
    static constexpr int kTypeCode = 13;

    CREATE_FUNC(CLCFormatText);
    CLCFormatText();

    // A width above 0 makes the control (width, width) until the label sizes it; a null font name keeps
    // the current one.
    virtual bool Init(float width, const char* text, float fontSize, float lineGap, int alignment,
                      const cocos2d::ccColor3B& colour, const char* fontName, int filter);
    // Reads the header, then shows what follows it to readers the filter is meant for.
    bool SetFormatText(const char* text);
    bool CopyFrom(const CLCBase* src) override;

    std::string text;
    vqFormatTextStyle style;
    size_t headerLength = 0;
    // Text follows the header (whether or not this reader sees it).
    bool hasText = false;
    // The reader's own group bits, set by the owner before the text; all of them until it does.
    int readerMask = -1;
    cocos2d::CCLabelTTF* label = nullptr;
};
