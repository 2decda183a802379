#pragma once

#include "engine/core/CCGeometry.h"

namespace cocos2d {
class CCNode;
}

// Screen geometry of nodes, in the application's screen factors.

// Size = content size times the scales; origin = position minus content size times the anchor; both in
// screen pixels.
void GetNodeScreenRect(cocos2d::CCNode* node, cocos2d::CCPoint* outOrigin, cocos2d::CCSize* outSize);
// The node point in world space, less the view's offset inside its window.
void NodeToWindowPoint(cocos2d::CCPoint* out, cocos2d::CCNode* node, const cocos2d::CCPoint& point);
// True when the points are at least 0.0875 inch apart at the application's DPI.
bool IsDragDistance(const cocos2d::CCPoint& a, const cocos2d::CCPoint& b);
// True when the node's content rectangle, seen in the container's space, overlaps the container's.
bool IsNodeInside(cocos2d::CCNode* node, cocos2d::CCNode* container);
void GetScaledContentSize(cocos2d::CCNode* node, cocos2d::CCSize* out);
// The mouse position in the engine's window with Y counted from the bottom. Always true.
bool GetCursorGLPosition(cocos2d::CCPoint* out);
// Even-odd rule; edges with equal end heights are skipped. No points gives false.
bool PointInPolygon(const cocos2d::CCPoint* points, int count, const cocos2d::CCPoint& p);

// From node up to, not including, ancestor: point = point x the node's scales + its position (rotation and
// anchor left out).
void ConvertToAncestorSpace(cocos2d::CCNode* node, cocos2d::CCNode* ancestor, cocos2d::CCPoint* point);
// Multiplies scaleXY[0] and scaleXY[1] by the scales of the node and every ancestor.
void AccumulateScale(cocos2d::CCNode* node, float* scaleXY);
// True when the node's bounding box holds the world point and no visible sibling of higher z-order holds it
// too; blocker (when given) gets that sibling, or null.
bool IsTopmostAt(cocos2d::CCPoint worldPoint, cocos2d::CCNode* node, cocos2d::CCNode** blocker);
// The world point within the node's content rectangle, from its corner or (Anchored) around its anchor.
bool NodeContainsPoint(cocos2d::CCNode* node, const cocos2d::CCPoint* worldPoint);
bool NodeContainsPointAnchored(cocos2d::CCNode* node, const cocos2d::CCPoint* worldPoint);
