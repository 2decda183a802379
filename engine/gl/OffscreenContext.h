#pragma once

#include "engine/gl/GlFramebuffer.h"

#include <memory>
#include <string>

namespace engine::gl {

// A GLES2 context with no display (EGL on Mesa, surfaceless or pbuffer), for render tests, thumbnails
// and benchmarks. It draws into a framebuffer object of the given size with a colour and (unless told
// otherwise) a stencil attachment, bound while the context is current.
class OffscreenContext {
public:
    // Null, with the reason in `error`, when no EGL display or context can be had.
    static std::unique_ptr<OffscreenContext> create(int width, int height, std::string* error = nullptr,
                                                    Stencil stencil = Stencil::attached);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    bool makeCurrent();
    int width() const { return m_width; }
    int height() const { return m_height; }
    // The framebuffer that stands in for a window's.
    unsigned int framebuffer() const { return m_target.framebuffer; }

private:
    struct Egl;
    OffscreenContext(int width, int height);
    bool init(std::string* error, Stencil stencil);

    int m_width;
    int m_height;
    std::unique_ptr<Egl> m_egl;
    FramebufferAttachments m_target;
};

}  // namespace engine::gl
