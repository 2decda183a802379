#pragma once

#include "ui/widgets/base/CLCBase.h"

#include <string>

// The titles above a course's orders: date, buyer and price; the rows below use its columns.
class CMoocOrderHeader : public CLCBase {
public:
    // Left edge and width of the date, name and price columns across a row.
    struct Columns {
        float dateX = 0, dateWidth = 0;
        float nameX = 0, nameWidth = 0;
        float priceX = 0, priceWidth = 0;
    };

    CREATE_FUNC(CMoocOrderHeader);

    void SetWidth(float width);
    bool BuildContent() override;

    // The price column twice its title's width at the right edge, the name column three times its title's
    // width one gap before it, and the date column from the left edge up to one gap before the name.
    static Columns ColumnsFor(float width, float gap);
    // The label of a row in the order's font and colour.
    static cocos2d::CCNode* Label(const std::string& text, int hAlign);
    static float FontSize();
};
