/*
 * Turns a text into a QR code and shows it as a sprite centred in the control. SetText stores the
 * text and calls UpdateQRImage, which has CreateQRCodeImage encode and paint it, makes a sprite
 * from the image and puts that in place of the old one. The content size is read at painting time,
 * for the centre and, when no module size is given, for the module size.
 */
#include "ui/widgets/controls/CLCQRImage.h"

#include "engine/core/CCImage.h"
#include "engine/core/CCSprite.h"
#include "ui/common/vqNodeRendering.h"

#include <qrencode.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace cocos2d;

namespace {

struct QrCodeFree {
    void operator()(QRcode* code) const { QRcode_free(code); }
};

}  // namespace

CLCQRImage::CLCQRImage() {
    typeCode = kTypeCode;
    gap = borderGap = lrBorderGap = tbBorderGap = 0;
}

bool CLCQRImage::SetText(const char* newText) {
    if (!newText)
        return true;
    text = newText;
    UpdateQRImage();
    return true;
}

CCImage* CLCQRImage::CreateQRCodeImage(const char* source, int width, int height, ccColor3B colour,
                                       int pixelsPerModule) {
    // Version 0 lets the library pick the smallest symbol that holds the text; level H is the
    // strongest error correction, and the last argument keeps upper and lower case apart.
    std::unique_ptr<QRcode, QrCodeFree> code(QRcode_encodeString(source, 0, QR_ECLEVEL_H, QR_MODE_8, 1));
    if (!code || code->width <= 0)
        return nullptr;
    const int modules = code->width;
    // Whole pixels only: 25 modules in 200 x 180 give 180 / 25 = 7 pixels each and a side of 175.
    // An area smaller than the code still gets 1 pixel a module, so the picture can then exceed
    // the control.
    if (pixelsPerModule <= 0)
        pixelsPerModule = std::max(1, std::min(width, height) / modules);
    const int side = pixelsPerModule * modules;
    imageSide = side;
    // Filling with 255 makes every pixel opaque white, so the loops below paint only the dark
    // modules and leave alpha alone.
    std::vector<unsigned char> rgba(static_cast<size_t>(side) * side * 4, 255);
    for (int row = 0; row < modules; ++row) {
        for (int column = 0; column < modules; ++column) {
            // The lowest bit of a module's byte says whether it is dark; the other bits carry
            // encoder details.
            if (!(code->data[row * modules + column] & 1))
                continue;
            for (int y = row * pixelsPerModule; y < (row + 1) * pixelsPerModule; ++y) {
                unsigned char* pixel = &rgba[(static_cast<size_t>(y) * side + column * pixelsPerModule) * 4];
                for (int x = 0; x < pixelsPerModule; ++x, pixel += 4) {
                    pixel[0] = colour.r;
                    pixel[1] = colour.g;
                    pixel[2] = colour.b;
                }
            }
        }
    }
    auto* image = new CCImage();
    if (!image->initWithImageData(rgba.data(), static_cast<int>(rgba.size()), CCImage::kFmtRawData, side, side)) {
        image->release();
        return nullptr;
    }
    return image;
}

int CLCQRImage::UpdateQRImage() {
    if (text.empty())
        return 0;
    const CCSize& size = getContentSize();
    CCImage* image = CreateQRCodeImage(text.c_str(), static_cast<int>(size.width), static_cast<int>(size.height),
                                       darkColour, moduleSize);
    if (!image)
        return 0;
    CCSprite* sprite = CreateSpriteWithImage(image);
    // Drops the reference this method got from CreateQRCodeImage, whether or not a sprite was
    // made.
    image->release();
    if (m_pSprite) {
        m_pSprite->removeFromParentAndCleanup(true);
        m_pSprite = nullptr;
    }
    if (!sprite)
        return 0;
    m_pSprite = sprite;
    m_pSprite->setAnchorPoint(CCPoint(0.5f, 0.5f));
    m_pSprite->setPosition(CCPoint(size.width / 2, size.height / 2));
    addChild(m_pSprite);
    return 1;
}
