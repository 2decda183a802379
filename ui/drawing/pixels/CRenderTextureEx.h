#pragma once

#include "engine/core/CCGeometry.h"
#include "engine/core/CCRenderTexture.h"

// The engine's render texture with one flag: alias sampling, which makes textures taken from it sample
// nearest-neighbour (sharp pixels when shown magnified).
class CRenderTextureEx : public cocos2d::CCRenderTexture {
public:
    static CRenderTextureEx* create(int width, int height);

    // The whole texture at full size, RGBA rows top to bottom; malloc'd, freed by the caller.
    unsigned char* ReadPixels();

    bool m_bAliasSampling = false;
};

// The rectangle (in pixels, y up from the texture's bottom row) of what was rendered into the texture, as
// outWidth x outHeight RGBA pixels, rows top to bottom, shrunk with a box filter; gain brightens the vertical
// averages. Null when the output is larger than the rectangle, the rectangle leaves the texture or memory
// runs out. Malloc'd, freed by the caller.
unsigned char* ReadRenderTexturePixels(cocos2d::CCRenderTexture* texture, const cocos2d::CCRect& rect,
                                       int outWidth, int outHeight, float gain);
// Those pixels in a new sprite (nearest-neighbour when the texture samples sharp); null on failure.
cocos2d::CCSprite* CreateSpriteFromRegion(cocos2d::CCRenderTexture* texture, const cocos2d::CCRect& rect,
                                          int width, int height, float gain);
cocos2d::CCSprite* CreateSpriteFromRenderTexture(cocos2d::CCRenderTexture* texture);
