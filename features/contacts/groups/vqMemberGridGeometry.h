#pragma once

#include "engine/core/CCGeometry.h"

// The member grid's measures, taken from the member panel's templates (boxes in the panel's units, y up):
// the member cell, then the add and the remove cell side by side below it.
struct vqMemberGridGeometry {
    cocos2d::CCSize cell;
    float horizontalGap = 0;
    float verticalGap = 0;
    float leftMargin = 0;
    float topMargin = 0;

    // scale turns the panel's units into the grid's.
    static vqMemberGridGeometry Measure(const cocos2d::CCSize& panel, const cocos2d::CCRect& member,
                                        const cocos2d::CCRect& add, const cocos2d::CCRect& remove,
                                        const cocos2d::CCPoint& scale);
    // Cells in one row of a grid that wide.
    int Columns(float width) const;
    // Member cells the grid holds: four rows less the places of the add and the remove cell.
    int MemberCap(float width) const { return Columns(width) * 4 - 2; }
};
