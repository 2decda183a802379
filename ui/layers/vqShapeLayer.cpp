/*
 * Draws a layer as one shape whose geometry comes from derived layers. The fill and strokes run
 * between BeforeDrawShape and AfterDrawShape; without an active renderer draw returns at once, and
 * neither hook runs.
 */
#include "ui/layers/vqShapeLayer.h"

#include "engine/core/CCDrawingPrimitives.h"
#include "engine/core/Renderer.h"

using namespace cocos2d;

void vqShapeLayer::draw() {
    if (!engine::Renderer::active())
        return;
    CC_NODE_DRAW_SETUP();
    BeforeDrawShape();
    const ccColor3B& color = getColor();
    const GLubyte opacity = getOpacity();
    if (m_bFilled) {
        FillShape(ccColor4F{color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, opacity / 255.0f});
        if (m_bBordered && m_nLineWidth > 0) {
            ccLineWidth(static_cast<GLfloat>(m_nLineWidth));
            ccDrawColor4B(m_borderColor.r, m_borderColor.g, m_borderColor.b,
                          m_borderAlpha == BorderAlpha::LayerOpacity ? opacity : 255);
            StrokeShape();
        }
    } else if (m_nLineWidth > 0) {
        ccLineWidth(static_cast<GLfloat>(m_nLineWidth));
        // An outline without a fill ignores the layer's opacity: its alpha is fixed at 255.
        ccDrawColor4B(color.r, color.g, color.b, 255);
        StrokeShape();
    }
    AfterDrawShape();
    CC_INCREMENT_GL_DRAWS(1);
}
