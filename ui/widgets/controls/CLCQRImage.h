#pragma once

#include "ui/widgets/base/CLCBase.h"

#include <string>

namespace cocos2d {
class CCImage;
class CCSprite;
}  // namespace cocos2d

// A QR code of a text inside the control's own area: encoded with libqrencode, painted into an image and
// shown as a sprite of a texture made from it in memory. Login and payment codes are never written to
// disk. The owner sets the control's size before the text.
class CLCQRImage : public CLCBase {
public:
    static constexpr int kTypeCode = 29;

    CREATE_FUNC(CLCQRImage);
    CLCQRImage();

    // A null text changes nothing; otherwise the code is painted anew. Always true.
    bool SetText(const char* text);
    // Paints the held text; 0 (the previous picture kept) when it is empty or cannot be encoded.
    int UpdateQRImage();
    // A new image of the text's code in the dark colour on white, moduleSize pixels a module (0: the
    // largest that fits width x height, at least 1), with no quiet zone; null when the text cannot be
    // encoded. The caller releases it.
    cocos2d::CCImage* CreateQRCodeImage(const char* text, int width, int height, cocos2d::ccColor3B colour,
                                        int moduleSize);

    const std::string& GetText() const { return text; }
    int GetImageSide() const { return imageSide; }
    cocos2d::CCSprite* GetSprite() const { return m_pSprite; }

    cocos2d::ccColor3B darkColour = {0, 0, 0};
    int moduleSize = 0;

private:
    std::string text;
    int imageSide = 0;
    cocos2d::CCSprite* m_pSprite = nullptr;  // a child while shown
};
