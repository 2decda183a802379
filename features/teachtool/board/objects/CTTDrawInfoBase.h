#pragma once

#include "engine/core/CCGeometry.h"
#include "engine/core/CCObject.h"
#include "engine/core/ccTypes.h"

#include <cstdint>
#include <vector>

namespace cocos2d {
class CCArray;
}

// One thing a whiteboard object draws, in its owner's local coordinates. A non-zero tag marks a snap target.
class CTTDrawInfoBase : public cocos2d::CCObject {
public:
    virtual void Draw() = 0;
    virtual bool IsLine() const = 0;

    int tag = 0;
};

class CTTDrawLineInfo : public CTTDrawInfoBase {
public:
    static CTTDrawLineInfo* create();
    // A line record, or null for ends no more than 1 apart.
    static CTTDrawLineInfo* Make(const cocos2d::CCPoint& from, const cocos2d::CCPoint& to,
                                 cocos2d::ccColor3B color, float width, bool dashed, uint8_t alpha);
    void Draw() override;
    bool IsLine() const override { return true; }

    cocos2d::CCPoint from, to;
    cocos2d::ccColor3B color{0, 0, 0};
    float width = 1;
    bool dashed = false;
    uint8_t alpha = 255;
};

class CTTDrawPolygonInfo : public CTTDrawInfoBase {
public:
    static CTTDrawPolygonInfo* create();
    // False for an empty outline, or for a filled one that gives no triangle.
    bool Set(float width, const std::vector<cocos2d::CCPoint>& outline, cocos2d::ccColor3B color, bool dashed,
             uint8_t alpha, bool closed, bool filled, cocos2d::ccColor3B fillColor);
    void Draw() override;
    bool IsLine() const override { return false; }

    std::vector<cocos2d::CCPoint> outline;
    std::vector<cocos2d::CCPoint> fillTriangles;
    cocos2d::ccColor3B color{0, 0, 0};
    float width = 1;
    bool dashed = false;
    uint8_t alpha = 255;
    bool closed = false;
    bool filled = false;
    cocos2d::ccColor3B fillColor{0, 0, 0};
};

// Draws a list of primitives in order (the engine's alpha blending applies).
void DrawPrimitives(cocos2d::CCArray* primitives);
