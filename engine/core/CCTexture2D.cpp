/*
 * Holds a texture's pixels on the CPU and tracks where the newest copy lives. The init functions
 * check size and format, then pass through updatePixels, which replaces the picture and raises the
 * version. A keeper may hold newer pixels until pixels() asks for them back through restorePixels.
 */
#include "engine/core/CCTexture2D.h"

#include "engine/core/CCImage.h"
#include "engine/core/TextureReleases.h"

#include <cstring>
#include <utility>

namespace cocos2d {

CCTexture2D::~CCTexture2D() { TextureReleases::released(getObjectID()); }

bool CCTexture2D::initWithImage(CCImage* image) {
    return image != nullptr && initWithPixels(image->pixels());
}

bool CCTexture2D::initWithData(const void* data, CCTexture2DPixelFormat pixelFormat, unsigned int pixelsWide,
                               unsigned int pixelsHigh, const CCSize& contentSize) {
    // The size is checked before the copy, which reads width * height * 4 bytes from data.
    if (data == nullptr || pixelFormat != kCCTexture2DPixelFormat_RGBA8888 ||
        !image::sizeAllowed(pixelsWide, pixelsHigh)) {
        return false;
    }
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    image::Pixels pixels{static_cast<int>(pixelsWide), static_cast<int>(pixelsHigh),
                         std::vector<std::uint8_t>(bytes, bytes + std::size_t(pixelsWide) * pixelsHigh * 4)};
    if (!initWithPixels(std::move(pixels))) return false;
    // Set last, because updatePixels has just derived the content size from the pixel size.
    m_contentSize = contentSize;
    return true;
}

bool CCTexture2D::initWithPixels(image::Pixels pixels) {
    if (!image::sizeAllowed(pixels.width, pixels.height) ||
        pixels.rgba.size() != std::size_t(pixels.width) * pixels.height * 4) {
        return false;
    }
    updatePixels(std::move(pixels));
    return true;
}

const image::Pixels& CCTexture2D::pixels() const {
    // The keeper is cleared before it is called, so a nested pixels() call returns directly
    // instead of recursing.
    if (CCTexturePixelKeeper* keeper = std::exchange(m_keeper, nullptr))
        keeper->readBackPixels(*this);
    return m_pixels;
}

void CCTexture2D::keepPixelsIn(CCTexturePixelKeeper* keeper) {
    m_keeper = keeper;
    ++m_version;
}

void CCTexture2D::restorePixels(image::Pixels pixels) const {
    // Pixels of another size are ignored, so a read-back cannot change the texture's dimensions.
    if (pixels.width == m_pixels.width && pixels.height == m_pixels.height)
        m_pixels = std::move(pixels);
}

void CCTexture2D::updatePixels(image::Pixels pixels) {
    // The new picture replaces whatever the keeper held, so nothing is to be read back.
    m_keeper = nullptr;
    m_pixels = std::move(pixels);
    m_contentSize = CCSize(static_cast<float>(m_pixels.width), static_cast<float>(m_pixels.height));
    ++m_version;
}

}  // namespace cocos2d
