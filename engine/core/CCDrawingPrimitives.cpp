/*
 * Draws points, lines and polygons at once through the active renderer. Outline and point calls
 * take their colour and size from one shared state, while solid shapes get their colour as an
 * argument and leave that state alone. The drawing calls end in one helper, which drops the call
 * when there is no renderer or nothing to draw.
 */
#include "engine/core/CCDrawingPrimitives.h"

#include "engine/core/Renderer.h"

#include <cmath>
#include <vector>

namespace cocos2d {
namespace {

struct DrawState {
    ccColor4F color{1, 1, 1, 1};
    float pointSize = 1;
    float lineWidth = 1;
};

// One state serves every caller, so a line width set in one node's draw still applies in the next.
DrawState& state() {
    static DrawState s;
    return s;
}

void draw(GLenum mode, const CCPoint* points, unsigned int count, const ccColor4F& color, float size) {
    engine::Renderer* renderer = engine::Renderer::active();
    if (renderer == nullptr || points == nullptr || count == 0) return;
    renderer->drawPrimitive(mode, points, count, color, size);
}

}  // namespace

void ccDrawInit() {}
void ccDrawFree() { state() = DrawState{}; }

void ccDrawColor4B(GLubyte r, GLubyte g, GLubyte b, GLubyte a) { state().color = ccc4FFromccc4B(ccc4(r, g, b, a)); }
void ccDrawColor4F(GLfloat r, GLfloat g, GLfloat b, GLfloat a) { state().color = ccc4f(r, g, b, a); }
void ccPointSize(GLfloat size) { state().pointSize = size; }
void ccLineWidth(GLfloat width) { state().lineWidth = width; }

void ccDrawPoint(const CCPoint& point) { draw(GL_POINTS, &point, 1, state().color, state().pointSize); }

void ccDrawPoints(const CCPoint* points, unsigned int count) {
    draw(GL_POINTS, points, count, state().color, state().pointSize);
}

void ccDrawLine(const CCPoint& origin, const CCPoint& destination) {
    const CCPoint points[2] = {origin, destination};
    draw(GL_LINES, points, 2, state().color, state().lineWidth);
}

void ccDrawRect(CCPoint origin, CCPoint destination) {
    // The corners go round the rectangle: (0,0) and (4,2) give (0,0), (4,0), (4,2), (0,2).
    // Swapping two of them would make the outline cross itself.
    const CCPoint points[4] = {origin, CCPoint(destination.x, origin.y), destination, CCPoint(origin.x, destination.y)};
    ccDrawPoly(points, 4, true);
}

void ccDrawSolidRect(CCPoint origin, CCPoint destination, ccColor4F color) {
    const CCPoint points[4] = {origin, CCPoint(destination.x, origin.y), destination, CCPoint(origin.x, destination.y)};
    ccDrawSolidPoly(points, 4, color);
}

void ccDrawPoly(const CCPoint* points, unsigned int count, bool closePolygon) {
    // The loop adds the closing edge itself, so callers don't repeat the first point: 4 points
    // give 4 edges closed and 3 open.
    draw(closePolygon ? GL_LINE_LOOP : GL_LINE_STRIP, points, count, state().color, state().lineWidth);
}

void ccDrawSolidPoly(const CCPoint* points, unsigned int count, ccColor4F color, GLenum mode) {
    draw(mode, points, count, color, 0);
}

void ccDrawCircle(const CCPoint& center, float radius, float angle, unsigned int segments, bool drawLineToCenter) {
    // Zero segments would divide by zero in the step below.
    if (segments == 0) return;
    std::vector<CCPoint> points;
    const float step = 2.0f * static_cast<float>(M_PI) / static_cast<float>(segments);
    // The bound is inclusive because a line strip doesn't close itself: 4 segments give 5 points,
    // the last back at the start angle.
    for (unsigned int i = 0; i <= segments; ++i) {
        const float a = angle + step * static_cast<float>(i);
        points.emplace_back(center.x + radius * std::cos(a), center.y + radius * std::sin(a));
    }
    // The strip has just returned to the start angle, so the centre adds one radius line from
    // there.
    if (drawLineToCenter) points.push_back(center);
    draw(GL_LINE_STRIP, points.data(), static_cast<unsigned int>(points.size()), state().color, state().lineWidth);
}

unsigned int ccDrawCallCount() {
    engine::Renderer* renderer = engine::Renderer::active();
    return renderer != nullptr ? renderer->drawCalls() : 0;
}

void ccIncrementDrawCalls(unsigned int calls) {
    if (engine::Renderer* renderer = engine::Renderer::active()) renderer->addDrawCalls(calls);
}

}  // namespace cocos2d
