#pragma once

#include "engine/core/CCGeometry.h"
#include "engine/core/CCObject.h"
#include "engine/core/ccTypes.h"
#include "engine/core/image/ImageCodec.h"

namespace cocos2d {

class CCImage;
class CCTexture2D;

// What holds a texture's newest pixels when its own are older: a GL back end that keeps a render
// target on its side, so that drawing into it costs no trip of the whole picture to the CPU and back.
// It gives them back (restorePixels) when someone reads the pixels.
class CCTexturePixelKeeper {
public:
    virtual void readBackPixels(const CCTexture2D& texture) = 0;

protected:
    ~CCTexturePixelKeeper() = default;
};

// Texture pixels are straight, not premultiplied: they blend by their alpha.
inline constexpr ccBlendFunc kCCBlendFuncStraightAlpha{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};

typedef enum {
    kCCTexture2DPixelFormat_RGBA8888 = 0,
    kCCTexture2DPixelFormat_Default = kCCTexture2DPixelFormat_RGBA8888,
} CCTexture2DPixelFormat;

// A picture the renderer can draw. Its pixels stay on the CPU (straight RGBA, rows top to
// bottom); a GL back end uploads them when it first draws the texture and again whenever
// getPixelsVersion() changes.
class CCTexture2D : public CCObject {
public:
    CCTexture2D() = default;
    // Tells the back ends (TextureReleases) that their copies of this texture may go.
    ~CCTexture2D() override;

    bool initWithImage(CCImage* image);
    // Only RGBA8888 pixels are taken.
    bool initWithData(const void* data, CCTexture2DPixelFormat pixelFormat, unsigned int pixelsWide,
                      unsigned int pixelsHigh, const CCSize& contentSize);
    bool initWithPixels(image::Pixels pixels);
    // Replaces the pixels (labels and render textures redraw into their texture).
    void updatePixels(image::Pixels pixels);
    // The newest pixels are now the keeper's: the version changes, and pixels() fetches them first.
    void keepPixelsIn(CCTexturePixelKeeper* keeper);
    bool pixelsKeptElsewhere() const { return m_keeper != nullptr; }
    // The keeper gives the pixels back: the same picture, so the version stays.
    void restorePixels(image::Pixels pixels) const;

    unsigned int getPixelsWide() const { return static_cast<unsigned int>(m_pixels.width); }
    unsigned int getPixelsHigh() const { return static_cast<unsigned int>(m_pixels.height); }
    const CCSize& getContentSize() const { return m_contentSize; }
    CCSize getContentSizeInPixels() const { return m_contentSize; }
    CCTexture2DPixelFormat getPixelFormat() const { return kCCTexture2DPixelFormat_RGBA8888; }
    bool hasPremultipliedAlpha() const { return false; }
    const image::Pixels& pixels() const;
    unsigned int getPixelsVersion() const { return m_version; }

    // The back end's texture name; 0 until a back end uploads the pixels.
    GLuint getName() const { return m_name; }
    void setName(GLuint name) { m_name = name; }

    // Nearest-pixel sampling (crisp pictures) or linear sampling.
    void setAliasTexParameters() { m_aliased = true; }
    void setAntiAliasTexParameters() { m_aliased = false; }
    bool isAliasTexParameters() const { return m_aliased; }

private:
    mutable image::Pixels m_pixels;
    mutable CCTexturePixelKeeper* m_keeper = nullptr;
    CCSize m_contentSize;
    unsigned int m_version = 0;
    GLuint m_name = 0;
    bool m_aliased = false;
};

// Nodes that draw a texture.
class CCTextureProtocol {
public:
    virtual ~CCTextureProtocol() = default;
    virtual CCTexture2D* getTexture() = 0;
    virtual void setTexture(CCTexture2D* texture) = 0;
};

}  // namespace cocos2d
