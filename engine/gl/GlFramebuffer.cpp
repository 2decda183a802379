/*
 * Builds framebuffer objects to draw into and deletes them again. Both create functions bind a new
 * framebuffer, attach its colour and record whether GL reports it complete; a texture target also
 * gets a stencil, a renderbuffer target only when asked. An incomplete result still holds the
 * names it made, so it needs deleteTarget too.
 */
#include "engine/gl/GlFramebuffer.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

namespace engine::gl {

namespace {

// A stencil-only buffer is core GLES2, but some drivers only complete with packed depth-stencil.
void attachStencil(FramebufferAttachments& target, int width, int height)
{
    glGenRenderbuffers(1, &target.stencil);
    glBindRenderbuffer(GL_RENDERBUFFER, target.stencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, target.stencil);
    // The status covers the whole bound framebuffer, so the caller must have attached the colour
    // already.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        target.complete = true;
        return;
    }
    // The same renderbuffer gets new storage and serves both attachment points, so there is still
    // one name to delete.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.stencil);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, target.stencil);
    target.complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

}  // namespace

FramebufferAttachments createRenderbufferTarget(int width, int height, Stencil stencil) {
    FramebufferAttachments target;
    glGenFramebuffers(1, &target.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glGenRenderbuffers(1, &target.color);
    glBindRenderbuffer(GL_RENDERBUFFER, target.color);
    // Core GLES2 promises only 16-bit colour renderbuffers; this 8-bit format needs an extension
    // or a GLES3 context.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, target.color);
    if (stencil == Stencil::attached)
        attachStencil(target, width, height);
    else
        target.complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    return target;
}

FramebufferAttachments createTextureTarget(unsigned int texture, int width, int height)
{
    FramebufferAttachments target;
    target.color = texture;
    glGenFramebuffers(1, &target.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    attachStencil(target, width, height);
    return target;
}

void deleteTarget(const FramebufferAttachments& target, bool ownsColor)
{
    if (target.framebuffer) glDeleteFramebuffers(1, &target.framebuffer);
    if (target.stencil) glDeleteRenderbuffers(1, &target.stencil);
    // Pass ownsColor only for a renderbuffer: a texture's name here could match an unrelated
    // renderbuffer and delete that.
    if (ownsColor && target.color) glDeleteRenderbuffers(1, &target.color);
}

}  // namespace engine::gl
