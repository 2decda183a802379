#pragma once

#include "engine/core/CCGeometry.h"

// Where a press grabs the spotlight's rectangle and what a drag from there makes of it (y upwards). Zones:
// 1 top left, 2 top right, 3 bottom left, 4 bottom right, 5 top, 6 left, 7 right, 8 bottom, 9 move, 10
// outside (not grabbed).
struct vqClipRectGrab {
    enum Zone { kNone = 10, kMove = 9 };

    // margin: how far around each edge a press still takes that edge.
    static int ZoneAt(const cocos2d::CCRect& rect, const cocos2d::CCPoint& point, float margin);
    // The rectangle after dragging zone by (dx, dy) from start, kept inside bounds and no smaller than
    // minSize.
    static cocos2d::CCRect Drag(int zone, const cocos2d::CCRect& start, float dx, float dy,
                                const cocos2d::CCSize& bounds, const cocos2d::CCSize& minSize);
};
