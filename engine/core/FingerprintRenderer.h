#pragma once

#include "engine/core/Renderer.h"

#include <cstdint>

namespace engine {

// Draws nothing: it folds every call of a frame (geometry, colours, the matrix, the textures with
// their pixel versions, clipping and scissors, the view size) into one 64-bit value. Two frames with
// the same value show the same picture, so the director draws a frame only when its value differs
// from the one last drawn, however the change came about. A draw that cannot reach a pixel (outside
// the view or the scissor box) is left out: what moves there changes nothing anybody sees.
class FingerprintRenderer : public Renderer {
public:
    uint64_t fingerprint() const { return m_hash; }

    void drawColorQuad(const cocos2d::CCPoint corners[4], const cocos2d::ccColor4F colors[4],
                       const cocos2d::ccBlendFunc& blend) override;
    void drawTextureQuad(const cocos2d::CCTexture2D& texture, const cocos2d::CCTexture2D* mask,
                         const cocos2d::CCPoint corners[4], const cocos2d::ccTex2F texCoords[4],
                         const cocos2d::ccColor4F& color, const cocos2d::ccBlendFunc& blend) override;
    void drawYuvQuad(const YuvPicture& picture, const cocos2d::CCPoint corners[4],
                     const cocos2d::ccColor4F& color, const cocos2d::ccBlendFunc& blend) override;
    void drawPrimitive(cocos2d::GLenum mode, const cocos2d::CCPoint* points, unsigned int count,
                       const cocos2d::ccColor4F& color, float size) override;
    void beginStencil(float alphaThreshold, bool inverted) override;
    void useStencil() override;
    void endStencil() override;
    void clearTarget(const cocos2d::ccColor4F& color) override;

protected:
    void onBeginFrame() override;
    void onBeginTarget(cocos2d::CCTexture2D& target) override;
    void onEndTarget(cocos2d::CCTexture2D& target) override;
    void applyScissor(const cocos2d::CCRect* box) override;

private:
    enum class Call : uint8_t {
        ColorQuad = 1,
        TextureQuad,
        YuvQuad,
        Primitive,
        Stencil,
        UseStencil,
        EndStencil,
        Clear,
        Target,
        EndTarget,
        Scissor
    };
    void begin(Call call);
    void mix(uint64_t value);
    void mix(float first, float second);
    void mix(const cocos2d::CCPoint& point) { mix(point.x, point.y); }
    void mix(const cocos2d::ccColor4F& color);
    void mix(const cocos2d::ccBlendFunc& blend);
    void mix(const cocos2d::CCTexture2D& texture);

    uint64_t m_hash = 0;
};

}  // namespace engine
