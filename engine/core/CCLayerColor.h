#pragma once

#include "engine/core/CCLayer.h"
#include "engine/core/CCProtocols.h"

namespace cocos2d {

// A layer filled with one colour.
class CCLayerColor : public CCLayerRGBA, public CCBlendProtocol {
public:
    CREATE_FUNC(CCLayerColor);
    static CCLayerColor* create(const ccColor4B& color);
    static CCLayerColor* create(const ccColor4B& color, GLfloat width, GLfloat height);
    bool init() override;
    // The window's size.
    virtual bool initWithColor(const ccColor4B& color);
    virtual bool initWithColor(const ccColor4B& color, GLfloat width, GLfloat height);

    void changeWidth(GLfloat width);
    void changeHeight(GLfloat height);
    void changeWidthAndHeight(GLfloat width, GLfloat height);

    void draw() override;
    void setBlendFunc(ccBlendFunc blendFunc) override { m_tBlendFunc = blendFunc; }
    ccBlendFunc getBlendFunc() override { return m_tBlendFunc; }

protected:
    // The colours of the four corners: bottom-left, bottom-right, top-left, top-right.
    virtual void cornerColors(ccColor4F colors[4]);

    ccBlendFunc m_tBlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
};

}  // namespace cocos2d
