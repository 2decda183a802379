/*
 * Loads picture files into engine images and hands out their pixels shrunk to the settings' size
 * and turned upright. InitWithFile decodes through DecodeFileData, which may have a JPEG decoded
 * at a reduced scale, and then records the Exif orientation without turning anything. The turn
 * happens in ReadOrientedImagePixels, for the orientation its caller passes. The file width and
 * height members keep the full size of the picture, which can exceed that of the decoded pixels.
 */
#include "ui/drawing/views/CImageEx.h"

#include "engine/core/CCFileUtils.h"
#include "engine/core/image/ImageCodec.h"
#include "ui/common/vqImagePixels.h"
#include "ui/common/vqSettingsDocumentServices.h"
#include "ui/drawing/views/CIDF.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Lets unique_ptr hold malloc'd buffers, which must go to free and not to delete.
struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

// (angle, mirror) turning a picture of each Exif orientation upright.
struct Turn {
    int angle;
    bool mirror;
};
// Indexed by orientation; entries 0 and 1 both mean no turn.
constexpr Turn kTurns[9] = {{0, false},  {0, false},  {0, true},   {180, false}, {180, true},
                            {90, true},  {90, false}, {270, true}, {270, false}};

// The largest libjpeg scale (1/2, 1/4, 1/8) whose result still covers the settings' size, so that the
// later shrink gives the same picture as from the full size.
int JpegScaleFor(int width, int height) {
    vqSettingsDocumentServices& app = GetSettingsDocumentServices();
    if (!app.NeedsImageShrink(width, height))
        return 1;
    const float factor = app.GetImageShrinkScale(width, height);
    const int64_t targetWidth = static_cast<int64_t>(width * factor);
    const int64_t targetHeight = static_cast<int64_t>(height * factor);
    // Tries the strongest reduction first. For 4000 x 3000 and a factor of 0.25 the target is 1000
    // x 750: 1/8 gives 500 x 375, too small, and 1/4 gives exactly 1000 x 750, so 4 is returned.
    // The division rounds up as libjpeg does for its scaled sizes.
    for (int denom = 8; denom > 1; denom /= 2) {
        if ((width + denom - 1) / denom >= targetWidth && (height + denom - 1) / denom >= targetHeight)
            return denom;
    }
    return 1;
}

}  // namespace

CImageEx* CImageEx::create() {
    auto* image = new CImageEx();
    image->autorelease();
    return image;
}

CImageEx* CImageEx::createWithRGBA(const unsigned char* pixels, int width, int height) {
    // The size has to be checked before the copy, whose length is computed from it. The buffer
    // must hold width x height x 4 bytes.
    if (!pixels || !cocos2d::image::sizeAllowed(width, height))
        return nullptr;
    cocos2d::image::Pixels copy{width, height,
                                std::vector<std::uint8_t>(pixels, pixels + size_t(width) * height * 4)};
    CImageEx* image = create();
    if (!image->initWithPixels(std::move(copy)))
        return nullptr;
    image->m_nFileWidth = width;
    image->m_nFileHeight = height;
    return image;
}

CImageEx* CImageEx::CreateReducedCopy(cocos2d::CCImage* image, bool autorelease) {
    int width = 0;
    int height = 0;
    // Orientation 0 means no turn, so the copy is shrunk but keeps the way the source lies.
    std::unique_ptr<unsigned char, FreeDeleter> pixels(ReadOrientedImagePixels(image, 0, &width, &height));
    if (!pixels)
        return nullptr;
    CImageEx* copy = createWithRGBA(pixels.get(), width, height);
    // createWithRGBA returns an autoreleased image. Without autorelease the extra reference
    // belongs to the caller, who must release it.
    if (copy && !autorelease)
        copy->retain();
    return copy;
}

bool CImageEx::InitWithFile(const char* path) {
    std::vector<std::uint8_t> bytes;
    // The size limit comes before decoding because DecodeFileData passes the length on as an int.
    if (!path || !cocos2d::CCFileUtils::sharedFileUtils()->getFileBytes(path, bytes) || bytes.empty() ||
        bytes.size() > INT32_MAX || !DecodeFileData(bytes.data(), bytes.size())) {
        return false;
    }
    CIDF exif;
    int orientation = 1;
    // Missing or unreadable Exif data does not fail the load; m_nOrientation then keeps the value
    // it had.
    if (ImageFormatFromData(bytes.data(), bytes.size()) == kFmtJpg && exif.Parse(bytes.data(), bytes.size()) &&
        exif.FindOrientation(&orientation)) {
        m_nOrientation = orientation;
    }
    return true;
}

