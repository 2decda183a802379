#pragma once

#include "engine/core/CCObject.h"
#include "engine/core/image/ImageCodec.h"

#include <string>

namespace cocos2d {

// A decoded picture in memory: straight RGBA, 8 bits per channel, rows top to bottom.
class CCImage : public CCObject {
public:
    // The program's format codes; 5 hands over raw RGBA pixels, 6 lets the engine tell.
    typedef enum {
        kFmtJpg = 0,
        kFmtPng = 1,
        kFmtTiff = 2,
        kFmtRawData = 5,
        kFmtUnKnown = 6,
    } EImageFormat;

    CCImage() = default;

    // Reads the file through the file utilities. Encoded data is recognised by its content, so a
    // picture whose name or format code is wrong still loads.
    bool initWithImageFile(const char* path, EImageFormat format = kFmtPng);
    // For raw data: width x height pixels of 8-bit RGBA, dataLength at least width*height*4.
    bool initWithImageData(void* data, int dataLength, EImageFormat format = kFmtUnKnown, int width = 0,
                           int height = 0, int bitsPerComponent = 8);
    bool initWithPixels(image::Pixels pixels, bool hasAlpha = true);

    unsigned char* getData() { return m_pixels.rgba.empty() ? nullptr : m_pixels.rgba.data(); }
    int getDataLen() const { return static_cast<int>(m_pixels.rgba.size()); }
    unsigned short getWidth() const { return static_cast<unsigned short>(m_pixels.width); }
    unsigned short getHeight() const { return static_cast<unsigned short>(m_pixels.height); }
    int getBitsPerComponent() const { return 8; }
    bool hasAlpha() const { return m_hasAlpha; }
    bool isPremultipliedAlpha() const { return false; }
    const image::Pixels& pixels() const { return m_pixels; }

    // The format follows the name: ".png" or a trailing "_png" writes PNG, ".jpg", ".jpeg" or ".jpg_"
    // JPEG. toRGB drops the alpha channel; JPEG never has one. Written atomically.
    bool saveToFile(const char* path, bool toRGB = true);

private:
    image::Pixels m_pixels;
    bool m_hasAlpha = false;
};

}  // namespace cocos2d
