#pragma once

#include "engine/core/CCNode.h"
#include "engine/core/CCProtocols.h"

#include <vector>

namespace cocos2d {

// A node that keeps shapes and draws them every frame: dots, thick segments and polygons with a
// fill and a border. Used as a clipping stencil too.
class CCDrawNode : public CCNode, public CCBlendProtocol {
public:
    CREATE_FUNC(CCDrawNode);

    void drawDot(const CCPoint& position, float radius, const ccColor4F& color);
    void drawSegment(const CCPoint& from, const CCPoint& to, float radius, const ccColor4F& color);
    // A border of width 0 is left out.
    void drawPolygon(CCPoint* vertices, unsigned int count, const ccColor4F& fillColor, float borderWidth,
                     const ccColor4F& borderColor);
    void clear() { m_shapes.clear(); }
    unsigned int shapeCount() const { return static_cast<unsigned int>(m_shapes.size()); }

    void setBlendFunc(ccBlendFunc blend) override { m_blend = blend; }
    ccBlendFunc getBlendFunc() override { return m_blend; }

    void draw() override;

private:
    struct Shape {
        GLenum mode;
        std::vector<CCPoint> points;
        ccColor4F color;
        float size;
    };
    void add(GLenum mode, std::vector<CCPoint> points, const ccColor4F& color, float size);

    std::vector<Shape> m_shapes;
    ccBlendFunc m_blend{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
};

}  // namespace cocos2d
