#pragma once

#include "engine/core/CCNode.h"
#include "engine/core/CCSprite.h"
#include "engine/core/CCTexture2D.h"

namespace cocos2d {

class CCImage;

// A texture that nodes are drawn into: between begin() and end(), visiting a node draws it into
// the texture through the director's renderer. Its sprite shows the result. Headless, the
// pixels stay transparent.
class CCRenderTexture : public CCNode {
public:
    static CCRenderTexture* create(int width, int height);
    static CCRenderTexture* create(int width, int height, CCTexture2DPixelFormat format);
    ~CCRenderTexture() override;

    bool initWithWidthAndHeight(int width, int height, CCTexture2DPixelFormat format);

    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void end();
    // Clears the whole texture (begins and ends by itself).
    void clear(float r, float g, float b, float a);

    CCSprite* getSprite() const { return m_pSprite; }
    CCTexture2D* getTexture() const { return m_pTexture; }
    // A new image of the pixels, rows top to bottom; the caller releases it. Null when empty.
    CCImage* newCCImage(bool flipImage = true);

    // Visits the result sprite, not the texture's contents.
    void visit() override;

private:
    CCTexture2D* m_pTexture = nullptr;
    CCSprite* m_pSprite = nullptr;
    bool m_bOpen = false;
};

}  // namespace cocos2d
