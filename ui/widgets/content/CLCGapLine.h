#pragma once

#include "ui/widgets/base/CLCBase.h"

#include <string>

// The picture of one of ten kinds of line: "images/multicontent/line/" + the kind's stem + size + ".png".
// Kinds outside 1 to 10 take the round line's picture.
std::string GetGapLineImagePath(int lineType, int size);

// A decorative separator inside content: a line picture stretched to the control's width and tinted.
// Items of type 54 are read too; the control always writes type 55.
class CLCGapLine : public CLCBase {
public:
    static constexpr int kTypeCode = 55;
    static constexpr int kOldTypeCode = 54;

    CREATE_FUNC(CLCGapLine);
    CLCGapLine();

    // False (nothing changed) for a kind outside 1 to 10; a width of 0 keeps the layout width.
    virtual bool InitWithLineType(int type, float width);
    bool InitFromJson(vqJson* item, float width) override;
    bool SaveToJson(vqJson* json, const char* key) override;
    bool IsEmpty() override { return false; }
    bool BuildContent() override;

    int lineType = 9;
    cocos2d::ccColor3B lineColor = {68, 68, 68};
};
