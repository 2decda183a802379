#include "engine/core/NullRenderer.h"

namespace engine {

void NullRenderer::drawColorQuad(const cocos2d::CCPoint[4], const cocos2d::ccColor4F[4], const cocos2d::ccBlendFunc&)
{
    addDrawCalls(1);
}

}  // namespace engine
