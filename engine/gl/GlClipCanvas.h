#pragma once

#include "engine/gl/GlFramebuffer.h"
#include "engine/gl/GlProgram.h"

#include <string>

namespace engine::gl {

// A box of pixels in GL framebuffer coordinates (y up from the bottom row).
struct PixelBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Where a frame drawn into a framebuffer without a stencil buffer (a window made without one, so that
// software GL can take its fast paths for plain pictures) draws while clipping masks are in use: a
// texture of the frame's size with a stencil buffer of its own. The frame's pixels of a box are taken
// in when the first clipped draw comes and given back when the frame ends. Create, use and destroy it
// with its context current.
class GlClipCanvas {
public:
    GlClipCanvas() = default;
    ~GlClipCanvas();
    GlClipCanvas(const GlClipCanvas&) = delete;
    GlClipCanvas& operator=(const GlClipCanvas&) = delete;

    // Copies the box of `source` (a framebuffer of `width` x `height`) into the canvas, which is made or
    // made again at that size, and binds the canvas. False, with `source` bound, when it cannot be made.
    bool takeIn(unsigned int source, const PixelBox& box, int width, int height);
    // The canvas's framebuffer while it is in use, else 0.
    unsigned int framebuffer() const { return m_inUse ? m_target.framebuffer : 0; }
    bool inUse() const { return m_inUse; }
    // Binds `framebuffer` and draws the box taken in over it, pixel for pixel, with blending, stencil and
    // scissor off; the canvas is then out of use.
    void giveBack(unsigned int framebuffer);
    // The first failure to make the canvas, empty while none.
    const std::string& lastError() const { return m_error; }

private:
    bool make(int width, int height);
    void drop();

    FramebufferAttachments m_target;
    GlProgram m_copy;
    int m_width = 0;
    int m_height = 0;
    PixelBox m_box;
    bool m_inUse = false;
    std::string m_error;
};

}  // namespace engine::gl
