#pragma once

#include "engine/core/CCArray.h"
#include "engine/core/CCObject.h"

#include <string>

// One extra attribute of a segment: its key as written, its quoted text and its integer value.
class CRichSegmentParamInfo : public cocos2d::CCObject {
public:
    static CRichSegmentParamInfo* create();

    std::string key;
    std::string value;
    int intValue = 0;
};

// One segment of the inline markup: its type, name, announced size, payload (never decoded) and the
// attributes the reader does not know.
class CRichSegmentInfo : public cocos2d::CCObject {
public:
    static CRichSegmentInfo* create();
    ~CRichSegmentInfo() override;

    std::string type;
    std::string name;
    int size = 0;
    std::string payload;
    cocos2d::CCArray* params;  // of CRichSegmentParamInfo, retained
};

// Splits markup into its segments and gives the plain text of a message, for previews and for picking
// out attachments. It only splits: names of attachment segments are not resolved here.
class CRichAnalyse : public cocos2d::CCObject {
public:
    static CRichAnalyse* create();
    CRichAnalyse();
    ~CRichAnalyse() override;

    // Appends the segments of a NUL-terminated markup; malformed input ends the list where it stands.
    bool Parse(const char* markup);
    // The payloads of the "text" segments, joined with nothing in between.
    std::string GetPlainText() const;
    // The plain text of a stored text: markup begins with a tag, anything else is plain text already.
    static std::string PlainTextOf(const std::string& text);

    cocos2d::CCArray* segments;  // of CRichSegmentInfo, retained
    int textCount = 0;
    int otherCount = 0;
};
