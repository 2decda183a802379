#pragma once

#include "engine/core/CCImage.h"

#include <cstddef>
#include <string>

// The engine's picture with the camera's orientation: a JPEG's Exif orientation is read on load, and the
// pixels can be read out shrunk by the application's picture-size settings and turned upright.
class CImageEx : public cocos2d::CCImage {
public:
    // Autoreleased.
    static CImageEx* create();
    // From width x height RGBA pixels (copied); null when they cannot make a picture. Autoreleased.
    static CImageEx* createWithRGBA(const unsigned char* pixels, int width, int height);
    // A new picture of the image's pixels shrunk by the settings and not turned; null on failure.
    static CImageEx* CreateReducedCopy(cocos2d::CCImage* image, bool autorelease);

    // Reads and decodes the file (the engine tells the format by content) and its Exif orientation. A JPEG
    // larger than the settings allow is decoded at a reduced scale, never smaller than the settings' size.
    bool InitWithFile(const char* path);
    // The pixels shrunk by the settings, then turned by an Exif orientation (1 to 8; others leave them as
    // they are): a new malloc'd RGBA buffer for the caller, or null.
    unsigned char* ReadOrientedPixels(int orientation, int* outWidth, int* outHeight);

    int GetOrientation() const { return m_nOrientation; }
    void SetOrientation(int orientation) { m_nOrientation = orientation; }
    // The size the file holds, before any reduced-scale decoding; the decoded size for other pictures.
    int GetFileWidth() const { return m_nFileWidth; }
    int GetFileHeight() const { return m_nFileHeight; }

private:
    bool DecodeFileData(const unsigned char* data, size_t length);

    int m_nOrientation = 1;
    int m_nFileWidth = 0;
    int m_nFileHeight = 0;
};

// The image's pixels shrunk by the settings and turned by the orientation (see ReadOrientedPixels).
unsigned char* ReadOrientedImagePixels(cocos2d::CCImage* image, int orientation, int* outWidth,
                                       int* outHeight);

// The quarter turn (0, 90, 180 or 270 clockwise, after the mirror) that makes a picture of an Exif
// orientation upright; orientations outside 2..8 need none.
void GetUprightTurn(int orientation, int* angle, bool* mirror);
// The format code for a file name: ".jpg" anywhere in it (ignoring case) gives 0, else ".png" 1, else
// ".tiff" 2, else 6 (the engine tells). The engine still decodes by content, so a wrong name does no harm.
int ImageFormatFromPath(const std::string& path);
// The format code for encoded data: PNG 1, TIFF ("II"/"MM") 2, JPEG 0, else 6.
int ImageFormatFromData(const unsigned char* data, size_t length);
