#pragma once

#include "engine/core/CCLayerColor.h"

#include <cstdint>
#include <vector>

// A transparent layer that draws whiteboard primitives for other screens (the typeset radical sign).
class CTTDrawNode : public cocos2d::CCLayerColor {
public:
    static CTTDrawNode* create();
    ~CTTDrawNode() override;
    bool init() override;
    void draw() override;

    // Nothing for ends no more than 1 apart.
    bool AddLine(const cocos2d::CCPoint& from, const cocos2d::CCPoint& to, cocos2d::ccColor3B color,
                 float width, bool dashed, uint8_t alpha);
    // An open polyline; nothing for fewer than two points.
    bool AddPolygon(const std::vector<cocos2d::CCPoint>& points, cocos2d::ccColor3B color, float width,
                    bool dashed, uint8_t alpha);

    cocos2d::CCArray* primitives = nullptr;
};
