/*
 * Turns the template boxes into scaled measures, with gaps and margins held at zero or more, and
 * works out the columns from them.
 */
#include "features/contacts/groups/vqMemberGridGeometry.h"

#include <algorithm>

using namespace cocos2d;

vqMemberGridGeometry vqMemberGridGeometry::Measure(const CCSize& panel, const CCRect& member,
                                                   const CCRect& add, const CCRect& remove,
                                                   const CCPoint& scale) {
    vqMemberGridGeometry geometry;
    geometry.cell = CCSize(member.size.width * scale.x, member.size.height * scale.y);
    geometry.horizontalGap = std::max(0.0f, (remove.getMinX() - add.getMaxX()) * scale.x);
    geometry.verticalGap = std::max(0.0f, (member.getMinY() - add.getMaxY()) * scale.y);
    geometry.leftMargin = std::max(0.0f, member.getMinX() * scale.x);
    geometry.topMargin = std::max(0.0f, (panel.height - member.getMaxY()) * scale.y);
    return geometry;
}

int vqMemberGridGeometry::Columns(float width) const {
    const float step = cell.width + horizontalGap;
    if (step <= 0)
        return 1;
    // A row of n cells has n - 1 gaps, hence the one gap added: width 320, margin 10, cell 60 and
    // gap 20 give (320 - 20 + 20) / 80 = 4.
    return std::max(1, static_cast<int>((width - 2 * leftMargin + horizontalGap) / step));
}
