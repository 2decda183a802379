/*
 * Derives three column positions from the widths of the translated titles and builds the title row
 * with them. CMoocOrderRec calls the same Cells for its rows, so the columns line up as long as
 * both use the same width and gap.
 */
#include "features/mooc/orders/CMoocOrderHeader.h"

#include "engine/core/CCLayerColor.h"
#include "features/mooc/detail/vqMoocTableRow.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"

#include <algorithm>

using namespace cocos2d;

std::vector<vqMoocTableRow::Cell> CMoocOrderHeader::Cells(float width, float gap, const std::string& date,
                                                          const std::string& name, const std::string& price) {
    // The titles are measured, not the texts passed in, so a long name moves no column. With width
    // 700, gap 20 and titles 50 and 60 wide, price starts at 600, name at 400, and date gets 380.
    const float priceWidth = 2 * vqMoocTableRow::TextWidth(GetRscString("@common_price"));
    const float priceX = width - priceWidth;
    const float nameWidth = 3 * vqMoocTableRow::TextWidth(GetRscString("@common_username"));
    const float nameX = priceX - gap - nameWidth;
    return {{date, 0, std::max(0.0f, nameX - gap), false},
            {name, nameX, nameWidth, false},
            {price, priceX, priceWidth, true}};
}

void CMoocOrderHeader::SetWidth(float width) {
    if (gap <= 0)
        gap = 20 * GetScreenStateServices().GetDesignScale();
    if (width > 0)
        SetLayoutWidth(width);
}

bool CMoocOrderHeader::BuildContent() {
    const float width = contentWidth > 0 ? contentWidth : layoutWidth;
    CCLayerColor* row =
        vqMoocTableRow::Build(Cells(width, gap, GetRscString("@common_date"),
                                    GetRscString("@common_username"), GetRscString("@common_price")),
                              width, ccWHITE, gap / 2);
    if (!row)
        return false;
    addChild(row);
    contentNode = row;
    return true;
}
