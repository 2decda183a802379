/*
 * Keeps line and polygon records and draws them with the engine's immediate drawing calls. The
 * factories hand out autoreleased records, which callers put into a CCArray that DrawPrimitives
 * walks in order. Both kinds set width and colour first and then send their edges through
 * drawSegment, which also makes the dashes. A polygon's fill is triangulated once in Set, so that
 * Draw has no geometry to work out.
 */
#include "features/teachtool/board/objects/CTTDrawInfoBase.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCDrawingPrimitives.h"
#include "ui/common/vqTriangulatePolygon.h"

#include <cmath>

using cocos2d::CCPoint;

namespace {

// The dash of a stippled line: 10 points drawn, 6 left out.
constexpr float kDashOn = 10;
constexpr float kDashPeriod = 16;

void setStyle(cocos2d::ccColor3B color, float width, uint8_t alpha) {
    cocos2d::ccLineWidth(width);
    cocos2d::ccDrawColor4F(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, alpha / 255.0f);
}

void drawSegment(const CCPoint& from, const CCPoint& to, bool dashed) {
    if (!dashed) {
        cocos2d::ccDrawLine(from, to);
        return;
    }
    float length = std::hypot(to.x - from.x, to.y - from.y);
    // Written as a negation so that a NaN length is refused as well as zero; the division below
    // needs a positive length.
    if (!(length > 0)) {
        return;
    }
    float ux = (to.x - from.x) / length, uy = (to.y - from.y) / length;
    // Each segment starts its own dash pattern, and the last dash is cut at the end point: a
    // length of 40 gives 0-10, 16-26 and 32-40.
    for (float at = 0; at < length; at += kDashPeriod) {
        float end = std::fmin(at + kDashOn, length);
        cocos2d::ccDrawLine(CCPoint(from.x + ux * at, from.y + uy * at),
                            CCPoint(from.x + ux * end, from.y + uy * end));
    }
}

template <typename T>
T* createObject() {
    T* object = new T();
    // The new object's one reference goes to the autorelease pool, so a caller that keeps the
    // record must retain it or add it to an array.
    object->autorelease();
    return object;
}

}  // namespace

CTTDrawLineInfo* CTTDrawLineInfo::create() {
    return createObject<CTTDrawLineInfo>();
}

CTTDrawLineInfo* CTTDrawLineInfo::Make(const CCPoint& lineFrom, const CCPoint& lineTo,
                                       cocos2d::ccColor3B lineColor, float lineWidth, bool isDashed,
                                       uint8_t lineAlpha) {
    if (!(std::hypot(lineTo.x - lineFrom.x, lineTo.y - lineFrom.y) > 1)) {
        return nullptr;
    }
    CTTDrawLineInfo* line = create();
    line->from = lineFrom;
    line->to = lineTo;
    line->color = lineColor;
    line->width = lineWidth;
    line->dashed = isDashed;
    line->alpha = lineAlpha;
    return line;
}

void CTTDrawLineInfo::Draw() {
    setStyle(color, width, alpha);
    drawSegment(from, to, dashed);
}

CTTDrawPolygonInfo* CTTDrawPolygonInfo::create() {
    return createObject<CTTDrawPolygonInfo>();
}

bool CTTDrawPolygonInfo::Set(float lineWidth, const std::vector<CCPoint>& points,
                             cocos2d::ccColor3B lineColor, bool isDashed, uint8_t lineAlpha, bool isClosed,
                             bool isFilled, cocos2d::ccColor3B interior) {
    if (points.empty()) {
        return false;
    }
    width = lineWidth;
    outline = points;
    color = lineColor;
    dashed = isDashed;
    alpha = lineAlpha;
    closed = isClosed;
    filled = isFilled;
    fillColor = interior;
    // Set may be called again on the same record, so triangles of an earlier outline must go.
    fillTriangles.clear();
    if (!filled) {
        return true;
    }
    return TriangulatePolygon(outline, &fillTriangles);
}

void CTTDrawPolygonInfo::Draw() {
    size_t n = outline.size();
    // The fill goes first so that the outline lies on top. It is opaque, as alpha applies to the
    // outline alone.
    if (filled && !fillTriangles.empty()) {
        cocos2d::ccColor4F interior{fillColor.r / 255.0f, fillColor.g / 255.0f, fillColor.b / 255.0f, 1};
        cocos2d::ccDrawSolidPoly(fillTriangles.data(), static_cast<unsigned>(fillTriangles.size()), interior,
                                 GL_TRIANGLES);
    }
    setStyle(color, width, alpha);
    bool closing = closed || filled;
    // A closing shape gets one more edge, back to the first point: 4 points give 0-1, 1-2, 2-3 and
    // 3-0. Two points give a single edge, as closing would draw it twice.
    for (size_t i = 0; i + 1 < n || (closing && i < n && n > 2); ++i) {
        drawSegment(outline[i], outline[(i + 1) % n], dashed);
    }
}

void DrawPrimitives(cocos2d::CCArray* primitives) {
    if (primitives == nullptr) {
        return;
    }
    for (unsigned i = 0; i < primitives->count(); ++i) {
        // The cast is unchecked, so the array must hold nothing but CTTDrawInfoBase objects.
        static_cast<CTTDrawInfoBase*>(primitives->objectAtIndex(i))->Draw();
    }
}
