#pragma once

#include "engine/core/CCNode.h"
#include "engine/core/CCProtocols.h"

namespace cocos2d {

// Colour and opacity on top of any node class. Neither cascades to the children: callers that fade
// a group set every part themselves, so the displayed values are the node's own.
template <class Base>
class CCRGBANode : public Base, public CCRGBAProtocol {
public:
    void setColor(const ccColor3B& color) override { m_tColor = color; }
    const ccColor3B& getColor() override { return m_tColor; }
    const ccColor3B& getDisplayedColor() override { return m_tColor; }
    void setOpacity(GLubyte opacity) override { m_cOpacity = opacity; }
    GLubyte getOpacity() override { return m_cOpacity; }
    GLubyte getDisplayedOpacity() override { return m_cOpacity; }
    void setOpacityModifyRGB(bool value) override { m_bOpacityModifyRGB = value; }
    bool isOpacityModifyRGB() override { return m_bOpacityModifyRGB; }
    // Colour and opacity as the renderer takes them.
    ccColor4F displayedColor4F() {
        const ccColor3B& c = getDisplayedColor();
        return ccColor4F{c.r / 255.f, c.g / 255.f, c.b / 255.f, getDisplayedOpacity() / 255.f};
    }

protected:
    ccColor3B m_tColor = ccWHITE;
    GLubyte m_cOpacity = 255;
    bool m_bOpacityModifyRGB = false;
};

class CCNodeRGBA : public CCRGBANode<CCNode> {
public:
    CREATE_FUNC(CCNodeRGBA);
    bool init() override { return CCNode::init(); }
};

}  // namespace cocos2d
