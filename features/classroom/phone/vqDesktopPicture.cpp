/*
 * Reads the X11 screen into a sprite. CaptureDesktop cuts the wanted area to the screen, grabs its
 * pixels, reorders and perhaps blurs them, and uploads them as a texture;
 * CaptureBehindProgramWindow wraps any such reading in hiding and showing the program's window.
 */
#include "features/classroom/phone/vqDesktopPicture.h"

#include "engine/core/CCEGLView.h"
#include "engine/core/CCGeometry.h"
#include "engine/core/CCSprite.h"
#include "engine/core/CCTexture2D.h"
#include "os/x11/X11ScreenCapture.h"
#include "ui/common/vqPictureBlur.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace cocos2d;

namespace {

os::ScreenRect Clamp(const CCRect* area, const os::ScreenRect& screen) {
    if (!area)
        return screen;
    // An area from 1900 to 2100 on a screen 1920 wide becomes 1900 to 1920. One that lies wholly
    // outside comes out reversed and is returned as an empty rectangle, which the caller refuses.
    os::ScreenRect wanted{std::max(0, static_cast<int>(area->getMinX())),
                          std::max(0, static_cast<int>(area->getMinY())),
                          std::min(screen.right, static_cast<int>(area->getMaxX())),
                          std::min(screen.bottom, static_cast<int>(area->getMaxY()))};
    return wanted.isEmpty() ? os::ScreenRect{} : wanted;
}

// The windows the hidden one uncovered draw themselves again before the desktop is read.
constexpr auto kUncoveredRedraw = std::chrono::milliseconds(150);

}  // namespace

CCSprite* CaptureBehindProgramWindow(const std::function<CCSprite*()>& capture) {
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    // A window that was hidden or minimised is left alone, so it is not shown afterwards by
    // mistake.
    const bool inTheWay = view && view->isWindowShown() && !view->isWindowMinimized();
    if (inTheWay) {
        view->showWindow(false);
        // Without a native window nothing was uncovered, so there is no redraw to wait for.
        if (view->getNativeWindowId() != 0)
            std::this_thread::sleep_for(kUncoveredRedraw);
    }
    CCSprite* picture = capture();
    if (inTheWay)
        view->showWindow(true);
    return picture;
}

CCSprite* CaptureDesktop(const CCRect* area, bool soften) {
    os::X11ScreenCapture capture;
    std::string why;
    if (!capture.connect(&why))
        return nullptr;
    const os::ScreenRect rect = Clamp(area, capture.screen());
    if (rect.isEmpty())
        return nullptr;
    // Four bytes a pixel; the cast comes first so that the product is worked out in size_t and not
    // in int.
    std::vector<uint8_t> pixels(static_cast<size_t>(rect.width()) * rect.height() * 4);
    if (!capture.grab(rect, pixels.data()))
        return nullptr;
    // The server hands blue first; the textures take red first, rows from the top as grabbed.
    for (size_t i = 0; i < pixels.size(); i += 4) {
        std::swap(pixels[i], pixels[i + 2]);
        // The fourth byte becomes the alpha, so it is set to full to make the picture opaque.
        pixels[i + 3] = 255;
    }
    if (soften) {
        // Both passes work in place on the buffer, so they must come before the upload.
        BlurPixels(pixels.data(), rect.width(), rect.height());
        BlurPixels(pixels.data(), rect.width(), rect.height());
    }
    auto* texture = new CCTexture2D();
    const CCSize size(static_cast<float>(rect.width()), static_cast<float>(rect.height()));
    if (!texture->initWithData(pixels.data(), kCCTexture2DPixelFormat_RGBA8888, rect.width(), rect.height(),
                               size)) {
        texture->release();
        return nullptr;
    }
    texture->setAliasTexParameters();
    CCSprite* sprite = CCSprite::createWithTexture(texture);
    // The sprite holds its own reference to the texture, so the one from new is dropped here.
    texture->release();
    return sprite;
}
