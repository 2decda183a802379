#pragma once

#include "engine/core/CCGeometry.h"

#include <vector>

// Small geometry shared by the whiteboard objects. Angles in degrees.

// Smallest and largest x and y; nothing is written for an empty list.
void GetPointsBounds(const std::vector<cocos2d::CCPoint>& points, cocos2d::CCPoint* min,
                     cocos2d::CCPoint* max);
// Counter-clockwise from the positive x axis, 0 <= angle < 360.
float DirectionAngle(const cocos2d::CCPoint& from, const cocos2d::CCPoint& to);
// Between the directions to a and to b, 0 to 180; 0 when an arm has no length.
float InteriorAngle(const cocos2d::CCPoint& vertex, const cocos2d::CCPoint& a, const cocos2d::CCPoint& b);
// Clockwise from the positive y axis, -180 to 180: the engine's rotation sense.
float HandleAngle(const cocos2d::CCPoint& from, const cocos2d::CCPoint& to);
// Inside or on an edge.
bool IsPointInTriangle(const cocos2d::CCPoint& a, const cocos2d::CCPoint& b, const cocos2d::CCPoint& c,
                       float x, float y);
// Even-odd rule with a ray to the right; false for fewer than three points.
bool IsPointInPolygon(const std::vector<cocos2d::CCPoint>& points, float x, float y);
// Samples the elliptic arc from start counter-clockwise to end around (cx, cy), replacing out; an arc of
// less than 0.01 degrees leaves out as it was. At most kMaxArcSegments segments.
void AddArcPoints(float rx, float ry, std::vector<cocos2d::CCPoint>* out, float startDeg, float endDeg,
                  float cx, float cy);
constexpr int kMaxArcSegments = 1024;
