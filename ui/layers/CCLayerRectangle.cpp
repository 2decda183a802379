#include "ui/layers/CCLayerRectangle.h"

#include "engine/core/CCDrawingPrimitives.h"
#include "engine/core/Renderer.h"
#include "ui/common/vqScreenScales.h"

#include <algorithm>
#include <cmath>

using namespace cocos2d;

CCLayerRectangle::CCLayerRectangle()
    : m_nLineWidth(std::max(1, static_cast<int>(std::lround(2 * GetScreenScales().GetDesignScale()))))
{
}

void CCLayerRectangle::draw()
{
    if (!engine::Renderer::active())
        return;
    CC_NODE_DRAW_SETUP();
    const CCPoint origin(0, 0);
    const CCPoint corner(getContentSize().width, getContentSize().height);
    const ccColor3B& color = getColor();
    if (m_bFilled) {
        ccDrawSolidRect(origin, corner,
                        ccColor4F{color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, getOpacity() / 255.0f});
        if (m_bBordered && m_nLineWidth > 0) {
            ccLineWidth(static_cast<GLfloat>(m_nLineWidth));
            ccDrawColor4B(m_borderColor.r, m_borderColor.g, m_borderColor.b, 255);
            ccDrawRect(origin, corner);
        }
    } else if (m_nLineWidth > 0) {
        ccLineWidth(static_cast<GLfloat>(m_nLineWidth));
        ccDrawColor4B(color.r, color.g, color.b, 255);
        ccDrawRect(origin, corner);
    }
    AfterDrawShape();
    CC_INCREMENT_GL_DRAWS(1);
}
