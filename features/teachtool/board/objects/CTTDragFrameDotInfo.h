#pragma once

#include "engine/core/CCGeometry.h"
#include "engine/core/CCObject.h"

// One step of a frame-handle drag: where the handle went down, where it is now, and the point kept in place.
class CTTDragFrameDotInfo : public cocos2d::CCObject {
public:
    void Set(const cocos2d::CCPoint& startPoint, const cocos2d::CCPoint& currentPoint,
             const cocos2d::CCPoint& fixedPoint) {
        start = startPoint;
        current = currentPoint;
        fixed = fixedPoint;
        oldWidth = fixed.x - start.x;
        newWidth = fixed.x - current.x;
        oldHeight = fixed.y - start.y;
        newHeight = fixed.y - current.y;
    }

    cocos2d::CCPoint start, current, fixed;
    float oldWidth = 0, newWidth = 0, oldHeight = 0, newHeight = 0;
};
