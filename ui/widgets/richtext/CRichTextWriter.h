#pragma once

#include "engine/core/ccTypes.h"

#include <string>
#include <vector>

class CRECIImage;
class CRECIText;

// The state of one markup write: the output, the style of the pending text run and how pictures go out
// (Base64 or raw bytes in the markup, or files beside it named by their SHA-1).
class CRichTextWriter {
public:
    enum Flag {
        kFlagFontSize = 0x02,
        kFlagBold = 0x04,
        kFlagItalic = 0x08,
        kFlagColor = 0x10,
        kFlagUrl = 0x20,
        kFlagCenter = 0x40,
        kFlagFontScale = 0x80,
    };

    // designScale: the vertical design scale that on-screen font sizes are divided by.
    explicit CRichTextWriter(float designScale);

    // Adds a character to the pending run; a change of style first writes the run.
    bool AddText(const CRECIText& item);
    // Writes the pending run as one "text" segment.
    bool FlushTextRun();
    bool WritePicture(CRECIImage& item);
    // A segment an attachment wrote itself.
    void AppendSegment(const std::string& segment) { out += segment; }
    void AppendLineBreak() { pending += '\n'; }

    std::string out;
    bool externalFiles = false;
    bool base64 = true;
    std::string folder;
    std::vector<std::string>* files = nullptr;
    bool centerMark = false;

private:
    int StyleChanges(const CRECIText& item) const;

    float m_designScale;
    int m_flags = kFlagFontSize | kFlagColor;
    bool m_first = true;
    std::string m_fontName;
    float m_fontSize = 20;
    float m_fontScale = 1;
    bool m_bold = false;
    bool m_italic = false;
    bool m_centred = false;
    std::string m_url;
    cocos2d::ccColor3B m_color{0, 0, 0};
    std::string pending;
};
