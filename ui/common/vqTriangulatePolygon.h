#pragma once

#include "engine/core/CCGeometry.h"

#include <vector>

// Ear-clipping triangulation of a simple polygon (either winding): appends three points per triangle
// to triangles. False for fewer than three points, for an outline without area, or when no ear is
// found within twice the point count of tries.
bool TriangulatePolygon(const std::vector<cocos2d::CCPoint>& outline,
                        std::vector<cocos2d::CCPoint>* triangles);
