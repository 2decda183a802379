/*
 * Records dots, segments and polygons as point lists with a primitive mode, colour and size, and
 * replays them in the order they were added on each draw. Adding a shape needs no active renderer,
 * and the list grows until it is cleared.
 */
#include "engine/core/CCDrawNode.h"

#include "engine/core/Renderer.h"

#include <cmath>

namespace cocos2d {
namespace {

constexpr int kDotSegments = 16;

}  // namespace

void CCDrawNode::add(GLenum mode, std::vector<CCPoint> points, const ccColor4F& color, float size) {
    if (points.empty()) return;
    m_shapes.push_back({mode, std::move(points), color, size});
}

void CCDrawNode::drawDot(const CCPoint& position, float radius, const ccColor4F& color) {
    std::vector<CCPoint> points;
    for (int i = 0; i < kDotSegments; ++i) {
        // The first rim point serves as the fan's hub, so 16 points 22.5 degrees apart give 14
        // triangles that fill the outline with no centre point.
        const float a = 2.0f * static_cast<float>(M_PI) * static_cast<float>(i) / kDotSegments;
        points.emplace_back(position.x + radius * std::cos(a), position.y + radius * std::sin(a));
    }
    add(GL_TRIANGLE_FAN, std::move(points), color, 0);
}

void CCDrawNode::drawSegment(const CCPoint& from, const CCPoint& to, float radius, const ccColor4F& color) {
    // The stored size is the full width: radius 3 becomes 6.
    add(GL_LINES, {from, to}, color, radius * 2);
}

void CCDrawNode::drawPolygon(CCPoint* vertices, unsigned int count, const ccColor4F& fillColor, float borderWidth,
                             const ccColor4F& borderColor) {
    if (vertices == nullptr || count < 3) return;
    std::vector<CCPoint> points(vertices, vertices + count);
    // A transparent fill is still geometry: a stencil made of it clips.
    add(GL_TRIANGLE_FAN, points, fillColor, 0);
    // The border is a second shape, added after the fill so that it lies on top; the fill took a
    // copy, which leaves the points free to move here.
    if (borderWidth > 0 && borderColor.a > 0) add(GL_LINE_LOOP, std::move(points), borderColor, borderWidth);
}

void CCDrawNode::draw() {
    engine::Renderer* renderer = engine::Renderer::active();
    if (renderer == nullptr) return;
    for (const Shape& shape : m_shapes) {
        renderer->drawPrimitive(shape.mode, shape.points.data(), static_cast<unsigned int>(shape.points.size()),
                                shape.color, shape.size);
    }
}

}  // namespace cocos2d
