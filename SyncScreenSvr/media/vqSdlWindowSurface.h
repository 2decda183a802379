#pragma once

#include "SyncScreenSvr/core/vqRefObject.h"
#include "SyncScreenSvr/media/vqOutputWindowLookup.h"

#include <cstdint>

struct SDL_Window;

// A host's window as SDL paints into it: made, used and released on the thread that runs the roll, the
// only thread that makes SDL video calls for the library. Pictures are 24-bit BGR rows; a picture is put
// at the area's top left, not scaled, cut at the area, and only the part it covers is updated.
class vqSdlWindowSurface : public vqRefObject {
public:
    vqSdlWindowSurface() = default;
    // False when SDL's video or the window cannot be had; nothing is painted then.
    bool attach(uint32_t window);
    // Shows a picture of pictureWidth x pictureHeight pixels, rows stride bytes apart, at (0, y) within an
    // area of width x height. False when the window is gone (it is let go of then); a failure of SDL only
    // skips this picture.
    bool show(const uint8_t* pixels, int pictureWidth, int pictureHeight, int stride, int y, int width,
              int height);

protected:
    ~vqSdlWindowSurface() override;

private:
    void detach();

    vqOutputWindowLookup windows_;
    uint32_t windowId_ = 0;
    SDL_Window* window_ = nullptr;
    bool videoStarted_ = false;
};
