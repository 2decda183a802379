#pragma once

// Immediate drawing of points, lines and polygons in the current node's space, for draw()
// overrides. Colour, point size and line width are drawing state kept until changed; every call
// counts as one draw. Outside a drawn frame the calls draw nothing.

#include "engine/core/CCGeometry.h"
#include "engine/core/ccTypes.h"

namespace cocos2d {

void ccDrawInit();
// Resets the drawing state.
void ccDrawFree();

void ccDrawColor4B(GLubyte r, GLubyte g, GLubyte b, GLubyte a);
void ccDrawColor4F(GLfloat r, GLfloat g, GLfloat b, GLfloat a);
void ccPointSize(GLfloat size);
void ccLineWidth(GLfloat width);

void ccDrawPoint(const CCPoint& point);
void ccDrawPoints(const CCPoint* points, unsigned int count);
void ccDrawLine(const CCPoint& origin, const CCPoint& destination);
void ccDrawRect(CCPoint origin, CCPoint destination);
void ccDrawSolidRect(CCPoint origin, CCPoint destination, ccColor4F color);
void ccDrawPoly(const CCPoint* points, unsigned int count, bool closePolygon);
// mode: GL_TRIANGLE_FAN (convex polygons) or GL_TRIANGLES (a list of triangles).
void ccDrawSolidPoly(const CCPoint* points, unsigned int count, ccColor4F color, GLenum mode = GL_TRIANGLE_FAN);
void ccDrawCircle(const CCPoint& center, float radius, float angle, unsigned int segments, bool drawLineToCenter);

// Draw calls counted in the frame being drawn (0 outside frames).
unsigned int ccDrawCallCount();
// Counts draws a node made on its own.
void ccIncrementDrawCalls(unsigned int calls);

}  // namespace cocos2d

#define CC_INCREMENT_GL_DRAWS(n) cocos2d::ccIncrementDrawCalls(n)
// The renderer sets its state and program for every call; nodes have nothing to prepare.
#define CC_NODE_DRAW_SETUP() \
    do {                     \
    } while (0)
