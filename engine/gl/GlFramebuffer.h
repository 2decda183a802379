#pragma once

namespace engine::gl {

// A framebuffer object with a colour attachment and an 8-bit stencil (clipping nodes draw into render
// targets too). Names are 0 where creation failed.
struct FramebufferAttachments {
    unsigned int framebuffer = 0;
    unsigned int color = 0;    // a renderbuffer, or the texture given
    unsigned int stencil = 0;  // a renderbuffer
    bool complete = false;
};

// Whether a target gets its stencil. A window's framebuffer has none (software GL fills plain pictures on
// its fast path only without one), and a target that stands in for it may go without too.
enum class Stencil { attached, none };

// Colour in a new RGBA renderbuffer. Leaves the new framebuffer bound.
FramebufferAttachments createRenderbufferTarget(int width, int height, Stencil stencil = Stencil::attached);
// Colour in an existing RGBA texture of that size. Leaves the new framebuffer bound.
FramebufferAttachments createTextureTarget(unsigned int texture, int width, int height);
// Deletes what create made (not a texture that was passed in).
void deleteTarget(const FramebufferAttachments& target, bool ownsColor);

}  // namespace engine::gl