bool CImageEx::DecodeFileData(const unsigned char* data, size_t length) {
    int width = 0;
    int height = 0;
    // Anything but a JPEG with a readable and allowed size goes to the engine's own decoder, and
    // the file size is then taken from the decoded image.
    if (ImageFormatFromData(data, length) != kFmtJpg || !cocos2d::image::readJpegSize(data, length, &width, &height) ||
        !cocos2d::image::sizeAllowed(width, height)) {
        if (!initWithImageData(const_cast<unsigned char*>(data), static_cast<int>(length), kFmtUnKnown))
            return false;
        m_nFileWidth = getWidth();
        m_nFileHeight = getHeight();
        return true;
    }
    cocos2d::image::Pixels pixels;
    if (!cocos2d::image::decodeJpeg(data, length, pixels, JpegScaleFor(width, height)) ||
        !initWithPixels(std::move(pixels), false)) {
        return false;
    }
    // These come from the JPEG header: a picture 4000 wide, decoded at 1/4 to 1000 pixels, still
    // records 4000 here.
    m_nFileWidth = width;
    m_nFileHeight = height;
    return true;
}

unsigned char* CImageEx::ReadOrientedPixels(int orientation, int* outWidth, int* outHeight) {
    // The orientation is the caller's; the stored m_nOrientation is not consulted.
    return ReadOrientedImagePixels(this, orientation, outWidth, outHeight);
}

unsigned char* ReadOrientedImagePixels(cocos2d::CCImage* image, int orientation, int* outWidth,
                                       int* outHeight) {
    if (!image || !image->getData())
        return nullptr;
    int width = 0;
    int height = 0;
    std::unique_ptr<unsigned char, FreeDeleter> shrunk(
        ShrinkImagePixels(image->getData(), image->getWidth(), image->getHeight(), &width, &height, true));
    if (!shrunk)
        return nullptr;
    int angle = 0;
    bool mirror = false;
    GetUprightTurn(orientation, &angle, &mirror);
    // An upright picture skips this step and keeps the shrunk buffer.
    if (angle != 0 || mirror) {
        uint32_t* turned =
            RotatePixels(reinterpret_cast<const uint32_t*>(shrunk.get()), &width, &height, angle, mirror);
        if (!turned)
            return nullptr;
        // Frees the unturned buffer and takes over the turned one. On the failure path above, the
        // unique_ptr frees it instead.
        shrunk.reset(reinterpret_cast<unsigned char*>(turned));
    }
    *outWidth = width;
    *outHeight = height;
    // Ownership passes to the caller, who frees the buffer with free. The output sizes are written
    // just on this path, so after a null result they hold what they held before.
    return shrunk.release();
}

void GetUprightTurn(int orientation, int* angle, bool* mirror) {
    // Values outside 2 to 8, such as a damaged tag, fall back to no turn. Orientation 6 gives 90
    // degrees without mirroring.
    const Turn turn = orientation >= 2 && orientation <= 8 ? kTurns[orientation] : kTurns[1];
    *angle = turn.angle;
    *mirror = turn.mirror;
}

int ImageFormatFromPath(const std::string& path) {
    std::string lower(path);
    // Taking unsigned char matters: tolower is undefined for the negative values a plain char can
    // have with non-ASCII names.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    // The text is searched for anywhere in the path, .jpg first, so "a.jpg.png" counts as a JPEG.
    if (lower.find(".jpg") != std::string::npos)
        return cocos2d::CCImage::kFmtJpg;
    if (lower.find(".png") != std::string::npos)
        return cocos2d::CCImage::kFmtPng;
    if (lower.find(".tiff") != std::string::npos)
        return cocos2d::CCImage::kFmtTiff;
    return cocos2d::CCImage::kFmtUnKnown;
}

int ImageFormatFromData(const unsigned char* data, size_t length) {
    if (!data)
        return cocos2d::CCImage::kFmtUnKnown;
    if (length > 8 && std::memcmp(data, kPngSignature, 8) == 0)
        return cocos2d::CCImage::kFmtPng;
    // The tests below read two bytes, so shorter data has to be turned away first.
    if (length <= 2)
        return cocos2d::CCImage::kFmtUnKnown;
    // TIFF is recognised by its byte-order mark alone, II or MM.
    if ((data[0] == 'I' && data[1] == 'I') || (data[0] == 'M' && data[1] == 'M'))
        return cocos2d::CCImage::kFmtTiff;
    if (data[0] == 0xFF && data[1] == 0xD8)
        return cocos2d::CCImage::kFmtJpg;
    return cocos2d::CCImage::kFmtUnKnown;
}
