/*
 * Passes the points of each draw call to countDraw, so the counters move although no pixel is
 * drawn; drawYuvQuad is left to the base class, which counts in the same way.
 */
#include "engine/core/NullRenderer.h"

namespace engine {

void NullRenderer::drawColorQuad(const cocos2d::CCPoint corners[4], const cocos2d::ccColor4F[4],
                                 const cocos2d::ccBlendFunc&) {
    countDraw(corners, 4);
}

void NullRenderer::drawTextureQuad(const cocos2d::CCTexture2D&, const cocos2d::CCTexture2D*,
                                   const cocos2d::CCPoint corners[4], const cocos2d::ccTex2F[4],
                                   const cocos2d::ccColor4F&, const cocos2d::ccBlendFunc&) {
    countDraw(corners, 4);
}

void NullRenderer::drawPrimitive(cocos2d::GLenum, const cocos2d::CCPoint* points, unsigned int count,
                                 const cocos2d::ccColor4F&, float) {
    countDraw(points, count);
}

}  // namespace engine
