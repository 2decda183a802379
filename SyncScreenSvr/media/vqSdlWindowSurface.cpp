#include "SyncScreenSvr/media/vqSdlWindowSurface.h"

#include "SyncScreenSvr/media/vqMediaLog.h"
#include "os/x11/X11Connect.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <mutex>

namespace {

// SDL keeps state (its error text) for every thread that calls it and frees it only for its own threads:
// each call on the host's or the library's roll thread gives it back.
struct ThreadStateRelease {
    ~ThreadStateRelease() { SDL_TLSCleanup(); }
};

}  // namespace

vqSdlWindowSurface::~vqSdlWindowSurface() {
    detach();
    if (videoStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SDL_TLSCleanup();
}

bool vqSdlWindowSurface::attach(uint32_t window) {
    ThreadStateRelease release;
    if (!videoStarted_) {
        // A library must not keep the screen saver away; and a window surface drawn through a renderer
        // would present the whole window, over the host's strips. A host's own choices stay.
        SDL_SetHintWithPriority(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1", SDL_HINT_DEFAULT);
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
        // Reference-counted by SDL: a host that uses SDL itself keeps its own. Its X connection is made
        // as ours are, one at a time.
        int started = 0;
        {
            std::lock_guard<std::mutex> guard(os::x11ConnectLock());
            started = SDL_InitSubSystem(SDL_INIT_VIDEO);
        }
        if (started != 0) {
            sync_media_log(1, "-------------picture output: %s-------------\r\n", SDL_GetError());
            return false;
        }
        videoStarted_ = true;
    }
    if (!windows_.exists(window)) {
        return false;
    }
    window_ = SDL_CreateWindowFrom(reinterpret_cast<const void*>(static_cast<uintptr_t>(window)));
    if (!window_) {
        sync_media_log(1, "-------------picture output: %s-------------\r\n", SDL_GetError());
        return false;
    }
    windowId_ = window;
    return true;
}

void vqSdlWindowSurface::detach() {
    if (window_) {
        SDL_DestroyWindow(window_);  // a window SDL did not make stays on the screen
        window_ = nullptr;
    }
}

bool vqSdlWindowSurface::show(const uint8_t* pixels, int pictureWidth, int pictureHeight, int stride, int y,
                              int width, int height) {
    ThreadStateRelease release;
    if (!window_) {
        return false;
    }
    // SDL's X errors would end the host: a window the host destroyed is never painted again.
    if (!windows_.exists(windowId_)) {
        sync_media_log(1, "-------------picture output: the window went away-------------\r\n");
        detach();
        return false;
    }
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    // Over the caller's rows, which SDL only reads: a picture is not copied once more to be painted.
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(pixels), pictureWidth, pictureHeight, 24, stride, SDL_PIXELFORMAT_BGR24);
    if (target && picture) {
        SDL_Rect from{0, 0, std::min(pictureWidth, width), std::min(pictureHeight, height)};
        SDL_Rect to{0, y, from.w, from.h};
        if (SDL_BlitSurface(picture, &from, target, &to) != 0 ||
            SDL_UpdateWindowSurfaceRects(window_, &to, 1) != 0) {
            sync_media_log(1, "-------------picture output: %s-------------\r\n", SDL_GetError());
        }
    }
    SDL_FreeSurface(picture);
    return true;
}
