#pragma once

#include "engine/core/Renderer.h"

namespace engine {

// The headless renderer: draws nothing, but counts the draw calls it is asked for.
class NullRenderer : public Renderer {
public:
    void drawColorQuad(const cocos2d::CCPoint corners[4], const cocos2d::ccColor4F colors[4],
                       const cocos2d::ccBlendFunc& blend) override;
    void drawTextureQuad(const cocos2d::CCTexture2D& texture, const cocos2d::CCTexture2D* mask,
                         const cocos2d::CCPoint corners[4], const cocos2d::ccTex2F texCoords[4],
                         const cocos2d::ccColor4F& color, const cocos2d::ccBlendFunc& blend) override;
    void drawPrimitive(cocos2d::GLenum mode, const cocos2d::CCPoint* points, unsigned int count,
                       const cocos2d::ccColor4F& color, float size) override;
    void beginStencil(float, bool) override {}
    void useStencil() override {}
    void endStencil() override {}
    // Render targets stay blank: their pixels are transparent.
    void clearTarget(const cocos2d::ccColor4F&) override {}

protected:
    void onBeginTarget(cocos2d::CCTexture2D&) override {}
    void onEndTarget(cocos2d::CCTexture2D&) override {}
};

}  // namespace engine
